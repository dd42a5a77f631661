/*
 * Checks how objects, components and references are found in the scene tree, and what the answers
 * must be after the tree changes. Each test but the angle round trip builds its own Runtime before
 * its first object, because GameObject::Create is not handed one; the objects belong to that
 * runtime and go with it. Several tests change activity, parents, sibling order or components and
 * then ask again, so an answer remembered from before the change would show.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>
#include <vector>

#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

class Tagged : public Component {
 public:
  explicit Tagged(int id) : id(id) {}
  int id;
};

bool Near(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
  return glm::all(glm::epsilonEqual(a, b, eps));
}

}  // namespace

TEST(SceneLookup, ChildrenInDepthFirstOrderWithAndWithoutInactive) {
  Runtime rt;
  auto* root = GameObject::Create("root");
  root->AddComponent<Tagged>(0);
  auto* a = GameObject::Create("a", &root->transform());
  a->AddComponent<Tagged>(1);
  auto* a1 = GameObject::Create("a1", &a->transform());
  a1->AddComponent<Tagged>(2);
  auto* b = GameObject::Create("b", &root->transform());
  b->AddComponent<Tagged>(3);
  a->SetActive(false);

  auto ids = [](const std::vector<Tagged*>& v) {
    std::vector<int> out;
    for (auto* t : v) out.push_back(t->id);
    return out;
  };
  // Depth first puts a1 (2) ahead of b (3), though b is nearer the root.
  EXPECT_EQ(ids(root->GetComponentsInChildren<Tagged>(true)), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(ids(root->GetComponentsInChildren<Tagged>()), (std::vector<int>{0, 3}));
  // The search starts at the object itself, so a1 finds its own component and not a's.
  EXPECT_EQ(a1->GetComponentInParent<Tagged>()->id, 2);
  EXPECT_EQ(root->transform().Find("a/a1"), &a1->transform());
  EXPECT_EQ(root->transform().Find("a/none"), nullptr);
  EXPECT_EQ(rt.scene().Find("a1"), nullptr) << "scene search sees active objects only";
  EXPECT_EQ(rt.scene().FindIncludingInactive("a1"), a1);
  EXPECT_EQ(rt.scene().Find("root/b"), b);
  EXPECT_EQ(rt.scene().FindObjectOfType<Tagged>()->id, 0);

  b->transform().SetSiblingIndex(0);
  EXPECT_EQ(root->transform().GetChild(0), &b->transform());
  EXPECT_EQ(a->transform().GetSiblingIndex(), 1);
}

// GetComponent remembers its answers per object: every change of the object's components
// must show in the next answer, a "none" as well as a found one.
TEST(SceneLookup, AComponentLookupFollowsEveryChangeOfTheObjectsComponents) {
  class Other : public Component {};
  // Derives from Tagged so that a lookup by the base type has to find it as well.
  class Special : public Tagged {
   public:
    Special() : Tagged(9) {}
  };
  Runtime rt;
  auto* go = GameObject::Create("go");
  EXPECT_EQ(go->GetComponent<Tagged>(), nullptr);
  auto* first = go->AddComponent<Tagged>(1);
  EXPECT_EQ(go->GetComponent<Tagged>(), first) << "added after a lookup that found none";
  auto* special = go->AddComponent<Special>();
  EXPECT_EQ(go->GetComponent<Tagged>(), first) << "the first in order wins";
  EXPECT_EQ(go->GetComponent<Special>(), special);
  EXPECT_EQ(go->GetComponent<Other>(), nullptr);
  GameObject::Destroy(first);
  EXPECT_EQ(go->GetComponent<Tagged>(), special) << "one being destroyed is passed over at once";
  rt.Step(0.016);
  EXPECT_EQ(go->GetComponent<Tagged>(), special);
  GameObject::Destroy(special);
  rt.Step(0.016);
  EXPECT_EQ(go->GetComponent<Tagged>(), nullptr);
  EXPECT_EQ(go->GetComponent<Special>(), nullptr);
  auto* again = go->AddComponent<Special>();
  EXPECT_EQ(go->GetComponent<Tagged>(), again);
}

TEST(SceneLookup, ReparentingKeepsWorldPoseAndRefreshesActivity) {
  Runtime rt;
  auto* p = GameObject::Create("p");
  p->transform().SetLocalPosition({10, 0, 0});
  p->transform().SetLocalEulerAngles({0, 90, 0});
  p->transform().SetLocalScale({2, 2, 2});
  auto* c = GameObject::Create("c");
  c->transform().SetPosition({10, 0, 5});
  c->transform().SetParent(&p->transform());
  EXPECT_TRUE(Near(c->transform().position(), {10, 0, 5}));
  // The world offset is (0, 0, 5). With p turned 90 degrees about y its forward is world +x and
  // its local x is world -z, so the offset is -5 along local x, and the scale of 2 halves it to
  // -2.5.
  EXPECT_TRUE(Near(c->transform().localPosition(), {-2.5f, 0, 0}));
  EXPECT_TRUE(Near(c->transform().lossyScale(), {1, 1, 1}));
  EXPECT_TRUE(Near(p->transform().forward(), {1, 0, 0}));

  p->SetActive(false);
  EXPECT_FALSE(c->activeInHierarchy());
  c->transform().SetParent(nullptr);
  EXPECT_TRUE(c->activeInHierarchy());
  p->transform().SetParent(&c->transform());
  c->transform().SetParent(&p->transform());  // would be a cycle: refused
  EXPECT_EQ(c->transform().parent(), nullptr);
}

TEST(SceneLookup, EulerAnglesRoundTrip) {
  const glm::vec3 cases[] = {{0, 0, 0}, {30, 45, 60}, {46, 138, 0}, {10, 350, 5}, {80, 10, 20}};
  // Pitch stays below 90 and the angles within 0 to 360, so that each rotation has one set of
  // angles to come back as: 350 must return as 350, not -10.
  for (auto e : cases) {
    glm::quat q = EulerToQuat(e);
    EXPECT_TRUE(Near(QuatToEuler(q), e, 1e-3f)) << e.x << "," << e.y << "," << e.z;
  }
  // Z, then X, then Y: rolling first keeps the forward axis where the yaw and pitch put it.
  glm::vec3 fwd = EulerToQuat({0, 90, 45}) * glm::vec3(0, 0, 1);
  // The roll leaves (0, 0, 1) alone and the yaw of 90 carries it to (1, 0, 0); a roll applied last
  // would tilt it to about (0.71, 0.71, 0).
  EXPECT_TRUE(Near(fwd, {1, 0, 0}));
}

TEST(SceneLookup, WeakRefExpiresWithTheObjectAndTheRuntime) {
  WeakRef<GameObject> ref;
  {
    Runtime rt;
    ref = GameObject::Create("x");
    EXPECT_TRUE(ref);
  }
  EXPECT_FALSE(ref);
}

// A gone object's slot is taken by the next one: references to the old one must stay expired,
// references to the new one live, whichever order they were made in.
TEST(SceneLookup, WeakRefsToAGoneObjectStayExpiredWhenItsPlaceIsReused) {
  Runtime rt;
  Scene& scene = rt.scene();
  auto* first = GameObject::Create("first");
  WeakRef<GameObject> toFirst(first);
  GameObject::Destroy(first);
  // Removes the object now instead of at the end of a frame, so its place is free before the next
  // Create.
  scene.FlushDestroyed();
  EXPECT_FALSE(toFirst);
  std::vector<WeakRef<GameObject>> toNext;
  // The vector may reallocate as it grows, so these references are also moved or copied while
  // live.
  for (int i = 0; i < 4; ++i) toNext.emplace_back(GameObject::Create("next"));
  EXPECT_FALSE(toFirst) << "a new object in the old one's place";
  EXPECT_EQ(toFirst.Get(), nullptr);
  for (auto& ref : toNext) EXPECT_TRUE(ref);
  WeakRef<GameObject> copy = toFirst;
  EXPECT_FALSE(copy);
}
