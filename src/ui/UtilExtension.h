#pragma once
// Small helpers of the pages: delayed calls, localized texts, the money format, icons from
// the icon atlas, the grey look, enumeration names and components added on demand.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/NamedEnum.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Component;
namespace ui {
class Button;
class Image;
}  // namespace ui
}  // namespace engine

class UtilExtension {
 public:
  // Calls back once after delay seconds of scaled game time; nothing once owner is gone.
  static void Delay2Do(engine::Component* owner, float delay, std::function<void()> callback);
  static std::string AsLocalization(std::string_view key);
  // The money format (Util::Num2String) for each number type.
  static std::string double2String(double value);
  static std::string float2String(float value);
  static std::string int2String(int value);
  // The sprite iconName of IconAtlas.
  static void SetIcon(engine::ui::Image* image, std::string_view iconName);
  // The grey look: "Mat_UIGrayOnly" (needAll) or "Mat_UIGray" in the game's art; here images
  // have one grey mode, drawn as greyscale.
  static void SetGray(engine::ui::Image* image, bool needAll = false);
  static void Reset(engine::ui::Image* image);
  // The button's graphic, or with includeChilds every image below it.
  static void SetGray(engine::ui::Button* button, bool needAll = false, bool includeChilds = false);
  static void Reset(engine::ui::Button* button, bool includeChilds = false);

  template <typename T>
  static std::optional<T> string2Enum(std::string_view name) {
    return EnumParse<T>(name);
  }
  template <typename T>
  static T* GetOrAddComponent(engine::GameObject& node) {
    if (T* t = node.GetComponent<T>()) return t;
    return node.AddComponent<T>();
  }
};
