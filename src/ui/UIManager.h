#pragma once
// The page manager: the game's wrapper over the engine's panel kit. Every page is a UIBase
// built from the template assets/UI/<PageName>.json, placed on a layer, reused while open.
// Pop-ups opened on PopUI are tracked in AllPopUI (oldest first) so that the map's touch
// input comes back only when the last one closes.
//
//   auto* build = GameEntry::UI()->OpenUI<UIPage_Build>(PageLayer::PopUI, data);
//   GameEntry::UI()->CloseUI<UIPage_Build>();
//   GameEntry::UI()->OpenUI("UIPage_OffLine", PageLayer::PopUI);   // by name: page classes
//                                                                   // that register themselves
//
// A page class registers itself from its own .cpp (SW_REGISTER_PAGE(UIPage_Build)); a page
// opened by name whose class is not registered gets a plain UIBase, and one whose template
// is missing is logged by the kit ("the template is missing: UI/<name>") and answers null.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/NamedEnum.h"
#include "core/Singleton.h"
#include "engine/scene/Object.h"
#include "engine/scene/RuntimeHook.h"
#include "ui/UIBase.h"

namespace engine {
class GameObject;
class Camera;
}  // namespace engine

#define SW_PAGE_LAYERS(X) X(Common, 0) X(PopUI, 2) X(Const, 4) X(CanvasPanel, 100)
DECLARE_NAMED_ENUM(PageLayer, SW_PAGE_LAYERS)

// The switches the page manager drives in other subsystems. The world connects the camera's
// touch input (connections of the running game, gone with it). Unset, the manager keeps the
// touch switch itself (so that tests and a build without the world still see it).
struct UIHooks {
  static inline engine::RuntimeHook<void(bool on)> setCameraTouch;
  static inline engine::RuntimeHook<bool()> getCameraTouch;
  // Pointer events that no UI element took (the map's pan, zoom and taps).
  static inline engine::RuntimeHook<void(const engine::InputEvent&)> mapInput;
};

class UIManager : public SingletonComponent<UIManager> {
 public:
  using PageFactory = UIBase* (*)(engine::GameObject& go);

  std::vector<engine::WeakRef<UIBase>> AllPopUI;

  template <typename T>
  T* OpenUI(PageLayer level, engine::ui::PanelDataPtr uiData = nullptr) {
    return dynamic_cast<T*>(OpenUI(T::Name, level, std::move(uiData)));
  }
  UIBase* OpenUI(std::string_view pageName, PageLayer level, engine::ui::PanelDataPtr uiData = nullptr);

  template <typename T>
  void CloseUI() { CloseUI(std::string_view(T::Name)); }
  void CloseUI(std::string_view pageName);
  void CloseUI(UIBase* ui);

  template <typename T>
  T* GetUI() { return dynamic_cast<T*>(GetUI(std::string_view(T::Name))); }
  UIBase* GetUI(std::string_view pageName);

  template <typename T>
  void HideUI() { HideUI(std::string_view(T::Name)); }
  void HideUI(std::string_view pageName);
  template <typename T>
  void ShowUI() { ShowUI(std::string_view(T::Name)); }
  void ShowUI(std::string_view pageName);

  int GetAllPopUICount() const;
  void CloseAllPopUI();
  void HideAllUI();
  void CloseAllUI();

  engine::GameObject* GetUIRoot();
  // The UI is drawn without a camera of its own: the canvas is mapped straight onto the
  // screen. Answers the world camera the conversions go through.
  engine::Camera* GetUICamera();

  // The map's touch input (through UIHooks when the world connected it).
  static void SetCameraTouch(bool on);
  static bool GetCameraTouch();
  // Whether the running game's guide manager runs a tutorial.
  static bool IsInGuide();

  // Page classes by name.
  static void RegisterPage(std::string_view name, PageFactory factory);
  static PageFactory FindPage(std::string_view name);

 protected:
  void OnSingletonInit() override;

 private:
  static inline bool cameraTouch_ = true;
};

#define SW_REGISTER_PAGE(Type)                                                               \
  [[maybe_unused]] static const bool sw_page_registered_##Type = (::UIManager::RegisterPage( \
      Type::Name, [](::engine::GameObject& go) -> ::UIBase* { return go.AddComponent<Type>(); }), true)
