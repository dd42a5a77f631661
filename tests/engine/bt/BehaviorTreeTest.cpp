// Behaviour trees: every composite and decorator as a table of small trees, conditional
// aborts, shared variables bound by name, late updates, re-entrant calls from tasks, tree
// files, and the errors of bad files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/bt/BehaviorTree.h"
#include "engine/bt/BehaviorTreeLibrary.h"
#include "engine/bt/TaskFields.h"
#include "engine/bt/TaskRegistry.h"
#include "engine/log/Log.h"
#include "engine/res/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

using namespace engine;
using bt::TaskStatus;

namespace {

// Small trees are built from JSON around the test tasks defined here, stepped frame by frame, and
// judged by a text trace, by task status or by logged messages. TestScript and TestRestartOwnTree
// write to the global trace through Note, and Frames adds a bar after each step, so a trace shows
// which starts and ends fell into which frame. The fixture holds the runtime, one game object with
// its BehaviorTree, and the errors and warnings caught from the log. Setting a new tree aborts the
// running one, which writes to the trace too, so a test that reuses the runner either clears the
// trace after building or expects that abort in it.
std::string g_trace;  // what the test tasks did, frame by frame

// Entries within a frame are parted by a space, but none follows a bar: "a+", a frame end, "aS"
// and "b+" come out as "a+|aS b+".
void Note(const std::string& s) { g_trace += (g_trace.empty() || g_trace.back() == '|' ? "" : " ") + s; }

// The status value is the index into the letters, so this depends on the order of TaskStatus: 1
// gives F and 2 gives S.
char Letter(TaskStatus s) { return "IFSR"[static_cast<int>(s)]; }

// Answers the letters of `steps` (R, S, F) one per update, across activations; the last
// letter repeats. Notes "name+" on start and "name" + result letter on end (I: aborted).
class TestScript : public bt::Action {
 public:
  std::string steps = "S";
  void ReadFields(bt::TaskFields& f) override { f.Field("steps", steps); }
  void OnStart() override { Note(name() + "+"); }
  TaskStatus OnUpdate() override {
    // next_ is not reset on start, so a script goes on where the last activation left it: "SF"
    // answers S, then F, then F for good. The minimum keeps the index on the last letter.
    char c = steps[std::min<std::size_t>(next_++, steps.size() - 1)];
    return c == 'R' ? TaskStatus::Running : c == 'F' ? TaskStatus::Failure : TaskStatus::Success;
  }
  // When the task is aborted its status reads as inactive here, which is what turns the letter
  // into I.
  void OnEnd() override { Note(name() + Letter(status())); }

 private:
  std::size_t next_ = 0;
};
// Trees name their tasks by "type", and a name that is not registered fails the build as an
// unknown task type.
SW_REGISTER_TASK(TestScript);

// Success while its shared bool is true.
class TestFlag : public bt::Conditional {
 public:
  bt::SharedBool value;
  void ReadFields(bt::TaskFields& f) override { f.Field("value", value); }
  // The variable is read anew on each check and nothing is noted, so a condition that is checked
  // again leaves no mark in a trace.
  TaskStatus OnUpdate() override { return value.Value() ? TaskStatus::Success : TaskStatus::Failure; }
};
SW_REGISTER_TASK(TestFlag);

// Adds `by` to its shared int and succeeds.
class TestAdd : public bt::Action {
 public:
  bt::SharedInt target;
  int by = 1;
  void ReadFields(bt::TaskFields& f) override {
    f.Field("target", target);
    f.Field("by", by);
  }
  TaskStatus OnUpdate() override {
    // With a target bound by name this writes the tree's variable, and the next task bound to it
    // reads the new sum. With a literal target only the task's own value changes.
    target = target.Value() + by;
    return TaskStatus::Success;
  }
};
SW_REGISTER_TASK(TestAdd);

// Runs until its late update has been called `lates` times; counts its awakenings.
class TestLate : public bt::Action {
 public:
  int lates = 1;
  int seen = 0;
  // Shared by all instances and kept between tests, so a test that looks at it has to zero it
  // first.
  static inline int awakes = 0;
  void ReadFields(bt::TaskFields& f) override { f.Field("lates", lates); }
  void OnAwake() override { ++awakes; }
  // Starting over from zero means an aborted task gets no credit for late updates it had before.
  void OnStart() override { seen = 0; }
  // The check comes before the late update of the same frame. With lates at 2 the task is Running
  // in frames 1 and 2 and succeeds in frame 3.
  TaskStatus OnUpdate() override { return seen >= lates ? TaskStatus::Success : TaskStatus::Running; }
  void OnLateUpdate() override { ++seen; }
};
SW_REGISTER_TASK(TestLate);

// Restarts its own tree from inside its update, the first time only.
class TestRestartOwnTree : public bt::Action {
 public:
  static inline int runs = 0;
  TaskStatus OnUpdate() override {
    // The counter goes up on each update but only the first one asks for a restart; otherwise the
    // tree would restart in every frame and never stay Running. Being static, it has to be zeroed
    // by the test.
    if (runs++ == 0) Owner().Restart();
    return TaskStatus::Running;
  }
  void OnEnd() override { Note("restart-end"); }
};
SW_REGISTER_TASK(TestRestartOwnTree);

enum class Colour { Red = 0, Green = 1 };
// Names must match exactly, case included. An empty result surfaces as the build error "no member
// named".
std::optional<Colour> ParseColour(std::string_view s) {
  if (s == "Red") return Colour::Red;
  if (s == "Green") return Colour::Green;
  return std::nullopt;
}

// Every kind of setting.
class TestSettings : public bt::Action {
 public:
  Colour colour = Colour::Red;
  glm::vec3 offset{0.0f};
  std::vector<std::string> keys;
  bt::SharedGameObject target;
  bt::SharedString text;
  void ReadFields(bt::TaskFields& f) override {
    // An enum setting passes its own parser along; the other settings here need only a name and a
    // place to store the value.
    f.Field("colour", colour, ParseColour);
    f.Field("offset", offset);
    f.Field("keys", keys);
    f.Field("target", target);
    f.Field("text", text);
  }
};
SW_REGISTER_TASK(TestSettings);

class BehaviorTreeTest : public ::testing::Test {
 protected:
  BehaviorTreeTest() {
    // The trace is global and would otherwise still hold the entries of the test before.
    g_trace.clear();
    // The callback writes into this fixture's vectors. Other levels are dropped, so tests can
    // count errors and warnings exactly.
    sink = Log::AddSink([this](LogLevel level, std::string_view text) {
      if (level == LogLevel::Error) errors.emplace_back(text);
      if (level == LogLevel::Warning) warnings.emplace_back(text);
    });
    owner = GameObject::Create("npc");
    runner = owner->AddComponent<BehaviorTree>();
  }

  // Builds the tree from text, failing the test on errors.
  void Use(const std::string& text) {
    auto tree = bt::BehaviorTreeLibrary::Get().BuildFromText(text, "BehaviorTrees/test.json", *runner);
    // A failed assertion leaves only this helper, not the calling test, and the runner then keeps
    // the tree it had.
    ASSERT_NE(tree, nullptr) << (errors.empty() ? "" : errors.back());
    // The runner takes ownership of the tree. A tree still running is aborted, and its tasks write
    // their ends to the trace.
    runner->SetTree(std::move(tree));
  }
  // A tree around one root node.
  void UseRoot(const std::string& root) { Use(R"({ "root": )" + root + "}"); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      // Every frame lasts 0.1 s, which the Wait case relies on. The bar comes after the whole
      // step, late updates included.
      rt.Step(0.1);
      g_trace += "|";
    }
  }

  // Declared first, so the runtime exists before the constructor body creates objects and is
  // destroyed after the other members.
  Runtime rt;
  GameObject* owner = nullptr;
  BehaviorTree* runner = nullptr;
  std::vector<std::string> errors, warnings;
  // Declared after the vectors that the callback fills, so the handle is destroyed before they
  // are.
  Log::SinkHandle sink;
};

}  // namespace

TEST_F(BehaviorTreeTest, CompositesAndDecorators) {
  struct Case {
    const char* root;
    int frames;
    TaskStatus result;
    const char* trace;
  };
  // Builds the JSON of one scripted leaf; the name is what shows up in the trace.
  auto S = [](const char* n, const char* steps) {
    return std::string(R"({"type": "TestScript", "name": ")") + n + R"(", "steps": ")" + steps + R"("})";
  };
  auto Comp = [](const char* type, std::vector<std::string> kids) {
    std::string s = std::string(R"({"type": ")") + type + R"(", "children": [)";
    for (std::size_t i = 0; i < kids.size(); ++i) s += (i ? ", " : "") + kids[i];
    return s + "]}";
  };
  // The first argument brings its own quotes so that more fields can follow the type, as in
  // "Repeater", "count": 3.
  auto Deco = [](const char* typeAndFields, const std::string& kid) {
    return std::string(R"({"type": )") + typeAndFields + R"(, "child": )" + kid + "}";
  };
  // A Sequence or Selector moves on to its next child within the same frame, while a Repeater
  // waits for the next frame. A Parallel of a with "RRS" and b with "RF" gives "a+ b+|bF aI|":
  // both start in frame 1, then b fails in frame 2 and the still running a is aborted in that
  // frame. A Repeater with count 3 over "SF" runs S, F, F and ends with the last result, Failure;
  // endOnFailure stops it after the first F.
  const std::vector<std::pair<std::string, Case>> cases = {
      {Comp("Sequence", {S("a", "S"), S("b", "S")}), {"", 1, TaskStatus::Success, "a+ aS b+ bS|"}},
      {Comp("Sequence", {S("a", "F"), S("b", "S")}), {"", 1, TaskStatus::Failure, "a+ aF|"}},
      {Comp("Sequence", {S("a", "RS"), S("b", "S")}), {"", 2, TaskStatus::Success, "a+|aS b+ bS|"}},
      {Comp("Selector", {S("a", "F"), S("b", "S"), S("c", "S")}), {"", 1, TaskStatus::Success, "a+ aF b+ bS|"}},
      {Comp("Selector", {S("a", "F"), S("b", "RF")}), {"", 2, TaskStatus::Failure, "a+ aF b+|bF|"}},
      {Comp("Parallel", {S("a", "RRS"), S("b", "S")}), {"", 3, TaskStatus::Success, "a+ b+ bS||aS|"}},
      {Comp("Parallel", {S("a", "RRS"), S("b", "RF")}), {"", 2, TaskStatus::Failure, "a+ b+|bF aI|"}},
      {Deco(R"("Inverter")", S("a", "S")), {"", 1, TaskStatus::Failure, "a+ aS|"}},
      {Deco(R"("Inverter")", S("a", "RF")), {"", 2, TaskStatus::Success, "a+|aF|"}},
      // A child that finished runs again in the next frame.
      {Deco(R"("Repeater", "count": 3)", S("a", "S")), {"", 3, TaskStatus::Success, "a+ aS|a+ aS|a+ aS|"}},
      {Deco(R"("Repeater", "count": 3)", S("a", "SF")), {"", 3, TaskStatus::Failure, "a+ aS|a+ aF|a+ aF|"}},
      {Deco(R"("Repeater", "count": 3, "endOnFailure": true)", S("a", "SF")),
       {"", 2, TaskStatus::Failure, "a+ aS|a+ aF|"}},
      {Deco(R"("Repeater", "repeatForever": true)", S("a", "S")), {"", 4, TaskStatus::Running, "a+ aS|a+ aS|a+ aS|a+ aS|"}},
      {Deco(R"("UntilSuccess")", S("a", "FFS")), {"", 3, TaskStatus::Success, "a+ aF|a+ aF|a+ aS|"}},
      {Deco(R"("UntilFailure")", S("a", "SRF")), {"", 3, TaskStatus::Failure, "a+ aS|a+|aF|"}},
      // 0.25 s from the frame it starts in: the fourth frame of 0.1 s.
      {Comp("Sequence", {R"({"type": "Wait", "waitTime": 0.25})", S("a", "S")}),
       {"", 4, TaskStatus::Success, "|||a+ aS|"}},
  };
  // One runner serves all cases, each replacing the tree of the case before.
  for (const auto& [root, c] : cases) {
    UseRoot(root);
    g_trace.clear();  // the tree before was aborted into it
    Frames(c.frames);
    EXPECT_EQ(g_trace, c.trace) << root;
    EXPECT_EQ(runner->executionStatus(), c.result) << root;
    // A tree that has completed must report that it no longer runs, while its last result stays
    // readable.
    EXPECT_EQ(runner->isRunning(), c.result == TaskStatus::Running) << root;
  }
  EXPECT_TRUE(errors.empty());
}

TEST_F(BehaviorTreeTest, RootRestartsWhenCompleteOnlyIfAsked) {
  Use(R"({ "restartWhenComplete": true, "root": {"type": "TestScript", "name": "a"} })");
  Frames(3);
  // The script succeeds at once, yet the root starts again only in the next frame, so each frame
  // holds exactly one start and one end.
  EXPECT_EQ(g_trace, "a+ aS|a+ aS|a+ aS|");
  EXPECT_TRUE(runner->isRunning());
}

TEST_F(BehaviorTreeTest, ConditionalAborts) {
  // The flag starts false and turns true before frame 3 (or true, turning false).
  struct Case {
    const char* what;
    const char* root;
    // Value of the flag for the first two frames; the third frame runs with its opposite.
    bool start;
    const char* trace;
    TaskStatus after;
  };
  // Reading the first trace, "b+||bI a+|": the false flag fails the sequence silently, so b starts
  // in frame 1 and goes on through frame 2. Once the flag is true, frame 3 aborts b before a
  // starts. In the self case a is aborted and nothing replaces it, so the tree ends with Failure.
  const Case cases[] = {
      {"lower priority: a higher branch whose condition turns true aborts the running one",
       R"({"type": "Selector", "children": [
            {"type": "Sequence", "abort": "LowerPriority", "children": [
               {"type": "TestFlag", "value": {"var": "flag"}}, {"type": "TestScript", "name": "a", "steps": "R"}]},
            {"type": "TestScript", "name": "b", "steps": "R"}]})",
       false, "b+||bI a+|", TaskStatus::Running},
      {"no abort: the running branch goes on",
       R"({"type": "Selector", "children": [
            {"type": "Sequence", "children": [
               {"type": "TestFlag", "value": {"var": "flag"}}, {"type": "TestScript", "name": "a", "steps": "R"}]},
            {"type": "TestScript", "name": "b", "steps": "R"}]})",
       false, "b+|||", TaskStatus::Running},
      {"self: the sequence's own condition turning false aborts its running child",
       R"({"type": "Sequence", "abort": "Self", "children": [
            {"type": "TestFlag", "value": {"var": "flag"}}, {"type": "TestScript", "name": "a", "steps": "R"}]})",
       true, "a+||aI|", TaskStatus::Failure},
      {"self does not reach lower priority branches",
       R"({"type": "Selector", "children": [
            {"type": "Sequence", "abort": "Self", "children": [
               {"type": "TestFlag", "value": {"var": "flag"}}, {"type": "TestScript", "name": "a", "steps": "R"}]},
            {"type": "TestScript", "name": "b", "steps": "R"}]})",
       false, "b+|||", TaskStatus::Running},
      {"both: lower priority side",
       R"({"type": "Selector", "children": [
            {"type": "Sequence", "abort": "Both", "children": [
               {"type": "TestFlag", "value": {"var": "flag"}}, {"type": "TestScript", "name": "a", "steps": "R"}]},
            {"type": "TestScript", "name": "b", "steps": "R"}]})",
       false, "b+||bI a+|", TaskStatus::Running},
  };
  for (const Case& c : cases) {
    Use(std::string(R"({ "variables": { "flag": { "type": "SharedBool", "value": )") + (c.start ? "true" : "false") +
        R"( } }, "root": )" + c.root + "}");
    // Removes the abort of the previous case's tree, which was written while this one was being
    // set.
    g_trace.clear();
    Frames(2);
    // Set between frames, so the abort can show up only in the next step. The assertion guards
    // against a flag that was never changed.
    ASSERT_TRUE(runner->SetVariableValue("flag", !c.start));
    Frames(1);
    EXPECT_EQ(g_trace, c.trace) << c.what;
    EXPECT_EQ(runner->executionStatus(), c.after) << c.what;
  }
  EXPECT_TRUE(errors.empty());
}

TEST_F(BehaviorTreeTest, VariablesAreSharedByNameAndOwnValuesAreNot) {
  // Each frame makes one pass of the sequence, adding 1 and 100 to n. The third task counts up
  // from its own 5 and must leave n alone, so two frames give 10 + 202 = 212.
  Use(R"({ "variables": { "n": { "type": "SharedInt", "value": 10 } },
           "root": { "type": "Repeater", "repeatForever": true, "child": { "type": "Sequence", "children": [
             { "type": "TestAdd", "target": { "var": "n" }, "by": 1 },
             { "type": "TestAdd", "target": { "var": "n" }, "by": 100 },
             { "type": "TestAdd", "target": 5, "by": 1000 } ] } } })");
  Frames(2);
  ASSERT_NE(runner->GetVariableValue<int>("n"), nullptr);
  EXPECT_EQ(*runner->GetVariableValue<int>("n"), 10 + 2 * 101);
  // Asking with the wrong type answers null and logs nothing, as the count of two errors further
  // down confirms.
  EXPECT_EQ(runner->GetVariableValue<float>("n"), nullptr);  // another type

  ASSERT_TRUE(runner->SetVariableValue("n", 0));  // the tasks see what the game sets
  Frames(1);
  // The pass starts from the 0 set outside the tree, so the tasks hold no copy of the old 212.
  EXPECT_EQ(*runner->GetVariableValue<int>("n"), 101);

  // A refused write returns false and logs one error, both for a wrong type and for an unknown
  // name.
  EXPECT_FALSE(runner->SetVariableValue("n", std::string("x")));
  EXPECT_FALSE(runner->SetVariableValue("missing", 1));
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("variable \"n\" is a SharedInt, not a SharedString"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("no variable \"missing\""), std::string::npos) << errors[1];
}

TEST_F(BehaviorTreeTest, SettingsAndObjectPathsResolveWhenTheTreeStarts) {
  // Made a child of the owner, so the plain path "Marker" finds it from there.
  GameObject* child = GameObject::Create("Marker", &owner->transform());
  Use(R"({ "variables": { "goal": { "type": "SharedGameObject", "value": "Marker" },
                          "lost": { "type": "SharedGameObject", "value": "/Nowhere" } },
           "root": { "type": "Sequence", "children": [
             { "type": "TestSettings", "name": "bound", "colour": "Green", "offset": [1, 2, 3],
               "keys": ["k1", "k2"], "target": { "var": "goal" }, "text": "hello" },
             { "type": "TestSettings", "name": "own", "colour": 1, "target": "Marker" } ] } })");
  // The casts are unchecked and rely on the JSON above: a Sequence at the root with two
  // TestSettings children in that order.
  auto& seq = static_cast<bt::ParentNode&>(runner->tree()->root());
  auto& bound = static_cast<TestSettings&>(seq.child(0));
  auto& own = static_cast<TestSettings&>(seq.child(1));
  EXPECT_EQ(bound.colour, Colour::Green);
  // An enum setting may be given as its number, too: 1 is Green.
  EXPECT_EQ(own.colour, Colour::Green);
  EXPECT_EQ(bound.offset, glm::vec3(1, 2, 3));
  EXPECT_EQ(bound.keys, (std::vector<std::string>{"k1", "k2"}));
  EXPECT_EQ(bound.text.Value(), "hello");
  EXPECT_FALSE(bound.text.IsShared());
  EXPECT_TRUE(bound.target.IsShared());
  EXPECT_EQ(bound.target.Get(), nullptr);  // paths wait for the start
  Frames(1);
  EXPECT_EQ(bound.target.Get(), child);
  // A path written straight into the field is resolved at the start as well, without a variable in
  // between.
  EXPECT_EQ(own.target.Get(), child);
  // A path that leads nowhere leaves the variable in place with an empty reference. It costs one
  // warning and does not keep the tree from running.
  EXPECT_EQ(runner->GetVariableValue<WeakRef<GameObject>>("lost")->Get(), nullptr);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("variable \"lost\""), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[0].find("/Nowhere"), std::string::npos) << warnings[0];
}

TEST_F(BehaviorTreeTest, LateUpdatesAwakeOnceAndDisabling) {
  // Static, so counts from other tests have to go before this tree awakes.
  TestLate::awakes = 0;
  UseRoot(R"({"type": "Sequence", "children": [
    {"type": "TestLate", "lates": 2}, {"type": "TestScript", "name": "a", "steps": "R"}]})");
  Frames(2);
  EXPECT_EQ(g_trace, "||");  // late updates after frames 1 and 2: done in frame 3
  Frames(1);
  EXPECT_EQ(g_trace, "||a+|");
  // Still one after three frames of updates; the checks below expect the same after the tree has
  // been stopped and started again.
  EXPECT_EQ(TestLate::awakes, 1);

  runner->SetEnabled(false);  // stops the tree: the running task ends
  // The abort is written inside SetEnabled, before any further frame, hence no bar after it.
  EXPECT_EQ(g_trace, "||a+|aI");
  EXPECT_FALSE(runner->isRunning());
  runner->SetEnabled(true);  // starts again from the root
  Frames(1);
  // The sequence is back at its first task, whose late count starts from zero again, so "a" does
  // not start in this frame.
  EXPECT_EQ(runner->executionStatus(), TaskStatus::Running);
  EXPECT_EQ(TestLate::awakes, 1);

  runner->Restart();
  // Outside a tick a restart acts at once: the status is Inactive until the next frame runs the
  // root, though the tree already counts as running.
  EXPECT_EQ(runner->executionStatus(), TaskStatus::Inactive);
  EXPECT_TRUE(runner->isRunning());
}

// The tree skips its late pass while no running task has a late update of its own, so every way
// such a task starts and stops running must be followed: in parallel, one after another, aborted
// and started again.
TEST_F(BehaviorTreeTest, LateUpdatesFollowTheTasksThatRun) {
  UseRoot(R"({"type": "Sequence", "children": [
    {"type": "Parallel", "children": [{"type": "TestLate", "lates": 2}, {"type": "TestLate", "lates": 3}]},
    {"type": "TestLate", "lates": 1}, {"type": "TestScript", "name": "a", "steps": "R"}]})");
  // This leaves both late tasks with a count of 1. If that survived the abort, the parallel would
  // end one frame early and "a" would start in the fifth frame, not the sixth.
  Frames(1);
  runner->SetEnabled(false);  // both late tasks are aborted and start over
  runner->SetEnabled(true);
  Frames(4);  // the parallel ends after three late passes, the single task after one more
  // Nothing but bars, since TestLate notes nothing and "a" has not started yet.
  EXPECT_EQ(g_trace, "|||||");
  Frames(1);
  EXPECT_EQ(g_trace, "|||||a+|");

  // After frames with no late task the pass sleeps; the task that starts then still gets its own.
  g_trace.clear();
  UseRoot(R"({"type": "Sequence", "children": [{"type": "TestScript", "name": "b", "steps": "RRS"},
    {"type": "TestLate", "lates": 1}, {"type": "TestScript", "name": "a", "steps": "R"}]})");
  // b runs for frames 1 to 3 with no late task about. TestLate starts in frame 3 right after b
  // succeeds and gets its late update in that same frame, so "a" can start in frame 4.
  Frames(4);
  EXPECT_EQ(g_trace, "aI b+||bS|a+|");  // the old tree's task aborted, then the new tree
}

TEST_F(BehaviorTreeTest, ARestartFromInsideTheTreeWaitsForTheTickToEnd) {
  // The counter decides which update asks for the restart, so it has to be zero before the tree
  // first runs.
  TestRestartOwnTree::runs = 0;
  UseRoot(R"({"type": "TestRestartOwnTree"})");
  Frames(1);
  EXPECT_EQ(g_trace, "restart-end|");  // aborted after its update returned
  // The restart has been carried out but the root has not run again yet; that happens in the next
  // frame.
  EXPECT_EQ(runner->executionStatus(), TaskStatus::Inactive);
  Frames(1);
  EXPECT_EQ(runner->executionStatus(), TaskStatus::Running);
  // The second run makes no request and stays Running, which shows that one request causes one
  // restart.
  EXPECT_EQ(TestRestartOwnTree::runs, 2);
}

TEST_F(BehaviorTreeTest, StartsAtStartUnlessToldToWait) {
  // Has to be set before the first frame, because that is when a tree would otherwise start by
  // itself.
  runner->startWhenEnabled = false;
  UseRoot(R"({"type": "TestScript", "name": "a", "steps": "R"})");
  Frames(1);
  EXPECT_EQ(runner->executionStatus(), TaskStatus::Inactive);
  runner->EnableBehavior();
  Frames(1);
  EXPECT_EQ(g_trace, "|a+|");
  runner->DisableBehavior();
  // Disabling ends the running task during the call itself, so its entry comes before any further
  // bar.
  EXPECT_EQ(g_trace, "|a+|aI");
}

TEST_F(BehaviorTreeTest, TreesFromFilesAndTheirErrors) {
  namespace fs = std::filesystem;
  // The process id keeps test processes that run at the same time out of each other's files.
  fs::path dir = fs::temp_directory_path() / ("sw_bt_" + std::to_string(::getpid()));
  fs::create_directories(dir / "BehaviorTrees");
  // The stream is a temporary, so the file is written out and closed at the end of the statement,
  // before anything loads it.
  std::ofstream(dir / "BehaviorTrees" / "Patrol.json")
      << R"({ "name": "巡逻", "root": { "type": "TestScript", "name": "a", "steps": "R" } })";
  std::ofstream(dir / "BehaviorTrees" / "Broken.json") << "{ \"root\": \n  { \"type\": } }";
  // Has to come before the first Load, as tree and prefab names are looked up below this folder.
  Resources::Get().SetRoot(dir);

  ASSERT_TRUE(runner->Load("Patrol"));
  EXPECT_EQ(runner->tree()->name(), "巡逻");
  // The short name becomes a path relative to the root, with folder and extension added.
  EXPECT_EQ(runner->tree()->file(), "BehaviorTrees/Patrol.json");
  Frames(1);
  EXPECT_EQ(g_trace, "a+|");

  // A failed load keeps the tree that runs.
  EXPECT_FALSE(runner->Load("Broken"));
  EXPECT_FALSE(runner->Load("Missing"));
  EXPECT_FALSE(runner->Load("../Patrol"));
  // Each refused load logs one error, in the order of the calls, so errors[0] belongs to Broken
  // and errors[1] to Missing.
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_NE(errors[0].find("BehaviorTrees/Broken.json:2:13: "), std::string::npos)
      << errors[0];
  EXPECT_NE(errors[1].find("Missing"), std::string::npos) << errors[1];
  EXPECT_TRUE(runner->isRunning());

  // From a template: the tree is loaded at Awake and starts at Start.
  fs::create_directories(dir / "Prefabs");
  std::ofstream(dir / "Prefabs" / "Guard.json")
      << R"({ "name": "Guard", "components": [ { "type": "BehaviorTree", "tree": "Patrol" } ] })";
  // The fixture's own runner still has its "a" running and will not start it again, so the "a+"
  // expected below can come only from the guard.
  g_trace.clear();
  GameObject* guard = Resources::Get().Instantiate("Guard");
  ASSERT_NE(guard, nullptr);
  // The tree is there before any frame has run.
  ASSERT_NE(guard->GetComponent<BehaviorTree>()->tree(), nullptr);
  Frames(1);
  EXPECT_EQ(g_trace, "a+|");
  // The names come in alphabetical order and include Broken, although that file does not parse.
  EXPECT_EQ(bt::BehaviorTreeLibrary::Get().Names(), (std::vector<std::string>{"Broken", "Patrol"}));
  fs::remove_all(dir);
}

TEST_F(BehaviorTreeTest, BadTreesFailWithOneErrorNamingFileAndNode) {
  struct Case {
    const char* text;
    const char* message;
  };
  // Each message is a part of the expected error. Node paths count children from 0, so
  // /root/children/1 is the second child, and a node's name is added in quotes after its type when
  // it has one.
  const Case cases[] = {
      {R"({"root": {"type": "Sequence", "children": [{"type": "TestScript"}, {"type": "Jump"}]}})",
       R"(test.json: node /root/children/1 (Jump): unknown task type "Jump")"},
      {R"({"root": {"type": "TestScript", "name": "w", "stpes": "R"}})",
       R"(node /root (TestScript "w"): unknown field "stpes")"},
      {R"({"root": {"type": "TestScript", "steps": 3}})", R"(node /root (TestScript): field "steps": expected a text)"},
      {R"({"root": {"type": "Inverter"}})", R"(node /root (Inverter): needs a "child")"},
      {R"({"root": {"type": "TestScript", "abort": "Self"}})", R"("abort" belongs to a Sequence or Selector)"},
      {R"({"root": {"type": "Sequence", "abort": "Sometimes"}})", R"("abort" is "None", "Self")"},
      {R"({"root": {"type": "TestFlag", "value": {"var": "nope"}}})",
       R"(node /root (TestFlag): field "value": the tree has no variable "nope")"},
      {R"({"variables": {"v": {"type": "SharedInt"}}, "root": {"type": "TestFlag", "value": {"var": "v"}}})",
       R"(field "value": variable "v" is a SharedInt; this field needs a SharedBool)"},
      {R"({"variables": {"v": {"type": "SharedThing"}}, "root": {"type": "TestScript"}})",
       R"(variable "v": unknown type "SharedThing")"},
      {R"({"variables": {"v": {"type": "SharedInt", "value": "many"}}, "root": {"type": "TestScript"}})",
       R"(variable "v": field "value": expected a whole number)"},
      {R"({"root": {"type": "TestSettings", "colour": "Blue"}})", R"(field "colour": no member named "Blue")"},
      {R"({"root": {"type": "TestScript", "steps": {"var": "x"}}})", R"(field "steps": is not a shared variable)"},
      {R"({"root": {"type": "TestScript", "children": []}})", R"(a task has no children)"},
      {R"([1, 2])", R"(test.json: a tree file is a JSON object)"},
      {R"({"rooot": {}})", R"(test.json: unknown key "rooot")"},
      {R"({"root": {"type": "Sequence", "children": [1]}})", R"(node /root/children/0: a node is an object)"},
  };
  for (const Case& c : cases) {
    // Cleared for each case so that the count below covers a single build.
    errors.clear();
    std::string error;
    // The error comes back through the last argument and also goes to the log, and both texts must
    // be equal.
    auto tree = bt::BehaviorTreeLibrary::Get().BuildFromText(c.text, "BehaviorTrees/test.json", *runner, &error);
    EXPECT_EQ(tree, nullptr) << c.text;
    // Exactly one: a bad node must not set off further errors in the nodes around it.
    ASSERT_EQ(errors.size(), 1u) << c.text;
    EXPECT_EQ(errors[0], error);
    EXPECT_NE(error.find(c.message), std::string::npos) << c.text << "\n" << error;
  }
}
