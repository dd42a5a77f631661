/*
 * Drives the toggle group, slider, scroll list, canvas groups and event type through their public
 * calls and checks values, callbacks and drawn output. Nodes are built by hand with the base
 * fixture's helpers, on a canvas where y runs down in input and draw coordinates. Listeners append
 * to local vectors, so the tests can check the order of notifications and also their absence.
 * Pointer and wheel input goes through the UI system, which has to find the widget from the
 * position alone.
 */
#include <gtest/gtest.h>

#include "engine/render/DrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"
#include "UITestSupport.h"

namespace uitest {
namespace {

class WidgetsTest : public UITest {};

TEST_F(WidgetsTest, AToggleGroupKeepsExactlyOneOn) {
  GameObject* holder = Node(nullptr, "Tabs");
  auto* group = holder->AddComponent<ToggleGroup>();
  std::vector<Toggle*> toggles;
  std::vector<std::string> changes;
  for (int i = 0; i < 3; ++i) {
    auto* t = Node(holder, "Tab" + std::to_string(i))->AddComponent<Toggle>();
    t->SetGroup(group);
    t->onValueChanged.AddListener([&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
    toggles.push_back(t);
  }
  rt.Step(0.016);  // the group's Start turns the first one on
  EXPECT_TRUE(toggles[0]->isOn());
  // The group's own switching at start is dropped, so that only the changes made below are
  // compared.
  changes.clear();

  toggles[2]->SetIsOn(true);
  EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{toggles[2]});
  // The order matters: the toggle that was on reports off before the new one reports on.
  EXPECT_EQ(changes, (std::vector<std::string>{"0-", "2+"}));

  toggles[2]->SetIsOn(false);  // the only one on cannot be switched off
  EXPECT_TRUE(toggles[2]->isOn());

  group->allowSwitchOff = true;
  toggles[2]->SetIsOn(false);
  EXPECT_FALSE(group->AnyTogglesOn());

  // The last entry is still the "2-" from switching the third toggle off, which shows that this
  // call reported nothing.
  toggles[1]->SetIsOnWithoutNotify(true);
  EXPECT_EQ(changes.back(), "2-");
}

TEST_F(WidgetsTest, ASliderWithWholeNumbersRoundsAndClamps) {
  auto* s = Node(nullptr, "Slider")->AddComponent<Slider>();
  std::vector<float> seen;
  s->onValueChanged.AddListener([&seen](float v) { seen.push_back(v); });
  s->SetMaxValue(10);
  s->SetWholeNumbers(true);
  struct Case {
    float set, expected;
  };
  // Values are rounded and kept within 0 to 10: 3.4 gives 3, 3.6 gives 4, -2 gives 0 and 12 gives
  // 10. The last case, 9.5, also rounds to 10, so it leaves the value as it was and adds no
  // report.
  for (Case c : {Case{3.4f, 3}, Case{3.6f, 4}, Case{-2, 0}, Case{12, 10}, Case{9.5f, 10}}) {
    s->SetValue(c.set);
    EXPECT_FLOAT_EQ(s->value(), c.expected) << c.set;
  }
  EXPECT_EQ(seen, (std::vector<float>{3, 4, 0, 10}));  // no report when the value stays
  // Lowering the maximum below the current value of 10 pulls the value down to 5, which is then
  // the full range.
  s->SetMaxValue(5);
  EXPECT_FLOAT_EQ(s->value(), 5);
  EXPECT_FLOAT_EQ(s->normalizedValue(), 1);
}

TEST_F(WidgetsTest, ASliderFillFollowsItsValue) {
  GameObject* slider = Node(nullptr, "Slider", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {400, 40});
  // The area and the fill stretch over their parents with no extra size, so at 0.25 the fill is a
  // quarter of the slider's 400, which is 100.
  GameObject* area = Node(slider, "Fill Area", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  GameObject* fill = Node(area, "Fill", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  auto* s = slider->AddComponent<Slider>();
  s->fillRect = &RT(fill);
  s->SetValue(0.25f);
  EXPECT_FLOAT_EQ(CanvasRect(fill).w, 100.0f);
  // Pressing on the track sets the value where it was pressed.
  slider->AddComponent<Image>();
  // The slider sits at the bottom left, 40 high, so y 1900 is inside it on the 1920 high canvas.
  // 300 of 400 across gives 0.75.
  UISystem::Get().HandleInput(InputEvent::Down({300, 1900}));
  EXPECT_FLOAT_EQ(s->value(), 0.75f);
}

TEST_F(WidgetsTest, AScrollListReportsAndTakesItsNormalizedPosition) {
  GameObject* view = Node(nullptr, "View", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {500, 400});
  // Anchors and pivot are at the top edge, so anchoredPosition.y is the distance the content has
  // been scrolled up: 0 shows the first row.
  GameObject* content = Node(view, "Content", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
  auto* list = content->AddComponent<VerticalLayoutGroup>();
  list->childForceExpandHeight = false;
  content->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  auto* scroll = view->AddComponent<ScrollRect>();
  scroll->content = &RT(content);
  scroll->horizontal = false;
  for (int i = 0; i < 10; ++i) Node(content, "Row" + std::to_string(i), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {500, 100});

  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);  // top row shown
  scroll->SetVerticalNormalizedPosition(0.0f);
  // The hidden part is 1000 - 400 = 600, and the offset is (1 - position) * 600, so 0 gives 600
  // and 0.5 gives 300.
  EXPECT_FLOAT_EQ(RT(content).anchoredPosition().y, 600.0f);  // 1000 tall, 400 shown
  scroll->SetVerticalNormalizedPosition(0.5f);
  EXPECT_FLOAT_EQ(RT(content).anchoredPosition().y, 300.0f);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.5f);
  // Out of range input is held at 1, which also puts the list back at the top for the wheel check
  // below.
  scroll->SetVerticalNormalizedPosition(3.0f);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);

  // The wheel scrolls down (towards 0) and stops at the end.
  view->AddComponent<Image>();
  InputEvent wheel;
  wheel.kind = InputEventKind::Wheel;
  wheel.position = {250, 1700};
  // Two steps down move the content from offset 0 to 120, so 60 a step.
  wheel.wheelDelta = -2;
  EXPECT_TRUE(UISystem::Get().HandleInput(wheel));
  EXPECT_FLOAT_EQ(RT(content).anchoredPosition().y, 120.0f);
}

// Inner is drawn at 0.8 * 0.5 * 0.5 = 0.2, its own colour times both groups. Own ignores its
// parent groups, so it stays at 1 and is the one entry left when the outer alpha becomes 0.
TEST_F(WidgetsTest, GroupAlphaMultipliesDownTheTreeWhenDrawn) {
  GameObject* outer = Node(nullptr, "Outer");
  outer->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  GameObject* inner = Box(outer, "Inner", {540, 960}, {100, 100});
  inner->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  inner->GetComponent<Image>()->color = Color{1, 0, 0, 0.8f};
  GameObject* own = Box(outer, "Own", {300, 300}, {100, 100});
  auto* ownGroup = own->AddComponent<CanvasGroup>();
  ownGroup->ignoreParentGroups = true;

  DrawList list;
  UISystem::Get().BuildDrawList(list);
  ASSERT_EQ(list.canvas.size(), 2u);
  EXPECT_FLOAT_EQ(std::get<FillRect>(list.canvas[0]).color.a, 0.8f * 0.25f);
  EXPECT_FLOAT_EQ(std::get<FillRect>(list.canvas[1]).color.a, 1.0f);

  outer->GetComponent<CanvasGroup>()->SetAlpha(0);
  list.Clear();
  UISystem::Get().BuildDrawList(list);
  EXPECT_EQ(list.canvas.size(), 1u) << "a faded-out group draws nothing";
}

TEST_F(WidgetsTest, ListenersRemovedDuringAnInvokeAreSkipped) {
  UIEvent<> e;
  std::vector<int> calls;
  // Declared before the first listener because that lambda captures it by reference. The real id
  // is filled in below, before the invoke.
  UIEvent<>::Id second = 0;
  e.AddListener([&] {
    calls.push_back(1);
    e.RemoveListener(second);
    e.AddListener([&] { calls.push_back(3); });
  });
  second = e.AddListener([&] { calls.push_back(2); });
  e.Invoke();
  // The second listener was removed before its turn, and the one added during the invoke has to
  // wait for the next invoke.
  EXPECT_EQ(calls, std::vector<int>{1});
  EXPECT_FALSE(e.RemoveListener(second));
  // The two left are the first listener and the one it added.
  EXPECT_EQ(e.listenerCount(), 2);
}

}  // namespace
}  // namespace uitest
