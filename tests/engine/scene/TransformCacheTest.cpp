#include <gtest/gtest.h>

#include <functional>

#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

// The world pose composed afresh from the local ones, as the caches must give it.
glm::quat WorldRotation(const Transform& t) {
  return t.parent() ? WorldRotation(*t.parent()) * t.localRotation() : t.localRotation();
}
glm::vec3 WorldScale(const Transform& t) {
  return t.parent() ? WorldScale(*t.parent()) * t.localScale() : t.localScale();
}

}  // namespace

// World rotation, scale and matrix are cached, and a change stops walking the subtree at a
// transform that is dirty already: a grandchild changed (and not read since) must still see
// every later change above it, in its pose and in its change count.
TEST(TransformCache, ChangesAboveADirtyDescendantStillReachIt) {
  Runtime rt;
  auto* a = GameObject::Create("a");
  auto* b = GameObject::Create("b", &a->transform());
  auto* c = GameObject::Create("c", &b->transform());
  auto* other = GameObject::Create("other");
  other->transform().SetLocalPosition({0, 5, 0});
  other->transform().SetLocalEulerAngles({0, 30, 0});
  Transform& ta = a->transform();
  Transform& tb = b->transform();
  Transform& tc = c->transform();
  tb.SetLocalPosition({1, 0, 0});
  tc.SetLocalPosition({0, 0, 2});

  struct Case {
    const char* what;
    std::function<void()> change;
  };
  const Case cases[] = {
      {"root moved", [&] { ta.SetPosition({3, 0, 0}); }},
      {"root turned", [&] { ta.SetLocalEulerAngles({0, 90, 0}); }},
      {"middle scaled", [&] { tb.SetLocalScale({2, 1, 2}); }},
      {"middle turned in the world", [&] { tb.SetRotation(EulerToQuat({10, 20, 0})); }},
      {"middle moved under another parent", [&] { tb.SetParent(&other->transform()); }},
      {"middle back under the root, local pose kept", [&] { tb.SetParent(&ta, false); }},
  };
  // Before the change: every cache clean; c dirty below clean ones; c and b dirty.
  const char* states[] = {"all clean", "c dirty", "b and c dirty"};
  for (int state = 0; state < 3; ++state) {
    for (const Case& k : cases) {
      tc.SetLocalEulerAngles({0, 0, 15.0f + static_cast<float>(state)});
      if (state < 2) (void)tc.position();
      if (state == 1) tc.SetLocalPosition({0, 0, 3});
      if (state == 2) tb.SetLocalPosition(tb.localPosition() + glm::vec3(0, 1, 0));
      const unsigned before = tc.changeCount();
      k.change();
      SCOPED_TRACE(std::string(k.what) + ", " + states[state]);
      EXPECT_NE(tc.changeCount(), before);
      EXPECT_EQ(tc.rotation(), WorldRotation(tc));
      EXPECT_EQ(tc.lossyScale(), WorldScale(tc));
      const glm::vec3 composed = tb.TransformPoint(tc.localPosition());
      EXPECT_EQ(tc.position(), composed);
      EXPECT_EQ(tc.InverseTransformPoint(composed), glm::vec3(glm::inverse(tc.localToWorldMatrix()) *
                                                              glm::vec4(composed, 1)));
      const unsigned seen = tc.changeCount();
      EXPECT_EQ(tc.changeCount(), seen) << "reading changes nothing";
      // Turning in the world undoes the parent's rotation as it is now, not as it was.
      const glm::quat want = EulerToQuat({5, 40, 0});
      tc.SetRotation(want);
      EXPECT_EQ(tc.localRotation(), glm::normalize(glm::inverse(WorldRotation(tb)) * want));
    }
  }
}
