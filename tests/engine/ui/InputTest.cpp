/*
 * Feeds synthetic pointer events to the UI system and checks which control reacts. Points are
 * canvas coordinates with y running down a 1080 × 1920 canvas, and a button's listener raises a
 * counter that the test reads back. Clicks and drags resolve inside HandleInput, so those tests
 * step no frames; the long press depends on time and has to step the runtime.
 */
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "UITestSupport.h"

namespace uitest {
namespace {

class InputTest : public UITest {
 protected:
  // The listener keeps the raw pointer, so the counter must stay alive while a press can still
  // reach the button. The point is the centre in canvas coordinates: {540, 960} gives x 440..640
  // and y 910..1010.
  Button* MakeButton(GameObject* parent, const std::string& name, glm::vec2 at, int* clicks) {
    GameObject* go = Box(parent, name, at, {200, 100});
    auto* b = go->AddComponent<Button>();
    b->onClick.AddListener([clicks] { ++*clicks; });
    return b;
  }
  // No frame passes between the two events, so a click is counted by the time this returns.
  void Tap(glm::vec2 p) {
    UISystem::Get().HandleInput(InputEvent::Down(p));
    UISystem::Get().HandleInput(InputEvent::Up(p));
  }
  static Graphic* Top(glm::vec2 p) { return UISystem::Get().Raycast(p); }
};

TEST_F(InputTest, TheTopmostTargetTakesThePress) {
  int under = 0, over = 0;
  Button* below = MakeButton(nullptr, "Below", {540, 960}, &under);
  Button* above = MakeButton(nullptr, "Above", {560, 960}, &over);  // later sibling: drawn on top
  Tap({600, 960});  // inside both
  EXPECT_EQ(over, 1);
  EXPECT_EQ(under, 0);
  // Below spans x 440..640 and Above 460..660, so x 445 misses the upper button.
  Tap({445, 960});  // only the lower one is here
  EXPECT_EQ(under, 1);

  // A child of the lower button is still below a later sibling of its parent.
  GameObject* label = Box(&below->gameObject(), "Label", {600, 960}, {50, 50});
  EXPECT_EQ(&Top({600, 960})->gameObject(), &above->gameObject());
  // Sibling order is draw order: moving the lower button last puts it (and its label) on top.
  below->transform().SetAsLastSibling();
  EXPECT_EQ(&Top({600, 960})->gameObject(), label);
  Tap({600, 960});
  EXPECT_EQ(under, 2);  // the label's press went to the button above it in the hierarchy
}

TEST_F(InputTest, CoveredHiddenAndDisabledControlsDoNotReact) {
  int clicks = 0;
  Button* button = MakeButton(nullptr, "Button", {540, 960}, &clicks);
  GameObject* cover = Box(nullptr, "Cover", {540, 960}, {1080, 1920});

  Tap({540, 960});
  EXPECT_EQ(clicks, 0) << "covered";
  EXPECT_TRUE(UISystem::Get().IsPointerOverUI({540, 960}));

  // A group that does not block raycasts lets the pointer through.
  cover->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  Tap({540, 960});
  EXPECT_EQ(clicks, 1);

  button->SetInteractable(false);
  Tap({540, 960});
  EXPECT_EQ(clicks, 1) << "not interactable";
  EXPECT_TRUE(UISystem::Get().IsPointerOverUI({540, 960})) << "a disabled button still blocks the map";
  button->SetInteractable(true);

  // A group that is not interactable switches off the buttons below it.
  GameObject* holder = Node(nullptr, "Holder", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  // The holder spans the whole canvas, so the button stays under the tap after the move and the
  // missing click is due to the group.
  button->transform().SetParent(&holder->transform(), false);
  holder->AddComponent<CanvasGroup>()->interactable = false;
  Tap({540, 960});
  EXPECT_EQ(clicks, 1) << "group not interactable";
  holder->GetComponent<CanvasGroup>()->interactable = true;

  button->gameObject().SetActive(false);
  Tap({540, 960});
  EXPECT_EQ(clicks, 1) << "hidden";
  // The cover is still active here, but its group lets the pointer through, so nothing is left to
  // hit.
  EXPECT_FALSE(UISystem::Get().IsPointerOverUI({540, 960}));
}

TEST_F(InputTest, ASortingOverrideDrawsAndHitsAboveLaterSiblings) {
  int first = 0, second = 0;
  Button* a = MakeButton(nullptr, "A", {540, 960}, &first);
  // Same rect as A, so draw order alone decides which one is hit.
  MakeButton(nullptr, "B", {540, 960}, &second);
  Tap({540, 960});
  EXPECT_EQ(second, 1);
  auto* sort = a->gameObject().AddComponent<Canvas>();
  sort->overrideSorting = true;
  sort->sortingOrder = 10;
  Tap({540, 960});
  EXPECT_EQ(first, 1);
}

TEST_F(InputTest, AMaskCutsWhatLiesOutsideIt) {
  int clicks = 0;
  GameObject* view = Node(nullptr, "View", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {300, 300});  // canvas y 1620..1920
  view->AddComponent<RectMask2D>();
  Button* b = MakeButton(view, "Button", {250, 1600}, &clicks);  // straddles the mask's top edge
  (void)b;
  // The button covers y 1550..1650 and the mask starts at 1620: y 1580 is in the button but cut
  // off, y 1630 is in both.
  Tap({250, 1580});
  EXPECT_EQ(clicks, 0);
  Tap({250, 1630});
  EXPECT_EQ(clicks, 1);
}

TEST_F(InputTest, ReleasingOutsideThePressedButtonDoesNotClick) {
  int clicks = 0;
  MakeButton(nullptr, "Button", {540, 960}, &clicks);
  UISystem::Get().HandleInput(InputEvent::Down({540, 960}));
  UISystem::Get().HandleInput(InputEvent::Up({900, 300}));
  EXPECT_EQ(clicks, 0);
}

TEST_F(InputTest, ADragInAScrollListTakesThePressFromItsButton) {
  int clicks = 0;
  GameObject* view = Node(nullptr, "View", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {1080, 1000});
  view->AddComponent<Image>();
  // Content 3000 high in a view of 1000 leaves 2000 to scroll. Position 1 is the top, so a drag of
  // 100 gives 0.95.
  GameObject* content = Node(view, "Content", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 3000});
  auto* scroll = view->AddComponent<ScrollRect>();
  scroll->content = &RT(content);
  scroll->horizontal = false;
  GameObject* item = Node(content, "Item", {0, 1}, {0, 1}, {0.5f, 0.5f}, {540, -80}, {200, 100});  // canvas (540, 1000)
  item->AddComponent<Image>();
  item->AddComponent<Button>()->onClick.AddListener([&clicks] { ++clicks; });
  auto& ui = UISystem::Get();
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
  ui.HandleInput(InputEvent::Down({540, 1000}));
  ui.HandleInput(InputEvent::Move({540, 900}, 1));
  ui.HandleInput(InputEvent::Up({540, 900}));
  // The item moves up with the content to y 900, so the release is still within its rect. The
  // click is missing because the drag took the press.
  EXPECT_EQ(clicks, 0);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f - 100.0f / 2000.0f, 1e-4f);
  // The list never leaves its bounds.
  ui.HandleInput(InputEvent::Down({540, 1000}));
  // The list is 100 from its top, so a pull of 800 overshoots and has to stop at 1.
  ui.HandleInput(InputEvent::Move({540, 1800}, 1));
  ui.HandleInput(InputEvent::Up({540, 1800}));
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
}

// Records the unscaled time of each long press, so a test can check both how often and when it
// fired.
class LongPressProbe : public Component, public ILongPressHandler, public IPointerDownHandler {
 public:
  std::vector<double> fired;
  void OnPointerDown(PointerEventData&) override {}
  void OnLongPress(PointerEventData&) override { fired.push_back(Runtime::Current().time().unscaledTime); }
};

TEST_F(InputTest, ALongPressFiresOnceAfterItsTimeAndNotAfterARelease) {
  GameObject* box = Box(nullptr, "Box", {540, 960}, {200, 200});
  auto* probe = box->AddComponent<LongPressProbe>();
  auto& ui = UISystem::Get();
  ui.HandleInput(InputEvent::Down({540, 960}));
  // The press comes before the first step, so the clock equals the time held: nothing at 0.4 s,
  // one entry at 0.5 s.
  for (int i = 0; i < 4; ++i) rt.Step(0.1);  // 0.4 s
  EXPECT_TRUE(probe->fired.empty());
  rt.Step(0.1);
  ASSERT_EQ(probe->fired.size(), 1u);
  EXPECT_NEAR(probe->fired[0], 0.5, 1e-6);
  for (int i = 0; i < 10; ++i) rt.Step(0.1);
  EXPECT_EQ(probe->fired.size(), 1u);
  ui.HandleInput(InputEvent::Up({540, 960}));
  EXPECT_TRUE(ui.GetPointerUp());
  rt.Step(0.1);
  EXPECT_FALSE(ui.GetPointerUp()) << "released flag lasts one frame";

  ui.HandleInput(InputEvent::Down({540, 960}));
  // Held for 0.3 s, then 0.5 s more after the release: a timer that ran on past the Up would add a
  // second entry.
  rt.Step(0.3);
  ui.HandleInput(InputEvent::Up({540, 960}));
  rt.Step(0.5);
  EXPECT_EQ(probe->fired.size(), 1u);
}

}  // namespace
}  // namespace uitest
