#pragma once
// The panel kit: pages opened from their templates (assets/UI/<Name>.json, named exactly like
// the page class) onto layers below one UI root, reused while open, hidden, shown and closed.
//
//   UIRoot (Canvas, 1080 × 1920)
//     Common (0) / PopUI (2) / Const (4) / CanvasPanel (100)   one node per layer, lower first
//       <page>                                                  newest last, so on top
//
// A page is a Panel component on the template's root (the template names it, or the opener's
// factory adds it, or the kit adds a plain Panel). Hooks, in the order the kit calls them:
//   OnInit(data)         once, when the page has been created from its template
//   OnOpen(data)         after OnInit, and each time the open page is opened again
//   OnShow() / OnHide()  when a hidden page is shown (also when reopened) / an open one hidden
//   OnClose()            when it is closed; then ClearUIComponents(); then the object is
//                        deactivated at once and destroyed at the end of the frame
// Hooks may open, hide or close pages, their own included.
//
// For the scenario runner and tests: Click("PAGE/PATH") presses and releases the pointer on the
// centre of the control through the real input path, and says what happened; TextAt reads a
// label; OpenPanels lists the pages. A PATH is a chain of names separated by '/', each looked
// for depth-first below the previous one (inactive nodes included), so "Btn_Close" and
// "Content/Btn_Close" both find a nested button.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"

namespace engine::ui {

// The layers the game uses; any other number makes a layer of its own in order.
enum class PanelLayer : int { Common = 0, PopUI = 2, Const = 4, CanvasPanel = 100 };

// Base of a page's data record.
class PanelData {
 public:
  virtual ~PanelData() = default;
};
using PanelDataPtr = std::shared_ptr<PanelData>;

// The depth-first search below `from` for a chain of names "a/b/c" (inactive included).
GameObject* FindDescendant(GameObject& from, std::string_view path);

// The same, answering the found node's component T (or the node itself for GameObject);
// null when there is no such node or it has no T.
template <typename T>
T* FindDescendantAs(GameObject& from, std::string_view path) {
  GameObject* go = FindDescendant(from, path);
  if (!go) return nullptr;
  if constexpr (std::is_same_v<T, GameObject>) return go;
  else return go->GetComponent<T>();
}

class Panel : public Component {
 public:
  const std::string& panelName() const { return name_; }
  int layer() const { return layer_; }
  bool isOpen() const { return open_; }
  PanelDataPtr panelData;  // the record the page was last opened with

  virtual void OnInit(PanelDataPtr data) { (void)data; }
  virtual void OnOpen(PanelDataPtr data) { (void)data; }
  virtual void OnShow() {}
  virtual void OnHide() {}
  virtual void OnClose() {}
  virtual void ClearUIComponents() {}

  // A child's component by name or path (see FindDescendant). A missing child, or one without
  // that component, is logged as an error naming the page and the child, and answers null;
  // the page goes on.
  template <typename T>
  T* Bind(std::string_view name) {
    T* found = FindDescendantAs<T>(gameObject(), name);
    if (!found) ReportMissing(name, FindDescendant(gameObject(), name) != nullptr);
    return found;
  }
  // The same without a log line, for optional children.
  template <typename T>
  T* Find(std::string_view name) {
    return FindDescendantAs<T>(gameObject(), name);
  }

  // Closes this page through the kit.
  void ClosePanel();

 private:
  friend class PanelKit;
  void ReportMissing(std::string_view name, bool exists) const;
  std::string name_;
  int layer_ = 0;
  bool open_ = false;
};

// A factory that puts the page's component on a freshly built template, when the template
// does not carry one.
using PanelFactory = std::function<Panel*(GameObject&)>;

struct PanelInfo {
  std::string name;
  int layer = 0;
  bool active = false;
  Panel* panel = nullptr;
};

enum class ClickOutcome {
  Clicked,          // the control took the click
  NoPage,           // the page is not open
  NoControl,        // nothing of that name below the page
  Hidden,           // the control or a node above it is inactive
  NotClickable,     // the node has no clickable component at or above it within the page
  Offscreen,        // its centre is outside the canvas or cut away by a mask
  Covered,          // another element is on top at that point (it got the press)
  NotInteractable,  // the control is not interactable (it got the press and ignored it)
  NoReaction,       // the press and release went to the control, and no click came of it
};

struct ClickResult {
  ClickOutcome outcome = ClickOutcome::NoPage;
  std::string control;  // the path asked for
  std::string by;       // Covered: the element on top; Hidden: the inactive node
  glm::vec2 point{0.0f};

  bool ok() const { return outcome == ClickOutcome::Clicked; }
  // "clicked", "hidden (UIPage_X/Panel is inactive)", "covered by UIPage_Y/Mask", ...
  std::string Describe() const;
};

std::string_view ClickOutcomeName(ClickOutcome o);

class PanelKit : public FrameSystem {
 public:
  static PanelKit& Get() { return Runtime::Current().System<PanelKit>(); }

  // Opens the page on the layer with the record, or reopens the open one (moved to that layer,
  // on top of its layer, shown if hidden). Null when the template is missing (logged as
  // "the template is missing: UI/<name>") or fails to build.
  Panel* OpenPanel(std::string_view name, int layer, PanelDataPtr data = nullptr, PanelFactory factory = nullptr);
  Panel* OpenPanel(std::string_view name, PanelLayer layer, PanelDataPtr data = nullptr, PanelFactory factory = nullptr) {
    return OpenPanel(name, static_cast<int>(layer), std::move(data), std::move(factory));
  }
  Panel* GetPanel(std::string_view name);
  bool HidePanel(std::string_view name);
  bool HidePanel(Panel* panel);
  bool ShowPanel(std::string_view name);
  bool ShowPanel(Panel* panel);
  bool ClosePanel(std::string_view name);
  bool ClosePanel(Panel* panel);
  void HideAllPanels();
  void CloseAllPanels();

  // Open pages in the order they were opened.
  std::vector<PanelInfo> OpenPanels();

  GameObject& Root();
  GameObject& LayerNode(int layer);

  bool IsPointerOverUI(glm::vec2 canvasPoint);

  // The scenario runner's commands.
  ClickResult Click(std::string_view pagePath);
  // The text of the label at PAGE/PATH (the node's Text, or the first active Text below it).
  std::optional<std::string> TextAt(std::string_view pagePath, std::string* why = nullptr);
  // The node at PAGE/PATH, or null with the reason. PAGE is an open page or a canvas of its
  // own at the top of the scene (an overlay that lives outside the kit, like the debug panel).
  GameObject* FindAt(std::string_view pagePath, std::string* why = nullptr);
  // "Page/child/grandchild" for a node inside a page; the scene path otherwise.
  std::string PathOf(GameObject& go);

 private:
  struct Entry {
    std::string name;
    WeakRef<Panel> panel;
  };
  Entry* FindEntry(std::string_view name);
  GameObject* PageObject(std::string_view name);
  void Prune();

  WeakRef<GameObject> root_;
  std::vector<std::pair<int, WeakRef<GameObject>>> layers_;  // kept in layer order
  std::vector<Entry> entries_;
};

}  // namespace engine::ui
