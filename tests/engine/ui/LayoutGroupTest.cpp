/*
 * Checks the rects that vertical, horizontal and grid groups give their children, and the height a
 * fitter takes from its list. Tests set a group's fields directly, add child nodes under a 300 ×
 * 400 panel and compare canvas rects, with y down from the panel's top-left corner. They step no
 * frames; sizes read straight from a RectTransform come after a forced rebuild.
 */
#include <gtest/gtest.h>

#include "engine/ui/LayoutGroup.h"
#include "UITestSupport.h"

namespace uitest {
namespace {

class LayoutGroupTest : public UITest {
 protected:
  // A 300 × 400 panel whose top-left corner is at canvas (0, 0).
  GameObject* Panel() { return Node(nullptr, "Panel", {0, 1}, {0, 1}, {0, 1}, {0, 0}, {300, 400}); }
};

TEST_F(LayoutGroupTest, VerticalGroupStacksFromTheTopWithPaddingAndSpacing) {
  GameObject* panel = Panel();
  auto* group = panel->AddComponent<VerticalLayoutGroup>();
  // Left, right, top, bottom: the results show them as x 10, width 300 - 10 - 10 = 280 and y 20.
  group->padding = {10, 10, 20, 0};
  group->spacing = 5;
  group->childForceExpandWidth = false;
  group->childForceExpandHeight = false;
  GameObject* a = Node(panel, "A", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50});
  GameObject* hidden = Node(panel, "Hidden", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 70});
  hidden->SetActive(false);
  GameObject* b = Node(panel, "B", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {80, 30});
  EXPECT_EQ(CanvasRect(a), (Rect{10, 20, 100, 50}));
  // 20 + 50 + 5 = 75; counting the hidden node and its gap would give 150.
  EXPECT_EQ(CanvasRect(b), (Rect{10, 75, 80, 30}));  // the inactive child takes no room

  group->childAlignment = TextAnchor::UpperCenter;
  group->childControlWidth = true;
  group->childForceExpandWidth = true;
  // A child as wide as the padded panel has no slack to be centred in, so x stays 10.
  EXPECT_EQ(CanvasRect(a), (Rect{10, 20, 280, 50}));
}

TEST_F(LayoutGroupTest, HorizontalGroupSharesSpareRoomBetweenFlexibleChildren) {
  GameObject* panel = Panel();
  auto* group = panel->AddComponent<HorizontalLayoutGroup>();
  group->childControlWidth = true;
  group->childControlHeight = true;
  group->spacing = 10;
  GameObject* a = Node(panel, "A");
  GameObject* b = Node(panel, "B");
  auto* fixed = b->AddComponent<LayoutElement>();
  fixed->preferredWidth = 90;
  fixed->flexibleWidth = 0;
  group->childForceExpandWidth = false;
  // A takes what is left: 300 - 10 - 90 = 200. B has weight 0, keeps its 90 and starts at 210.
  a->AddComponent<LayoutElement>()->flexibleWidth = 1;
  EXPECT_EQ(CanvasRect(a), (Rect{0, 0, 200, 400}));
  EXPECT_EQ(CanvasRect(b), (Rect{210, 0, 90, 400}));
}

TEST_F(LayoutGroupTest, GridFillsRowsOfFixedColumns) {
  GameObject* panel = Panel();
  auto* grid = panel->AddComponent<GridLayoutGroup>();
  grid->cellSize = {90, 60};
  grid->spacing = {15, 10};
  grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 3;
  std::vector<GameObject*> cells;
  for (int i = 0; i < 5; ++i) cells.push_back(Node(panel, "Cell" + std::to_string(i)));
  EXPECT_EQ(CanvasRect(cells[0]), (Rect{0, 0, 90, 60}));
  EXPECT_EQ(CanvasRect(cells[2]), (Rect{210, 0, 90, 60}));
  // Index 4 is row 1, column 1: x = 90 + 15 and y = 60 + 10.
  EXPECT_EQ(CanvasRect(cells[4]), (Rect{105, 70, 90, 60}));
  // Axis 1 is vertical. Five cells need two rows: 2 × 60 + 10 = 130.
  EXPECT_FLOAT_EQ(LayoutRebuilder::GetSizes(RT(panel), 1).preferred, 130.0f);
}

TEST_F(LayoutGroupTest, FittedContentGrowsWithItsList) {
  GameObject* panel = Panel();
  GameObject* content = Node(panel, "Content", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
  auto* group = content->AddComponent<VerticalLayoutGroup>();
  group->spacing = 10;
  group->childForceExpandHeight = false;
  content->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  for (int i = 0; i < 4; ++i) Node(content, "Item" + std::to_string(i), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
  LayoutRebuilder::ForceRebuildLayoutImmediate(RT(content));
  // 4 × 100 + 3 × 10 = 430. Hiding an item below removes its height and one gap, which gives 320.
  EXPECT_FLOAT_EQ(RT(content).rect().height, 430.0f);
  EXPECT_FLOAT_EQ(RT(content).rect().width, 300.0f);
  content->transform().GetChild(3)->gameObject().SetActive(false);
  LayoutRebuilder::ForceRebuildLayoutImmediate(RT(content));
  EXPECT_FLOAT_EQ(RT(content).rect().height, 320.0f);
}

}  // namespace
}  // namespace uitest
