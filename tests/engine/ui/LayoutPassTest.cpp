/*
 * Checks that a layout pass which skips unchanged nodes ends in the same state as one that redoes
 * the whole tree. Each parameter is a named change: the test builds a fixed tree, lets it settle
 * for two frames, applies the change and steps once, then compares a text snapshot with one taken
 * after marking the tree dirty. The snapshots are compared with each other and not with expected
 * numbers, so a new case needs no layout arithmetic.
 */
#include <gtest/gtest.h>

#include <functional>
#include <iomanip>
#include <sstream>

#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Selectable.h"
#include "UITestSupport.h"

namespace uitest {
namespace {

// The layout pass skips what no change reached since it was last laid out. After each kind
// of change, a pass must leave the UI exactly as a pass that lays out everything again.
struct Tree {
  GameObject* list;     // a vertical group that sizes its children's width
  GameObject* first;    // in the list, 50 high
  GameObject* second;   // in the list
  GameObject* hidden;   // in the list, inactive
  GameObject* corner;   // a panel anchored to the canvas's top-right corner
  GameObject* holder;   // in the corner, holds the button
  GameObject* button;
  GameObject* badge;    // in the holder, at its top-right corner
  GameObject* label;    // a text that its fitter sizes
};

// The test calls before only if it is set, so most entries can leave it out; it prepares a state
// that the change needs to start from.
struct Change {
  const char* name;
  std::function<void(Tree&)> apply;
  std::function<void(Tree&)> before = nullptr;  // laid out before the change
};
// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Change. Failures then print the name instead of raw bytes.
void PrintTo(const Change& c, std::ostream* os) { *os << c.name; }

class LayoutPassTest : public UITest, public ::testing::WithParamInterface<Change> {
 protected:
  // Mixes the ways a node gets its rect: from a group (First, Second), from a corner anchor
  // (Corner, Badge), by stretching (Holder) and from a fitter (Label).
  Tree Build() {
    Tree t;
    t.list = Node(nullptr, "List", {0, 1}, {0, 1}, {0, 1}, {40, -40}, {300, 400});
    auto* group = t.list->AddComponent<VerticalLayoutGroup>();
    group->spacing = 10;
    group->childControlWidth = true;
    group->childForceExpandHeight = false;
    t.first = Node(t.list, "First", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50});
    t.second = Node(t.list, "Second", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 80});
    t.hidden = Node(t.list, "Hidden", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 60});
    t.hidden->SetActive(false);
    t.corner = Node(nullptr, "Corner", {1, 1}, {1, 1}, {1, 1}, {-20, -20}, {400, 300});
    // The holder's local position depends on the panel's size: with its pivot at a quarter of the
    // width it sits at 0.25 × 400 - 400 = -300 from the panel's right edge, and at -375 once the
    // panel is 500 wide.
    t.holder = Node(t.corner, "Holder", {0, 0}, {1, 1}, {0.25f, 0.75f}, {0, 0}, {0, 0});
    t.button = Node(t.holder, "Button", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 0}, {200, 120});
    t.button->AddComponent<Image>();
    t.button->AddComponent<Button>();
    t.badge = Node(t.holder, "Badge", {1, 1}, {1, 1}, {0.5f, 0.5f}, {-0.3f, -0.7f}, {40, 40});
    t.badge->AddComponent<Image>();
    GameObject* title = Node(nullptr, "Title", {0, 0}, {0, 0}, {0, 0}, {40, 40}, {500, 100});
    t.label = Node(title, "Label", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {10, 10});
    t.label->AddComponent<Text>()->text = "Sweets";
    t.label->AddComponent<ContentSizeFitter>()->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    return t;
  }

  // Every node below the canvas: activity, local position, rect and the tint of its graphic.
  std::string Snapshot() {
    std::ostringstream out;
    // Nine significant digits tell two different floats apart, so comparing the text is as strict
    // as comparing the values.
    out << std::setprecision(9);  // a pass that was skipped can differ in the last bit only
    std::function<void(Transform&, int)> visit = [&](Transform& t, int depth) {
      GameObject& go = t.gameObject();
      glm::vec3 p = t.localPosition();
      out << std::string(depth * 2, ' ') << go.name() << (go.activeSelf() ? "" : " (inactive)") << " at " << p.x
          << "," << p.y;
      if (auto* r = go.GetComponent<RectTransform>())
        out << " anchors " << r->anchorMin().x << "," << r->anchorMin().y << "-" << r->anchorMax().x << ","
            << r->anchorMax().y << " size " << r->sizeDelta().x << "," << r->sizeDelta().y;
      // Changes to groups and buttons may move nothing, so the tint is where a missed update of
      // them can show.
      if (auto* g = go.GetComponent<Graphic>()) out << " tint " << g->tint.r << "," << g->tint.a;
      out << "\n";
      // Inactive nodes are walked too, so a stale value in a hidden subtree also counts as a
      // difference.
      for (Transform* child : t.children()) visit(*child, depth + 1);
    };
    visit(canvas->transform(), 0);
    return out.str();
  }

  // A pass that lays out every node, as if each had changed.
  void LayOutEverything() {
    std::function<void(Transform&)> mark = [&](Transform& t) {
      if (auto* r = t.gameObject().GetComponent<RectTransform>()) r->MarkLayoutDirty();
      for (Transform* child : t.children()) mark(*child);
    };
    mark(canvas->transform());
    // Called directly and not through a frame step, so no time passes between the two snapshots.
    UISystem::Get().Layout();
  }
};

TEST_P(LayoutPassTest, APassAfterTheChangeLaysOutWhatAFullPassWould) {
  Tree tree = Build();
  if (GetParam().before) GetParam().before(tree);
  // The first frame lays out the new tree and the second runs with no change made, so the frame
  // after apply has just that change to react to.
  rt.Step(0.016);
  rt.Step(0.016);
  GetParam().apply(tree);
  rt.Step(0.016);
  // Taken before LayOutEverything, which overwrites the state of the same live tree.
  const std::string skipped = Snapshot();
  LayOutEverything();
  EXPECT_EQ(skipped, Snapshot());
}

// The order is name, apply, before: where an entry has two lambdas, the second one runs first.
Change Changes[] = {
    {"ListItemMovedFromOutside", [](Tree& t) { t.second->transform().SetLocalPosition({5, -300, 0}); }},
    {"ListItemsReordered", [](Tree& t) { t.second->transform().SetAsFirstSibling(); }},
    {"ListItemShown", [](Tree& t) { t.hidden->SetActive(true); }},
    {"ListItemDestroyed", [](Tree& t) { GameObject::Destroy(t.first); }},
    {"ListItemResized", [](Tree& t) { RectTransform::Of(*t.first).SetSizeDelta({100, 90}); }},
    {"ListItemWantsAHeight", [](Tree& t) { t.first->AddComponent<LayoutElement>()->preferredHeight = 70; }},
    {"PlainNodeAddedToTheList", [](Tree& t) { GameObject::Create("Plain", &t.list->transform()); }},
    {"PlainNodeAddedToAPanel",
     [](Tree& t) { GameObject::Create("Plain", &t.holder->transform())->transform().SetLocalPosition({3, 4, 0}); }},
    {"PlainNodeShownInAPanel", [](Tree& t) { t.holder->transform().Find("Plain")->gameObject().SetActive(true); },
     [](Tree& t) {
       // Hidden through both settling frames, so the frame after the change is the first to find
       // this node active.
       GameObject* plain = GameObject::Create("Plain", &t.holder->transform());
       plain->transform().SetLocalPosition({3, 4, 0});
       plain->SetActive(false);
     }},
    {"NodeMovedToTheList", [](Tree& t) { t.button->transform().SetParent(&t.list->transform(), false); }},
    {"NodeMovedOutOfTheList", [](Tree& t) { t.first->transform().SetParent(&t.corner->transform(), false); }},
    {"PanelResized", [](Tree& t) { RectTransform::Of(*t.corner).SetSizeDelta({500, 200}); }},
    {"PanelMovedFromOutside", [](Tree& t) { t.holder->transform().SetLocalPosition({-30.1f, 40.7f, 0}); }},
    {"GroupAddedAboveTheButton", [](Tree& t) { t.holder->AddComponent<CanvasGroup>()->interactable = false; }},
    {"GroupAboveTheButtonMadeInteractable", [](Tree& t) { t.holder->GetComponent<CanvasGroup>()->interactable = true; },
     [](Tree& t) { t.holder->AddComponent<CanvasGroup>()->interactable = false; }},
    {"GroupAboveTheButtonTurnedOff", [](Tree& t) { t.holder->GetComponent<CanvasGroup>()->SetEnabled(false); },
     [](Tree& t) { t.holder->AddComponent<CanvasGroup>()->interactable = false; }},
    {"GroupAboveTheButtonIgnoresTheOneAbove",
     [](Tree& t) { t.holder->GetComponent<CanvasGroup>()->ignoreParentGroups = true; },
     [](Tree& t) {
       // The panel's group holds the button back although the holder's group does not. The change
       // touches the holder alone, and its effect has to reach the button below.
       t.corner->AddComponent<CanvasGroup>()->interactable = false;
       t.holder->AddComponent<CanvasGroup>();
     }},
    {"GroupAboveTheButtonTurnedOn", [](Tree& t) { t.holder->GetComponent<CanvasGroup>()->SetEnabled(true); },
     [](Tree& t) {
       // The flag is already false while the group is switched off, so enabling the group is the
       // whole change.
       auto* g = t.holder->AddComponent<CanvasGroup>();
       g->interactable = false;
       g->SetEnabled(false);
     }},
    {"GroupAddedToAPanel", [](Tree& t) { t.holder->AddComponent<VerticalLayoutGroup>(); }},
    {"FitterAddedToAButton",
     [](Tree& t) { t.button->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::MinSize; }},
    {"BadgeShownAfterItsPanelChanged",
     [](Tree& t) {
       // The resize gets a frame of its own while the badge is hidden. When the badge is shown,
       // the panel's change is a frame old, yet the badge must land at the corner of the new size.
       RectTransform::Of(*t.corner).SetSizeDelta({333.3f, 222.7f});
       Runtime::Current().Step(0.016);
       t.badge->SetActive(true);
     },
     [](Tree& t) { t.badge->SetActive(false); }},
    {"ButtonTurnedOff", [](Tree& t) { t.button->GetComponent<Button>()->SetEnabled(false); }},
    {"FittedTextChanged", [](Tree& t) { t.label->GetComponent<Text>()->text = "Chocolate cake"; }},
    {"ListGroupChanged", [](Tree& t) { t.list->GetComponent<VerticalLayoutGroup>()->spacing = 30; }},
};

// The entry's name becomes part of the test name, so it must be unique and hold just letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(EveryKindOfChange, LayoutPassTest, ::testing::ValuesIn(Changes),
                         [](const ::testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace uitest
