#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "UITestSupport.h"

namespace uitest {
namespace {

class RectTransformTest : public UITest {};

// A 400 × 200 parent whose bottom-left corner is at canvas (100, 1000) y down, i.e. its
// rect covers x 100..500 and canvas y 800..1000.
TEST_F(RectTransformTest, AnchorsPivotAndPositionPlaceTheRect) {
  struct Case {
    const char* what;
    glm::vec2 anchorMin, anchorMax, pivot, pos, size;
    Rect expected;  // canvas, y down
  };
  const Case cases[] = {
      {"centre anchor, centre pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {250, 875, 100, 50}},
      {"bottom-left anchor and pivot", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {110, 930, 100, 50}},
      {"top-right anchor and pivot", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {390, 820, 100, 50}},
      {"centre anchor, top-left pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {100, 50}, {300, 900, 100, 50}},
      {"stretched, insets 10", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {110, 810, 380, 180}},
      {"stretched width, top edge", {0, 1}, {1, 1}, {0.5f, 1}, {0, -5}, {0, 40}, {100, 805, 400, 40}},
      {"stretched height, offset", {0, 0}, {0, 1}, {0, 0.5f}, {30, 0}, {60, 0}, {130, 800, 60, 200}},
  };
  GameObject* parent = Node(nullptr, "Parent", {0, 0}, {0, 0}, {0, 0}, {100, 920}, {400, 200});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* child = Node(parent, c.what, c.anchorMin, c.anchorMax, c.pivot, c.pos, c.size);
    Rect r = CanvasRect(child);
    EXPECT_NEAR(r.x, c.expected.x, 1e-3f);
    EXPECT_NEAR(r.y, c.expected.y, 1e-3f);
    EXPECT_NEAR(r.w, c.expected.w, 1e-3f);
    EXPECT_NEAR(r.h, c.expected.h, 1e-3f);
    GameObject::Destroy(child);
    rt.Step(0);
  }
}

TEST_F(RectTransformTest, ChildrenFollowAParentThatIsResized) {
  GameObject* parent = Node(nullptr, "Parent", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {200, 200});
  GameObject* corner = Node(parent, "Corner", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {20, 20});
  EXPECT_EQ(CanvasRect(corner), (Rect{180, 1720, 20, 20}));
  RT(parent).SetSizeDelta({400, 300});
  EXPECT_EQ(CanvasRect(corner), (Rect{380, 1620, 20, 20}));
  EXPECT_EQ(RT(corner).anchoredPosition(), glm::vec2(0, 0));
}

TEST_F(RectTransformTest, AMoveOfTheTransformIsKeptAsAnchoredPosition) {
  // A tween moves the node through its Transform; the layout must not snap it back.
  GameObject* box = Node(nullptr, "Box", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
  UISystem::Get().Layout();
  EXPECT_EQ(box->transform().position(), glm::vec3(540, 960, 0));
  box->transform().SetPosition({600, 1000, 0});
  rt.Step(0.016);
  EXPECT_EQ(RT(box).anchoredPosition(), glm::vec2(60, 40));
  EXPECT_EQ(CanvasRect(box), (Rect{550, 870, 100, 100}));
}

// Frame after frame the layout pass skips nodes that did not change; every kind of change
// between two passes must still be laid out.
TEST_F(RectTransformTest, EachPassLaysOutWhatChangedSinceTheLastOne) {
  GameObject* parent = Node(nullptr, "Parent", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {200, 200});
  GameObject* corner = Node(parent, "Corner", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {20, 20});
  rt.Step(0.016);
  rt.Step(0.016);
  EXPECT_EQ(corner->transform().position(), glm::vec3(200, 200, 0));
  // The parent grows between passes: the corner follows at the next one.
  RT(parent).SetSizeDelta({400, 300});
  rt.Step(0.016);
  EXPECT_EQ(corner->transform().position(), glm::vec3(400, 300, 0));
  // Moved from outside and read back, then the parent shrinks: the move is kept from the new corner.
  corner->transform().SetLocalPosition({390, 290, 0});
  EXPECT_EQ(RT(corner).anchoredPosition(), glm::vec2(-10, -10));
  RT(parent).SetSizeDelta({300, 300});
  rt.Step(0.016);
  EXPECT_EQ(corner->transform().position(), glm::vec3(290, 290, 0));
  // The node's own anchors change: laid out at once and still right after more passes.
  RT(corner).SetAnchors({0, 0}, {0, 0});
  rt.Step(0.016);
  rt.Step(0.016);
  EXPECT_EQ(corner->transform().position(), glm::vec3(-10, -10, 0));
}

TEST_F(RectTransformTest, ScaleAndRotationActAboutThePivotForHitTesting) {
  GameObject* box = Box(nullptr, "Box", {540, 960}, {200, 100});
  box->transform().SetLocalScale({2, 2, 1});
  UISystem::Get().Layout();
  EXPECT_TRUE(RT(box).ContainsCanvasPoint({540 + 190, 960}));
  EXPECT_FALSE(RT(box).ContainsCanvasPoint({540 + 210, 960}));
  box->transform().SetLocalEulerAngles({0, 0, 90});
  EXPECT_FALSE(RT(box).ContainsCanvasPoint({540 + 190, 960}));
  EXPECT_TRUE(RT(box).ContainsCanvasPoint({540, 960 + 190}));
  CanvasPlacement pl = RT(box).CanvasRect();
  EXPECT_NEAR(pl.rotation, 90.0f, 1e-3f);
  EXPECT_NEAR(pl.rect.w, 400.0f, 1e-3f);
}

}  // namespace
}  // namespace uitest
