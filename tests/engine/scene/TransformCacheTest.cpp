/*
 * Checks that the cached world pose of a Transform is the one its local poses give, and that the
 * deferred and combined calls match the plain ones. The first test compares with a pose composed
 * afresh; the others build twin rigs, drive one through the plain path and one through the lazy or
 * combined path, then compare their reads bit for bit. A read cleans caches or settles a pending
 * look-at, so the order of reads and writes decides what a case covers. Comparisons have no
 * tolerance: another order of operations could differ in the last bits.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

// The world pose composed afresh from the local ones, as the caches must give it.
glm::quat WorldRotation(const Transform& t) {
  // Multiplies parent by local from the root down. The result is compared exactly, and regrouping
  // the products could change the last bits.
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
  // a, b and c form one chain; other is a separate root with its own pose, so moving b under it
  // gives c a new set of ancestors.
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
  // The cases build on each other: the fifth hangs b under other and the last brings it back, so
  // the next state starts with b under a again.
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
      // The turn above has left c dirty. States 0 and 1 clean it with a read, and state 1 then
      // dirties c alone; state 2 skips the read and dirties b too, so the change under test meets
      // a subtree that is dirty already.
      if (state < 2) (void)tc.position();
      if (state == 1) tc.SetLocalPosition({0, 0, 3});
      if (state == 2) tb.SetLocalPosition(tb.localPosition() + glm::vec3(0, 1, 0));
      // Taken after the setup, so that only the change under test can account for a new count.
      const unsigned before = tc.changeCount();
      k.change();
      SCOPED_TRACE(std::string(k.what) + ", " + states[state]);
      EXPECT_NE(tc.changeCount(), before);
      EXPECT_EQ(tc.rotation(), WorldRotation(tc));
      EXPECT_EQ(tc.lossyScale(), WorldScale(tc));
      // A second way to c's world position: its local one taken through b.
      const glm::vec3 composed = tb.TransformPoint(tc.localPosition());
      EXPECT_EQ(tc.position(), composed);
      EXPECT_EQ(tc.InverseTransformPoint(composed), glm::vec3(glm::inverse(tc.localToWorldMatrix()) *
                                                              glm::vec4(composed, 1)));
      const unsigned seen = tc.changeCount();
      EXPECT_EQ(tc.changeCount(), seen) << "reading changes nothing";
      // Turning in the world undoes the parent's rotation as it is now, not as it was.
      const glm::quat want = EulerToQuat({5, 40, 0});
      tc.SetRotation(want);
      // World rotation is parent times local, so the local one is the inverse of b's world
      // rotation times the wanted one; b's is composed afresh, since the change may have turned
      // it.
      EXPECT_EQ(tc.localRotation(), glm::normalize(glm::inverse(WorldRotation(tb)) * want));
    }
  }
}

namespace {

template <typename T>
bool SameBits(const T& a, const T& b) {
  // Stricter than ==: it tells -0.0 from 0.0 and accepts a NaN that has the same bits. Meant for
  // types made of floats without padding, as padding bytes would be compared too.
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Every read of a transform's pose that depends on its rotation, and a child's world pose.
void ExpectSamePose(const Transform& want, const Transform& got) {
  // Compared before the first pose read, so a pending turn must already be in the count.
  EXPECT_EQ(want.changeCount(), got.changeCount());
  EXPECT_TRUE(SameBits(want.localRotation(), got.localRotation()));
  EXPECT_TRUE(SameBits(want.localEulerAngles(), got.localEulerAngles()));
  EXPECT_TRUE(SameBits(want.rotation(), got.rotation()));
  EXPECT_TRUE(SameBits(want.eulerAngles(), got.eulerAngles()));
  EXPECT_TRUE(SameBits(want.forward(), got.forward()));
  EXPECT_TRUE(SameBits(want.position(), got.position()));
  EXPECT_TRUE(SameBits(want.localToWorldMatrix(), got.localToWorldMatrix()));
  EXPECT_TRUE(SameBits(want.worldToLocalMatrix(), got.worldToLocalMatrix()));
  EXPECT_TRUE(SameBits(want.TransformPoint({1, 2, 3}), got.TransformPoint({1, 2, 3})));
  EXPECT_TRUE(SameBits(want.InverseTransformPoint({1, 2, 3}), got.InverseTransformPoint({1, 2, 3})));
  // Both transforms must have a child; its world pose shows whether the parent's turn was passed
  // down.
  const Transform& wantChild = *want.GetChild(0);
  const Transform& gotChild = *got.GetChild(0);
  EXPECT_TRUE(SameBits(wantChild.rotation(), gotChild.rotation()));
  EXPECT_TRUE(SameBits(wantChild.position(), gotChild.position()));
  EXPECT_TRUE(SameBits(wantChild.localToWorldMatrix(), gotChild.localToWorldMatrix()));
  EXPECT_EQ(wantChild.changeCount(), gotChild.changeCount());
}

}  // namespace

// A look-at left pending until read must give every read the bits LookAt gives at once, even
// when what LookAt read (its position, the parent's pose, the hierarchy) changes before the read.
TEST(TransformCache, ALookAtWorkedOutWhenReadGivesWhatLookAtGives) {
  Runtime rt;
  struct Rig {
    Transform* top;
    Transform* parent;
    Transform* other;
    Transform* t;
  };
  // Builds top, parent, t and child as one chain, with other apart as a new parent to move to. At
  // the root, t has no tie to parent, and changes to parent or top must leave it alone. The uneven
  // angles and scales help a mistake in the order of operations to show.
  auto makeRig = [](bool underParent) {
    auto* top = GameObject::Create("top");
    auto* parent = GameObject::Create("parent", &top->transform());
    auto* other = GameObject::Create("other");
    auto* t = GameObject::Create("t", underParent ? &parent->transform() : nullptr);
    GameObject::Create("child", &t->transform())->transform().SetLocalPosition({0.3f, 0.1f, 0.7f});
    top->transform().SetLocalEulerAngles({0, 33, 0});
    parent->transform().SetLocalPosition({1.5f, 0.25f, -2});
    parent->transform().SetLocalEulerAngles({7, 21, 3});
    parent->transform().SetLocalScale({1.1f, 0.9f, 1.3f});
    other->transform().SetLocalPosition({-4, 1, 2});
    other->transform().SetLocalEulerAngles({0, -75, 10});
    return Rig{&top->transform(), &parent->transform(), &other->transform(), &t->transform()};
  };
  struct Case {
    const char* what;
    // whenRead picks the deferred call for a case that looks again; the other cases do the same to
    // both rigs.
    std::function<void(Rig&, bool whenRead)> change;
  };
  const Case cases[] = {
      {"nothing", [](Rig&, bool) {}},
      {"parent moved", [](Rig& r, bool) { r.parent->SetPosition({2, 0, 1}); }},
      {"parent turned", [](Rig& r, bool) { r.parent->SetLocalEulerAngles({0, 80, 0}); }},
      {"parent scaled", [](Rig& r, bool) { r.parent->SetLocalScale({2, 2, 0.5f}); }},
      {"grandparent turned", [](Rig& r, bool) { r.top->SetRotation(EulerToQuat({20, 0, 5})); }},
      {"moved", [](Rig& r, bool) { r.t->SetPosition({0, 3, -1}); }},
      {"moved locally", [](Rig& r, bool) { r.t->SetLocalPosition({0.5f, 0, 0.5f}); }},
      {"scaled", [](Rig& r, bool) { r.t->SetLocalScale({3, 1, 1}); }},
      {"under another parent", [](Rig& r, bool) { r.t->SetParent(r.other); }},
      {"under another parent, local pose kept", [](Rig& r, bool) { r.t->SetParent(r.other, false); }},
      {"to the root", [](Rig& r, bool) { r.t->SetParent(nullptr); }},
      {"looked at its own position",
       [](Rig& r, bool whenRead) {
         // The target is t's own position, so there is no direction to look along; both calls must
         // settle it alike.
         const glm::vec3 here = r.t->position();
         whenRead ? r.t->LookAtWhenRead(here) : r.t->LookAt(here);
       }},
      {"looked elsewhere",
       [](Rig& r, bool whenRead) {
         // A second look-at on top of the first. From (1, 1, 1) the target lies 8 up and 0.5 along
         // z, close to straight up.
         r.t->SetPosition({1, 1, 1});
         whenRead ? r.t->LookAtWhenRead({1, 9, 1.5f}) : r.t->LookAt({1, 9, 1.5f});
       }},
      {"turned", [](Rig& r, bool) { r.t->SetLocalEulerAngles({0, 0, 45}); }},
      {"turned in the world", [](Rig& r, bool) { r.t->SetRotation(EulerToQuat({0, 10, 0})); }},
  };
  for (bool underParent : {true, false}) {
    for (const Case& k : cases) {
      SCOPED_TRACE(std::string(k.what) + (underParent ? ", under a parent" : ", at the root"));
      Rig eager = makeRig(underParent);
      Rig lazy = makeRig(underParent);
      for (Rig* r : {&eager, &lazy}) {
        (void)r->t->GetChild(0)->position();  // the child's caches clean before the turn
        r->t->SetPosition({0.5f, 0.2f, 0.1f});
      }
      eager.t->LookAt({3, 0.4f, -2});
      lazy.t->LookAtWhenRead({3, 0.4f, -2});
      // The count must move at the call, not at the read, or code watching it would miss the turn.
      EXPECT_EQ(eager.t->changeCount(), lazy.t->changeCount());
      k.change(eager, false);
      k.change(lazy, true);
      ExpectSamePose(*eager.t, *lazy.t);
    }
  }
}

// One move-and-turn must leave every read, the child's and the change counts with the bits of
// SetPosition then SetRotation, whatever was pending or dirty before, and a listener must be
// told what it is told between the two.
TEST(TransformCache, SetPositionAndRotationGivesWhatTheTwoCallsGive) {
  Runtime rt;
  struct Rig {
    Transform* parent;
    Transform* t;
  };
  // Reads the rotation from inside the callback, which records the state at that moment and not
  // the final one.
  struct Seen final : Transform::Listener {
    const Transform* t = nullptr;
    std::vector<glm::quat> rotations;  // what the transform's rotation read as when told
    void OnTransformChanged() override { rotations.push_back(t->rotation()); }
  };
  struct Case {
    const char* what;
    std::function<void(Rig&)> before;
    bool listened;
  };
  const Case cases[] = {
      {"caches clean", [](Rig& r) { (void)r.t->GetChild(0)->localToWorldMatrix(); }, false},
      {"caches dirty", [](Rig& r) { r.t->SetLocalScale({1, 2, 1}); }, false},
      {"own look-at pending", [](Rig& r) { r.t->LookAtWhenRead({5, 1, 5}); }, false},
      {"parent's look-at pending", [](Rig& r) { r.parent->LookAtWhenRead({-3, 2, 4}); }, false},
      {"child moved, its turn and the position clean",
       [](Rig& r) {
         (void)r.t->position();
         (void)r.t->GetChild(0)->rotation();
         // Dirties the child's position but not its turn, so the change meets a child that is half
         // clean.
         r.t->GetChild(0)->SetLocalPosition({0, 1, 0});
       },
       false},
      {"listened to", [](Rig& r) { (void)r.t->rotation(); }, true},
  };
  const glm::vec3 p{0.7f, -1.25f, 3.1f};
  const glm::quat q = glm::normalize(glm::quat(0.9f, 0.1f, -0.35f, 0.2f));
  for (bool underParent : {true, false}) {
    for (const Case& k : cases) {
      SCOPED_TRACE(std::string(k.what) + (underParent ? ", under a parent" : ", at the root"));
      Rig rigs[2];
      Seen seen[2];
      for (int i = 0; i < 2; ++i) {
        auto* parent = GameObject::Create("parent");
        parent->transform().SetLocalPosition({1.5f, 0.25f, -2});
        parent->transform().SetLocalEulerAngles({7, 21, 3});
        parent->transform().SetLocalScale({1.1f, 0.9f, 1.3f});
        auto* t = GameObject::Create("t", underParent ? &parent->transform() : nullptr);
        t->transform().SetLocalPosition({-0.5f, 2, 1});
        t->transform().SetLocalEulerAngles({0, 40, 0});
        GameObject::Create("child", &t->transform())->transform().SetLocalPosition({0.3f, 0.1f, 0.7f});
        rigs[i] = {&parent->transform(), &t->transform()};
        // Runs before the listener is set, so the preparation is not recorded.
        k.before(rigs[i]);
        if (k.listened) {
          seen[i].t = rigs[i].t;
          rigs[i].t->SetListener(&seen[i]);
        }
      }
      // The plain pair is the reference; between the two calls t already has its new position and
      // still its old rotation.
      rigs[0].t->SetPosition(p);
      rigs[0].t->SetRotation(q);
      rigs[1].t->SetPositionAndRotation(p, q);
      ExpectSamePose(*rigs[0].t, *rigs[1].t);
      EXPECT_TRUE(SameBits(rigs[0].t->localPosition(), rigs[1].t->localPosition()));
      // Ends the test on a differing number of calls, since the loop below indexes both lists by
      // the first one's size.
      ASSERT_EQ(seen[0].rotations.size(), seen[1].rotations.size());
      for (std::size_t i = 0; i < seen[0].rotations.size(); ++i)
        EXPECT_TRUE(SameBits(seen[0].rotations[i], seen[1].rotations[i]));
    }
  }
}

// A parent remembers that its children are dirty, so that moving it again does not visit them:
// a child read since (its position alone, its turn alone, or a grandchild through it) must still
// see the next change, and give the bits of a rig whose caches are read clean after every change.
TEST(TransformCache, AChildReadSinceItsParentMovedSeesTheNextMove) {
  Runtime rt;
  struct Rig {
    Transform* parent;
    Transform* a;
    Transform* b;
    Transform* grandchild;
  };
  // The grandchild hangs under a only; b has no child, and in the lazy rig it is not read during
  // the rounds of changes.
  auto makeRig = [] {
    auto* parent = GameObject::Create("parent");
    auto* a = GameObject::Create("a", &parent->transform());
    auto* b = GameObject::Create("b", &parent->transform());
    auto* grandchild = GameObject::Create("grandchild", &a->transform());
    a->transform().SetLocalPosition({1, 0, 0.5f});
    a->transform().SetLocalEulerAngles({0, 30, 0});
    b->transform().SetLocalPosition({-1, 2, 0});
    grandchild->transform().SetLocalPosition({0, 0.25f, 3});
    return Rig{&parent->transform(), &a->transform(), &b->transform(), &grandchild->transform()};
  };
  auto readAll = [](const Rig& r) {
    for (const Transform* t : {r.parent, r.a, r.b, r.grandchild}) {
      (void)t->localToWorldMatrix();
      (void)t->rotation();
    }
  };
  // Serves two lists: a change is given the parent, a read is given a. The int is the round, which
  // makes the values of a change new each time.
  struct Step {
    const char* what;
    std::function<void(Transform&, int)> change;
  };
  const Step changes[] = {
      {"moved", [](Transform& t, int i) { t.SetPosition({0.5f * i, 1, -0.25f * i}); }},
      {"moved locally", [](Transform& t, int i) { t.SetLocalPosition({1, 0.5f * i, 2}); }},
      {"turned", [](Transform& t, int i) { t.SetRotation(EulerToQuat({0, 20.0f * i, 5})); }},
      {"scaled", [](Transform& t, int i) { t.SetLocalScale({1, 1.0f + 0.5f * i, 1}); }},
      {"moved and turned",
       [](Transform& t, int i) { t.SetPositionAndRotation({i, 0, 1}, EulerToQuat({0, 0, 9.0f * i})); }},
  };
  const Step reads[] = {
      {"nothing read", [](Transform&, int) {}},
      {"a's position read", [](Transform& a, int) { (void)a.position(); }},
      {"a's rotation read", [](Transform& a, int) { (void)a.rotation(); }},
      {"a's matrix read", [](Transform& a, int) { (void)a.localToWorldMatrix(); }},
      {"the grandchild's position read", [](Transform& a, int) { (void)a.GetChild(0)->position(); }},
  };
  for (const Step& change : changes) {
    for (const Step& read : reads) {
      SCOPED_TRACE(std::string(change.what) + ", " + read.what);
      Rig lazy = makeRig();
      Rig eager = makeRig();
      readAll(lazy);
      // Round 1 leaves the lazy children dirty and unread, so round 2 changes a parent that may
      // skip them. From round 2 on a read can clean part of a's branch, and the next round must
      // reach it again.
      for (int i = 1; i <= 4; ++i) {
        change.change(*lazy.parent, i);
        change.change(*eager.parent, i);
        // The eager rig starts every round clean, so no change can rely on a mark left by an
        // earlier one: its answers are the reference.
        readAll(eager);
        if (i == 2) (void)lazy.parent->position();  // the parent clean, its children not
        if (i >= 2) read.change(*lazy.a, i);
      }
      for (auto [want, got] : {std::pair{eager.a, lazy.a}, {eager.b, lazy.b}, {eager.grandchild, lazy.grandchild}}) {
        EXPECT_TRUE(SameBits(want->position(), got->position()));
        EXPECT_TRUE(SameBits(want->rotation(), got->rotation()));
        EXPECT_TRUE(SameBits(want->lossyScale(), got->lossyScale()));
        EXPECT_TRUE(SameBits(want->localToWorldMatrix(), got->localToWorldMatrix()));
      }
    }
  }
}
