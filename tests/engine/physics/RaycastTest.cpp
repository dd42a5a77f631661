// Box colliders and ray casts: world boxes from the transform, nearest hit, layer masks,
// enabled and active flags.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

using namespace engine;

namespace {

// Holds the runtime the boxes live in and a ray straight down the y axis from height 10, so a hit
// distance is 10 minus the height of the box's top.
class RaycastTest : public ::testing::Test {
 protected:
  // Makes an object with one collider, by default a unit cube on layer 0 reaching 0.5 each way
  // from its position. The collider is returned so that a test can reshape, disable or destroy it.
  BoxCollider* Box(const char* name, glm::vec3 pos, int layer = 0, glm::vec3 size = glm::vec3(1)) {
    auto* go = GameObject::Create(name);
    go->transform().SetPosition(pos);
    go->SetLayer(layer);
    auto* c = go->AddComponent<BoxCollider>();
    c->size = size;
    return c;
  }
  Runtime rt;
  Ray down{{0, 10, 0}, {0, -1, 0}};
};

}  // namespace

TEST_F(RaycastTest, WorldBoxFollowsTheTransform) {
  BoxCollider* c = Box("b", {5, 0, 0});
  c->center = {0, 1, 0};
  c->size = {2, 2, 4};
  c->transform().SetLocalScale({2, 1, 1});
  c->transform().SetEulerAngles({0, 90, 0});  // the 4-long z side now lies along x
  // Scale gives 4 x 2 x 4, and the quarter turn swaps two equal sides. The box therefore spans x 3
  // to 7, y 0 to 2 and z -2 to 2, its centre lifted by the collider's own offset.
  Bounds b = c->bounds();
  EXPECT_NEAR(glm::distance(b.center, glm::vec3(5, 1, 0)), 0, 1e-4);
  EXPECT_NEAR(glm::distance(b.size(), glm::vec3(4, 2, 4)), 0, 1e-4);
  EXPECT_TRUE(c->ContainsPoint({6.9f, 1.9f, 1.9f}));
  EXPECT_FALSE(c->ContainsPoint({5, 2.1f, 0}));

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({{20, 1, 0}, {-1, 0, 0}}, hit));
  // From x = 20 to the near face at x = 7; the normal points back at the ray's origin.
  EXPECT_NEAR(hit.distance, 13, 1e-4);
  EXPECT_NEAR(glm::distance(hit.point, glm::vec3(7, 1, 0)), 0, 1e-4);
  EXPECT_NEAR(glm::distance(hit.normal, glm::vec3(1, 0, 0)), 0, 1e-4);
  EXPECT_EQ(hit.transform(), &c->transform());
}

TEST_F(RaycastTest, NearestHitAndEveryHitInOrder) {
  BoxCollider* low = Box("low", {0, 0, 0});
  BoxCollider* high = Box("high", {0, 4, 0});
  // Spans x 2.5 to 3.5, so the ray at x = 0 misses it and RaycastAll reports two hits, not three.
  Box("aside", {3, 2, 0});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(down, hit));
  EXPECT_EQ(hit.collider, high);
  // The top of "high" is at 4.5, that of "low" at 0.5, hence 5.5 here and 9.5 below.
  EXPECT_NEAR(hit.distance, 5.5f, 1e-5);
  auto all = Physics::RaycastAll(down);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].collider, high);
  EXPECT_EQ(all[1].collider, low);
  EXPECT_NEAR(all[1].distance, 9.5f, 1e-5);

  // The nearest top is 5.5 away, just past this limit.
  EXPECT_FALSE(Physics::Raycast(down, 5.0f)) << "beyond the distance";
  EXPECT_FALSE(Physics::Raycast({{0, 0, 0}, {0, -1, 0}})) << "from inside a box, going out";
  EXPECT_FALSE(Physics::Raycast({{0, 10, 0}, {0, 1, 0}})) << "pointing away";
  EXPECT_TRUE(Physics::Raycast({{0, 10, 0}, {0, -5, 0}})) << "a long direction is normalised";
}

TEST_F(RaycastTest, LayerMasksEnabledAndActive) {
  LayerMask::SetLayerName(8, "TouchStaff");
  LayerMask::SetLayerName(9, "Building");
  EXPECT_EQ(LayerMask::NameToLayer("TouchStaff"), 8);
  EXPECT_EQ(LayerMask::NameToLayer("Nothing"), -1);
  // An unknown name adds no bit, although NameToLayer answers -1 for it.
  EXPECT_EQ(LayerMask::GetMask({"TouchStaff", "Building", "Nothing"}), (1 << 8) | (1 << 9));

  BoxCollider* staff = Box("staff", {0, 4, 0}, 8);
  BoxCollider* building = Box("building", {0, 0, 0}, 9, {4, 1, 4});
  // Highest of the three, so it is the first hit whenever the mask lets layer 2 through.
  Box("ignored", {0, 6, 0}, 2);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(down, hit));
  EXPECT_EQ(hit.collider, staff) << "Ignore Raycast is left out of the default mask";
  ASSERT_TRUE(Physics::Raycast(down, hit, Physics::kInfinity, kAllLayers));
  EXPECT_EQ(hit.collider->gameObject().name(), "ignored");
  // The mask lets the ray pass through both boxes above the building.
  ASSERT_TRUE(Physics::Raycast(down, hit, 100, LayerMask::GetMask({"Building"})));
  EXPECT_EQ(hit.collider, building);

  staff->SetEnabled(false);
  ASSERT_TRUE(Physics::Raycast(down, hit));
  EXPECT_EQ(hit.collider, building);
  staff->SetEnabled(true);
  building->gameObject().SetActive(false);
  staff->gameObject().SetActive(false);
  // "ignored" is still in the ray's way, but the default mask skips it, so nothing is hit.
  EXPECT_FALSE(Physics::Raycast(down, hit));
  staff->gameObject().SetActive(true);
  EXPECT_TRUE(Physics::Raycast(down, hit));
  GameObject::Destroy(&staff->gameObject());
  // The step lets the destruction complete before the world is asked again.
  rt.Step(0.02);
  EXPECT_FALSE(Physics::Raycast(down, hit));
  // Only "ignored" is counted: staff is destroyed and building is still inactive. A layer mask
  // filters a query and does not take a collider out of the world.
  EXPECT_EQ(rt.System<PhysicsWorld>().colliderCount(), 1u);
}
