// The frame order and lifecycle contract of src/engine/scene (Component.h, Runtime.h).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

// Shared by each Recorder and Sleeper: a hook call appends one "tag.Hook" line, so the order of
// lines is the order of calls across objects. The fixture's constructor clears it, so a test does
// not see lines left by the one before.
std::vector<std::string> journal;

class Recorder : public Component {
 public:
  explicit Recorder(std::string tag) : tag_(std::move(tag)) {}
  std::function<void(Recorder&)> onAwake, onEnable, onStart, onUpdate, onDisable;

  void Awake() override { Note("Awake", onAwake); }
  void OnEnable() override { Note("OnEnable", onEnable); }
  void Start() override { Note("Start", onStart); }
  void FixedUpdate() override { Note("FixedUpdate", nullptr); }
  void Update() override { Note("Update", onUpdate); }
  void LateUpdate() override { Note("LateUpdate", nullptr); }
  void OnDisable() override { Note("OnDisable", onDisable); }
  void OnDestroy() override { Note("OnDestroy", nullptr); }

 private:
  // The line is written before the callback runs, so hooks that the callback sets off land after
  // the one that caused them: "x.OnEnable" comes before the "x.OnDisable" it provokes.
  void Note(const char* hook, const std::function<void(Recorder&)>& extra) {
    journal.push_back(tag_ + "." + hook);
    if (extra) extra(*this);
  }
  std::string tag_;
};

// Declares only Update; must never be called for the other hooks.
class OnlyUpdate : public Component {
 public:
  int updates = 0;
  void Update() override { ++updates; }
};

// GameObject::Create takes no runtime, so the fixture keeps one alive for the whole test; as a
// member it is built before the constructor body clears the journal.
class SceneTest : public ::testing::Test {
 protected:
  SceneTest() { journal.clear(); }
  // At the default 0.02 s a frame holds one fixed step, so the first frame of a fresh runtime
  // journals a single FixedUpdate per recorder.
  void Frame(double dt = 0.02) { runtime.Step(dt); }
  std::vector<std::string> Take() { return std::exchange(journal, {}); }
  Runtime runtime;
};

using Lines = std::vector<std::string>;

}  // namespace

TEST_F(SceneTest, OneFrameRunsTheHooksInOrder) {
  auto* go = GameObject::Create("a");
  auto* rec = go->AddComponent<Recorder>("a");
  EXPECT_EQ(Take(), (Lines{"a.Awake", "a.OnEnable"}));
  Frame(0.02);
  EXPECT_EQ(Take(), (Lines{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
  GameObject::Destroy(go);
  EXPECT_TRUE(Take().empty()) << "destruction waits for the end of the frame";
  // Taken after Destroy but before the frame ends: the component still exists here, and the
  // reference must expire once the frame has removed it.
  WeakRef<Recorder> ref(rec);
  // Zero time brings no fixed step, and an object marked for destruction gets no Update either, so
  // only the two closing hooks appear.
  Frame(0.0);
  EXPECT_EQ(Take(), (Lines{"a.OnDisable", "a.OnDestroy"}));
  EXPECT_FALSE(ref);
}

TEST_F(SceneTest, FixedStepsCatchUpFromScaledTime) {
  auto* go = GameObject::Create("a");
  go->AddComponent<Recorder>("a");
  Take();
  // Sixty frames of 1/60 s make one second; at 0.02 s a step that is 50 FixedUpdate calls against
  // 60 Update calls.
  for (int i = 0; i < 60; ++i) Frame(1.0 / 60);
  auto lines = Take();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "a.FixedUpdate"), 50);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "a.Update"), 60);
  Time::SetTimeScale(0);
  Frame(1.0);
  lines = Take();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "a.FixedUpdate"), 0);
  EXPECT_EQ(Time::deltaTime(), 0.0f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f);
}

TEST_F(SceneTest, InactiveObjectsAwakeOnFirstActivation) {
  auto* parent = GameObject::Create("p");
  // The parent goes inactive before the child exists, so the recorder is added to an object that
  // has never been active and its Awake is held back.
  parent->SetActive(false);
  auto* child = GameObject::Create("c", &parent->transform());
  child->AddComponent<Recorder>("c");
  EXPECT_FALSE(child->activeInHierarchy());
  Frame();
  EXPECT_TRUE(Take().empty());
  parent->SetActive(true);
  EXPECT_EQ(Take(), (Lines{"c.Awake", "c.OnEnable"}));
  parent->SetActive(false);
  parent->SetActive(true);
  EXPECT_EQ(Take(), (Lines{"c.OnDisable", "c.OnEnable"}));
}

TEST_F(SceneTest, ObjectsCreatedDuringUpdateStartNextFrame) {
  auto* go = GameObject::Create("a");
  auto* rec = go->AddComponent<Recorder>("a");
  bool spawned = false;
  rec->onUpdate = [&](Recorder&) {
    // Without this guard each later Update of a would create another b.
    if (spawned) return;
    spawned = true;
    GameObject::Create("b")->AddComponent<Recorder>("b");
  };
  Take();
  Frame();
  // b awakes in the middle of a's Update, yet gets no LateUpdate in this frame: its Start has to
  // come first, at the head of the next one.
  EXPECT_EQ(Take(), (Lines{"a.Start", "a.FixedUpdate", "a.Update", "b.Awake", "b.OnEnable", "a.LateUpdate"}));
  Frame();
  auto lines = Take();
  EXPECT_EQ(lines.front(), "b.Start");
}

TEST_F(SceneTest, StartRunsAfterEveryAwakeOfTheObjectsCreatedTogether) {
  auto* a = GameObject::Create("a");
  a->SetActive(false);
  a->AddComponent<Recorder>("a1");
  a->AddComponent<Recorder>("a2");
  a->SetActive(true);
  Frame();
  auto lines = Take();
  // Each component gets Awake and OnEnable as a pair before the next one awakes; only Start waits
  // for all. The journal goes on with the frame's update hooks, hence the cut at six lines.
  EXPECT_EQ((Lines(lines.begin(), lines.begin() + 6)),
            (Lines{"a1.Awake", "a1.OnEnable", "a2.Awake", "a2.OnEnable", "a1.Start", "a2.Start"}));
}

TEST_F(SceneTest, DestroyedInsideItsOwnUpdateGetsNoFurtherHooks) {
  auto* go = GameObject::Create("a");
  auto* rec = go->AddComponent<Recorder>("a");
  // b stands behind a in the same walks and shows that a's destruction neither skips nor repeats a
  // neighbour.
  auto* other = GameObject::Create("b")->AddComponent<Recorder>("b");
  rec->onUpdate = [](Recorder& self) {
    GameObject::Destroy(&self.gameObject());
    GameObject::Destroy(&self.gameObject());  // twice is harmless
  };
  (void)other;
  Take();
  Frame();
  // FixedUpdate comes before Update, so a still has it; a.LateUpdate is missing, and the closing
  // hooks run once despite the two Destroy calls.
  EXPECT_EQ(Take(), (Lines{"a.Start", "b.Start", "a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.Update",
                           "b.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
  EXPECT_EQ(runtime.scene().Find("a"), nullptr);
}

TEST_F(SceneTest, DestroyingAParentDestroysItsChildren) {
  auto* p = GameObject::Create("p");
  p->AddComponent<Recorder>("p");
  auto* c = GameObject::Create("c", &p->transform());
  c->AddComponent<Recorder>("c");
  WeakRef<GameObject> childRef(c);
  Take();
  GameObject::Destroy(p);
  Frame(0);
  // The whole subtree is disabled, parent first, before the first OnDestroy runs.
  EXPECT_EQ(Take(), (Lines{"p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}));
  EXPECT_FALSE(childRef);
  EXPECT_EQ(runtime.scene().objectCount(), 0u);
}

TEST_F(SceneTest, HooksMayFlipActivityReentrantly) {
  auto* go = GameObject::Create("a");
  go->SetActive(false);
  auto* first = go->AddComponent<Recorder>("x");
  go->AddComponent<Recorder>("y");
  // x deactivates its own object from OnEnable: y must not be enabled, and x is disabled.
  first->onEnable = [](Recorder& self) { self.gameObject().SetActive(false); };
  go->SetActive(true);
  // y does not even awake, because the object is inactive again by the time its turn comes.
  EXPECT_EQ(Take(), (Lines{"x.Awake", "x.OnEnable", "x.OnDisable"}));
  EXPECT_FALSE(go->activeInHierarchy());
  first->onEnable = nullptr;
  go->SetActive(true);
  EXPECT_EQ(Take(), (Lines{"x.OnEnable", "y.Awake", "y.OnEnable"}));
}

TEST_F(SceneTest, DisabledComponentAwakesButIsNotEnabled) {
  auto* go = GameObject::Create("a");
  go->SetActive(false);
  auto* rec = go->AddComponent<Recorder>("a");
  rec->SetEnabled(false);
  go->SetActive(true);
  EXPECT_EQ(Take(), (Lines{"a.Awake"}));
  Frame();
  EXPECT_TRUE(Take().empty());
  rec->SetEnabled(true);
  Frame();
  EXPECT_EQ(Take(), (Lines{"a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(SceneTest, OnlyDeclaredHooksAreDispatched) {
  auto* go = GameObject::Create("a");
  auto* only = go->AddComponent<OnlyUpdate>();
  Frame();
  Frame();
  EXPECT_EQ(only->updates, 2);
  // Not a count: OnlyUpdate declares one hook and gives 2, Recorder overrides eight and gives 7.
  // The values fit a bit mask, with one bit set in 2 and three in 7.
  EXPECT_EQ(DeclaredHooks<OnlyUpdate>(), 2u);
  EXPECT_EQ(DeclaredHooks<Recorder>(), 7u);
}

TEST_F(SceneTest, ComponentDestroyLeavesTheObject) {
  auto* go = GameObject::Create("a");
  auto* rec = go->AddComponent<Recorder>("a");
  Take();
  GameObject::Destroy(rec);
  EXPECT_EQ(go->GetComponent<Recorder>(), nullptr) << "a component being destroyed is not found";
  Frame();
  EXPECT_EQ(Take(), (Lines{"a.OnDisable", "a.OnDestroy"}));
  EXPECT_TRUE(go->components().empty());
  EXPECT_NE(runtime.scene().Find("a"), nullptr);
}

namespace {

// Update and LateUpdate only, so a frame's journal is short.
class Sleeper : public Component {
 public:
  explicit Sleeper(std::string tag, bool asleep = false) : tag_(std::move(tag)) {
    if (asleep) SleepHook(FrameHookId::Update);  // before it is on an object
  }
  std::function<void()> onUpdate;
  void Update() override {
    journal.push_back(tag_ + ".Update");
    if (onUpdate) onUpdate();
  }
  void LateUpdate() override { journal.push_back(tag_ + ".LateUpdate"); }

 private:
  std::string tag_;
};

}  // namespace

// A sleeping hook is passed over, keeps its place among the others, and sleeps through
// disabling, compaction of the list and its own Start until woken.
TEST_F(SceneTest, ASleepingHookKeepsItsPlaceUntilWoken) {
  Sleeper* s[4];
  // The objects share a name and are told apart by tag, i = 2 giving "c"; they join the walk in
  // the order a, b, c, d.
  for (int i = 0; i < 4; ++i) s[i] = GameObject::Create("s")->AddComponent<Sleeper>(std::string(1, char('a' + i)));
  s[3]->SleepHook(FrameHookId::Update);  // before its Start
  Frame();
  EXPECT_EQ(Take(), (Lines{"a.Update", "b.Update", "c.Update", "a.LateUpdate", "b.LateUpdate", "c.LateUpdate",
                           "d.LateUpdate"}));

  s[2]->SleepHook(FrameHookId::Update);
  s[3]->WakeHook(FrameHookId::Update);
  s[1]->SleepHook(FrameHookId::LateUpdate);
  EXPECT_TRUE(s[2]->IsHookAsleep(FrameHookId::Update));
  EXPECT_FALSE(s[2]->IsHookAsleep(FrameHookId::LateUpdate));
  Frame();
  EXPECT_EQ(Take(), (Lines{"a.Update", "b.Update", "d.Update", "a.LateUpdate", "c.LateUpdate", "d.LateUpdate"}));

  // Woken or put to sleep during the walk: an entry still ahead sees it in that walk.
  s[0]->onUpdate = [&] {
    // a comes first in the walk, so both c and d are still ahead: c is called in this frame and d
    // is passed over.
    s[2]->WakeHook(FrameHookId::Update);
    s[3]->SleepHook(FrameHookId::Update);
  };
  s[2]->onUpdate = [&] { s[0]->SleepHook(FrameHookId::Update); };  // a has had its call
  s[1]->WakeHook(FrameHookId::LateUpdate);
  Frame();
  EXPECT_EQ(Take(), (Lines{"a.Update", "b.Update", "c.Update", "a.LateUpdate", "b.LateUpdate", "c.LateUpdate",
                           "d.LateUpdate"}));

  // a leaves its place (the list closes up), d sleeps through being disabled and enabled.
  s[2]->onUpdate = nullptr;
  // c's callback has just been cleared because it touches a, which no longer exists after the next
  // frame.
  GameObject::Destroy(s[0]);
  s[3]->SetEnabled(false);
  s[3]->SetEnabled(true);
  Frame();
  EXPECT_EQ(Take(), (Lines{"b.Update", "c.Update", "b.LateUpdate", "c.LateUpdate", "d.LateUpdate"}));
  s[3]->WakeHook(FrameHookId::Update);
  s[1]->SleepHook(FrameHookId::Update);
  // With a gone the entries have closed up, and waking d and putting b to sleep must still hit the
  // right ones.
  Frame();
  EXPECT_EQ(Take(), (Lines{"c.Update", "d.Update", "b.LateUpdate", "c.LateUpdate", "d.LateUpdate"}));
}

TEST_F(SceneTest, AHookPutToSleepBeforeItsComponentIsOnAnObjectSleeps) {
  auto* s = GameObject::Create("s")->AddComponent<Sleeper>("s", true);
  Frame();
  EXPECT_EQ(Take(), (Lines{"s.LateUpdate"}));
  s->WakeHook(FrameHookId::Update);
  s->WakeHook(FrameHookId::Update);  // waking an awake hook changes nothing
  Frame();
  // A second wake that added another entry would show here as a second s.Update.
  EXPECT_EQ(Take(), (Lines{"s.Update", "s.LateUpdate"}));
}
