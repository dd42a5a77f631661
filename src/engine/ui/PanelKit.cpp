/*
 * Opens, shows, hides and closes named UI pages, and drives them by path for scripted clicks and
 * label reads. Opened pages are kept in one list of weak references, which lookups prune first, so
 * a page destroyed elsewhere drops out. Opening either reuses the listed page or builds one from
 * its template, registers it and then runs its hooks. Since a hook may close or destroy its own
 * page, the code holds a weak reference across such calls and checks it again before going on.
 * Clicks resolve a path to a node, lay the UI out, then send real pointer events and classify the
 * result.
 */
#include "engine/ui/PanelKit.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/res/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UISystem.h"

namespace engine::ui {

namespace {

// Checks all direct children before going deeper, so a near match wins over one nested in an
// earlier sibling: with children A (holding X) and X, the search for X gives the direct child. The
// starting node itself is not tested.
GameObject* FindByName(GameObject& from, std::string_view name) {
  for (Transform* child : from.transform().children()) {
    if (child->gameObject().name() == name) return &child->gameObject();
  }
  for (Transform* child : from.transform().children())
    if (GameObject* found = FindByName(child->gameObject(), name)) return found;
  return nullptr;
}

std::string LayerName(int layer) {
  switch (layer) {
    case 0: return "Common";
    case 2: return "PopUI";
    case 4: return "Const";
    case 100: return "CanvasPanel";
    default: return "Layer" + std::to_string(layer);
  }
}

}  // namespace

// Each part is looked for below the node the previous part found, and the first match is final:
// there is no going back to try another node of the same name. An empty path answers the starting
// node, and empty parts are skipped, so "a//b" equals "a/b".
GameObject* FindDescendant(GameObject& from, std::string_view path) {
  GameObject* at = &from;
  while (!path.empty() && at) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (part.empty()) continue;
    at = FindByName(*at, part);
  }
  return at;
}

// ---- Panel -----------------------------------------------------------------------------------

void Panel::ReportMissing(std::string_view name, bool exists) const {
  // The page name is set by OpenPanel after the component exists, so a bind made before that is
  // reported under the object's name.
  const std::string& page = name_.empty() ? gameObject().name() : name_;
  if (exists)
    Log::Error(page + ": the child \"" + std::string(name) + "\" lacks the component the page binds");
  else
    Log::Error(page + ": the child \"" + std::string(name) + "\" is missing");
}

void Panel::ClosePanel() { PanelKit::Get().ClosePanel(this); }

// ---- results ---------------------------------------------------------------------------------

std::string_view ClickOutcomeName(ClickOutcome o) {
  switch (o) {
    case ClickOutcome::Clicked: return "clicked";
    case ClickOutcome::NoPage: return "no page";
    case ClickOutcome::NoControl: return "no control";
    case ClickOutcome::Hidden: return "hidden";
    case ClickOutcome::NotClickable: return "not clickable";
    case ClickOutcome::Offscreen: return "offscreen";
    case ClickOutcome::Covered: return "covered";
    case ClickOutcome::NotInteractable: return "not interactable";
    case ClickOutcome::NoReaction: return "no reaction";
  }
  return "?";
}

std::string ClickResult::Describe() const {
  std::string s(ClickOutcomeName(outcome));
  switch (outcome) {
    case ClickOutcome::NoPage: return s + ": the page of \"" + control + "\" is not open";
    case ClickOutcome::NoControl: return s + ": nothing at \"" + control + "\"";
    case ClickOutcome::Hidden: return s + ": " + by + " is inactive";
    case ClickOutcome::Covered: return s + " by " + by;
    default: return s;
  }
}

// ---- PanelKit --------------------------------------------------------------------------------

GameObject& PanelKit::Root() {
  // A destroyed object can still resolve until the end of the frame, hence the IsDestroying test
  // beside the null test; a root on its way out is replaced by a new one.
  if (GameObject* r = root_.Get(); r && !r->IsDestroying()) return *r;
  GameObject* r = GameObject::Create("UIRoot");
  r->AddComponent<Canvas>();
  root_ = r;
  return *r;
}

GameObject& PanelKit::LayerNode(int layer) {
  GameObject& root = Root();
  std::erase_if(layers_, [](const auto& l) { return !l.second || l.second->IsDestroying(); });
  // Counts the layers with a smaller number, which gives the sibling index of a new node. With
  // layers 0 and 4 present, asking for 2 counts one, so the node goes between them.
  int below = 0;
  for (auto& [value, node] : layers_) {
    // The parent is compared as well, so a node left under an earlier root is not reused.
    if (value == layer && node->transform().parent() == &root.transform()) return *node;
    if (value < layer) ++below;
  }
  GameObject* node = GameObject::Create(LayerName(layer), &root.transform());
  RectTransform::Of(*node);
  node->transform().SetSiblingIndex(below);
  layers_.emplace_back(layer, node);
  std::sort(layers_.begin(), layers_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return *node;
}

void PanelKit::Prune() {
  std::erase_if(entries_, [](const Entry& e) { return !e.panel || e.panel->IsDestroying(); });
}

// The pointer goes into entries_ and holds only until that vector changes; opening or closing a
// page does that, so don't keep it across a hook.
PanelKit::Entry* PanelKit::FindEntry(std::string_view name) {
  Prune();
  for (auto& e : entries_)
    if (e.name == name) return &e;
  return nullptr;
}

Panel* PanelKit::OpenPanel(std::string_view name, int layer, PanelDataPtr data, PanelFactory factory) {
  if (Entry* e = FindEntry(name)) {
    // Taken from the entry at once, because the hooks below may change entries_ and leave e
    // dangling.
    WeakRef<Panel> p = e->panel;
    if (p->layer_ != layer) {
      p->transform().SetParent(&LayerNode(layer).transform(), false);
      p->layer_ = layer;
    }
    p->transform().SetAsLastSibling();
    if (!p->gameObject().activeSelf()) {
      p->gameObject().SetActive(true);
      if (p) p->OnShow();
    }
    // OnShow may have closed the page, in which case it gets neither the new record nor OnOpen.
    if (p && p->open_) {
      p->panelData = data;
      p->OnOpen(data);
    }
    return p.Get();
  }
  // A name that IsSafeName refuses gets the same log line as an absent template.
  if (!Resources::IsSafeName(name) || !Resources::Get().Exists("UI", name)) {
    Log::Error("the template is missing: UI/" + std::string(name));
    return nullptr;
  }
  GameObject* go = Resources::Get().InstantiateFrom("UI", name, &LayerNode(layer).transform());
  if (!go) return nullptr;  // the loader has said why
  go->SetName(std::string(name));
  Panel* panel = go->GetComponent<Panel>();
  // A factory that answers null falls through to the plain Panel below.
  if (!panel && factory) panel = factory(*go);
  if (!panel) panel = go->AddComponent<Panel>();
  RectTransform::Of(*go);
  // The page is marked open and listed before its first hook, so OnInit can already find or close
  // it by name. Opening the same name from within OnInit reaches this entry instead of building a
  // second page.
  panel->name_ = std::string(name);
  panel->layer_ = layer;
  panel->open_ = true;
  entries_.push_back({std::string(name), panel});
  WeakRef<Panel> p(panel);
  p->panelData = data;
  p->OnInit(data);
  if (p && p->open_) p->OnOpen(data);
  // Comes after both hooks so that the layout measures the content they filled in.
  if (p && p->open_) LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform::Of(p->gameObject()));
  // A page that closed itself in a hook answers null, although its object may still exist until
  // the end of the frame.
  return p && p->open_ ? p.Get() : nullptr;
}

Panel* PanelKit::GetPanel(std::string_view name) {
  Entry* e = FindEntry(name);
  return e ? e->panel.Get() : nullptr;
}

bool PanelKit::HidePanel(Panel* p) {
  // Tests the page's own active flag, not its ancestors'. A hidden page stays open and listed,
  // which lets OpenPanel bring it back.
  if (!p || !p->open_ || !p->gameObject().activeSelf()) return false;
  WeakRef<Panel> w(p);
  p->gameObject().SetActive(false);
  if (w) w->OnHide();
  return true;
}

bool PanelKit::ShowPanel(Panel* p) {
  if (!p || !p->open_ || p->gameObject().activeSelf()) return false;
  WeakRef<Panel> w(p);
  p->gameObject().SetActive(true);
  if (w) w->OnShow();
  return true;
}

bool PanelKit::ClosePanel(Panel* p) {
  if (!p || !p->open_) return false;
  p->open_ = false;  // a second close during OnClose does nothing
  // Unlisted before OnClose runs, so a hook that opens the same name gets a fresh page rather than
  // this one.
  std::erase_if(entries_, [p](const Entry& e) { return !e.panel || e.panel.Get() == p; });
  WeakRef<Panel> w(p);
  p->OnClose();
  if (w) w->ClearUIComponents();
  if (w) {
    w->gameObject().SetActive(false);
    GameObject::Destroy(&w->gameObject());
  }
  return true;
}

bool PanelKit::HidePanel(std::string_view name) { return HidePanel(GetPanel(name)); }
bool PanelKit::ShowPanel(std::string_view name) { return ShowPanel(GetPanel(name)); }
bool PanelKit::ClosePanel(std::string_view name) { return ClosePanel(GetPanel(name)); }

void PanelKit::HideAllPanels() {
  Prune();
  // The loop runs over a copy because OnHide may open or close pages and so change entries_. A
  // page destroyed on the way resolves to null, which HidePanel ignores.
  auto snapshot = entries_;
  for (auto& e : snapshot) HidePanel(e.panel.Get());
}

void PanelKit::CloseAllPanels() {
  Prune();
  // Pages opened by an OnClose hook during the loop are not in the copy and stay open.
  auto snapshot = entries_;
  for (auto& e : snapshot) ClosePanel(e.panel.Get());
}

std::vector<PanelInfo> PanelKit::OpenPanels() {
  Prune();
  std::vector<PanelInfo> out;
  for (auto& e : entries_)
    out.push_back({e.name, e.panel->layer_, e.panel->gameObject().activeInHierarchy(), e.panel.Get()});
  return out;
}

bool PanelKit::IsPointerOverUI(glm::vec2 p) { return UISystem::Get().IsPointerOverUI(p); }

// Collects names from the node upwards and joins them in reverse, stopping at the nearest open
// page: Btn, Content, Shop becomes "Shop/Content/Btn".
std::string PanelKit::PathOf(GameObject& go) {
  std::vector<std::string> parts;
  for (Transform* t = &go.transform(); t; t = t->parent()) {
    GameObject& g = t->gameObject();
    if (auto* panel = g.GetComponent<Panel>(); panel && panel->open_) {
      parts.push_back(panel->name_);
      break;
    }
    parts.push_back(g.name());
  }
  std::string path;
  for (auto it = parts.rbegin(); it != parts.rend(); ++it) path += (path.empty() ? "" : "/") + *it;
  return path;
}

// A path without a slash names just the page and answers its root node.
GameObject* PanelKit::FindAt(std::string_view pagePath, std::string* why) {
  auto slash = pagePath.find('/');
  std::string_view page = pagePath.substr(0, slash);
  std::string_view path = slash == std::string_view::npos ? std::string_view{} : pagePath.substr(slash + 1);
  GameObject* root = PageObject(page);
  if (!root) {
    if (why) *why = "the page " + std::string(page) + " is not open";
    return nullptr;
  }
  GameObject* go = FindDescendant(*root, path);
  if (!go && why) *why = "nothing at \"" + std::string(path) + "\" below " + std::string(page);
  return go;
}

// Pages of the kit come first; a scene root of that name counts only if it carries a Canvas.
GameObject* PanelKit::PageObject(std::string_view name) {
  if (Panel* panel = GetPanel(name)) return &panel->gameObject();
  for (Transform* t : Runtime::Current().scene().roots()) {
    GameObject& go = t->gameObject();
    if (go.name() == name && go.GetComponent<Canvas>() && !go.IsDestroying()) return &go;
  }
  return nullptr;
}

// A label with empty text answers an empty string; nullopt means no node or no Text was found.
std::optional<std::string> PanelKit::TextAt(std::string_view pagePath, std::string* why) {
  GameObject* go = FindAt(pagePath, why);
  if (!go) return std::nullopt;
  Text* text = go->GetComponent<Text>();
  if (!text) text = go->GetComponentInChildren<Text>();
  if (!text) {
    if (why) *why = PathOf(*go) + " holds no text";
    return std::nullopt;
  }
  return text->text;
}

ClickResult PanelKit::Click(std::string_view pagePath) {
  ClickResult r;
  r.control = std::string(pagePath);
  auto slash = pagePath.find('/');
  GameObject* page = PageObject(pagePath.substr(0, slash));
  if (!page) {
    r.outcome = ClickOutcome::NoPage;
    return r;
  }
  GameObject* target = FindAt(pagePath);
  if (!target) {
    r.outcome = ClickOutcome::NoControl;
    return r;
  }
  if (!target->activeInHierarchy()) {
    // Walks up from the target and stops at the first node switched off itself, so the nearest
    // cause is reported.
    GameObject* inactive = target;
    for (Transform* t = &target->transform(); t; t = t->parent())
      if (!t->gameObject().activeSelf()) {
        inactive = &t->gameObject();
        break;
      }
    r.outcome = ClickOutcome::Hidden;
    r.by = PathOf(*inactive);
    return r;
  }
  UISystem& ui = UISystem::Get();
  GameObject* control = UISystem::FindHandler<IPointerClickHandler>(target);
  if (!control) control = UISystem::FindHandler<IPointerDownHandler>(target);
  // A handler above the page does not count as the page's control.
  if (!control || !control->transform().IsChildOf(page->transform())) {
    r.outcome = ClickOutcome::NotClickable;
    return r;
  }
  // Positions must be current before the corners are read.
  ui.Layout();
  glm::vec2 corners[4];
  RectTransform::Of(*target).CanvasCorners(corners);
  // Halfway between opposite corners: (100, 200) and (300, 260) give (200, 230).
  r.point = (corners[0] + corners[2]) * 0.5f;
  std::vector<Graphic*> hits = ui.RaycastAll(r.point);
  if (hits.empty()) {
    r.outcome = ClickOutcome::Offscreen;
    return r;
  }
  GameObject* top = &hits.front()->gameObject();
  // Handlers are compared rather than the hit graphics, so a label on top of its own button does
  // not count as covering it.
  GameObject* topHandler = UISystem::FindHandler<IPointerClickHandler>(top);
  if (!topHandler) topHandler = UISystem::FindHandler<IPointerDownHandler>(top);
  const bool covered = topHandler != control;
  auto* selectable = control->GetComponent<Selectable>();
  // Read before the press, since the click may change the control's state.
  const bool interactable = !selectable || selectable->IsInteractable();

  // The count shows that a new click happened; lastClicked alone could still name this control
  // from an earlier one.
  unsigned before = ui.clickCount();
  // Sent even when the control is covered or not interactable, so the element on top reacts as it
  // would to a user.
  ui.HandleInput(InputEvent::Down(r.point));
  ui.HandleInput(InputEvent::Up(r.point));
  const bool clicked = ui.clickCount() != before && ui.lastClicked() == control;

  if (covered) {
    r.outcome = ClickOutcome::Covered;
    r.by = PathOf(*top);
  } else if (!interactable) {
    r.outcome = ClickOutcome::NotInteractable;
  } else {
    r.outcome = clicked ? ClickOutcome::Clicked : ClickOutcome::NoReaction;
  }
  return r;
}

}  // namespace engine::ui
