// Navigation: A* within a graph, graph masks choosing the graph, the path-following agent
// arriving in the expected frame and staying stopped, the batched fixed-step update and
// graphs described in templates.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/log/Log.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavGraph.h"
#include "engine/nav/Navigation.h"
#include "engine/nav/Seeker.h"
#include "engine/res/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"

using namespace engine;

namespace {

// 0 - 1 - 2
// |       |
// 3 - - - 4      5 (alone)
// The upper way 0-1-2-4 is 2+2+2 = 6 long, the lower way 0-3-4 is 2+4 = 6 + a bit.
NavGraph Sample() {
  NavGraph g(0, "sample");
  g.AddNode({0, 0, 0});   // 0
  g.AddNode({2, 0, 0});   // 1
  g.AddNode({4, 0, 0});   // 2
  g.AddNode({0, 0, 2.1f});  // 3
  g.AddNode({4, 0, 2});   // 4
  g.AddNode({9, 0, 9});   // 5
  g.Connect(0, 1);
  g.Connect(1, 2);
  g.Connect(2, 4);
  g.Connect(0, 3);
  g.Connect(3, 4);
  return g;
}

}  // namespace

TEST(NavGraphTest, AStarFindsTheShortestWayOrNone) {
  struct Case {
    const char* what;
    int start, goal;
    int blocked;  // a node made unwalkable, or -1
    std::vector<int> path;
  };
  const Case cases[] = {
      {"shorter of two ways", 0, 4, -1, {0, 1, 2, 4}},
      {"detour around a blocked node", 0, 4, 1, {0, 3, 4}},
      {"start is goal", 2, 2, -1, {2}},
      {"goal on an island", 0, 5, -1, {}},
      {"goal blocked", 0, 4, 4, {}},
      {"unknown node", 0, 17, -1, {}},
  };
  for (const Case& c : cases) {
    NavGraph g = Sample();
    if (c.blocked >= 0) g.SetWalkable(c.blocked, false);
    EXPECT_EQ(g.FindPath(c.start, c.goal), c.path) << c.what;
  }
}

TEST(NavGraphTest, ConnectWithinAndNearestNode) {
  NavGraph g(3, "near");
  g.AddNode({0, 0, 0});
  g.AddNode({1, 0, 0});
  g.AddNode({3, 0, 0});
  g.ConnectWithin(1.5f);
  EXPECT_EQ(g.links(0), std::vector<int>{1});
  EXPECT_TRUE(g.links(2).empty());
  g.Connect(1, 2);
  g.Connect(1, 2);  // no duplicate
  EXPECT_EQ(g.links(1), (std::vector<int>{0, 2}));
  float d = 0;
  EXPECT_EQ(g.NearestNode({2.9f, 0, 0}, &d), 2);
  EXPECT_NEAR(d, 0.1f, 1e-5);
  EXPECT_EQ(g.NearestNode({0.5f, 0, 0}), 0);  // a tie goes to the lower id
  g.SetWalkable(2, false);
  EXPECT_EQ(g.NearestNode({2.9f, 0, 0}), 1);
  // Answers are remembered per point: asking again, or after a change, answers afresh.
  g.SetWalkable(2, true);
  EXPECT_EQ(g.NearestNode({2.9f, 0, 0}, &d), 2);
  EXPECT_EQ(g.NearestNode({2.9f, 0, 0}, &d), 2);
  EXPECT_NEAR(d, 0.1f, 1e-5);
  EXPECT_EQ(g.AddNode({2.95f, 0, 0}), 3);
  EXPECT_EQ(g.NearestNode({2.9f, 0, 0}, &d), 3);
  EXPECT_NEAR(d, 0.05f, 1e-5);
}

TEST(NavGraphTest, NearestNodeAnswersWhatAScanOverEveryNodeAnswers) {
  // Two floors of a jittered lattice with ties (nodes on the same spot), gaps of unwalkable
  // nodes and a far-off node; asked from on the nodes, between them, above them and far outside.
  NavGraph g(1, "lattice");
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> jitter(-0.4f, 0.4f);
  for (int floor = 0; floor < 2; ++floor)
    for (int x = 0; x < 30; ++x)
      for (int z = 0; z < 20; ++z) g.AddNode({x * 1.5f + jitter(rng), floor * 6.0f, z * 1.5f + jitter(rng)});
  g.AddNode(g.position(17));
  g.AddNode({400, 0, -300});
  for (int i = 0; i < g.nodeCount(); i += 7) g.SetWalkable(i, false);
  auto scan = [&g](const glm::vec3& p) {
    int best = -1;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (int i = 0; i < g.nodeCount(); ++i) {
      const float d = glm::distance(g.position(i), p);
      if (g.walkable(i) && d < bestDistance) best = i, bestDistance = d;
    }
    return std::pair(best, bestDistance);
  };
  std::vector<glm::vec3> points = {{-1000, 0, 0}, {0, 1e6f, 0}, {390, 3, -290}, {-60, 0, 20}, {20, 6, 140},
                                   {22, 3, 15}, g.position(17)};
  std::uniform_real_distribution<float> inside(-5, 50), height(-2, 8);
  for (int i = 0; i < 2000; ++i) points.push_back({inside(rng), height(rng), inside(rng)});
  for (int i = 0; i + 1 < g.nodeCount(); i += 13) points.push_back((g.position(i) + g.position(i + 1)) * 0.5f);
  for (const glm::vec3& p : points) {
    float d = -1;
    const int node = g.NearestNode(p, &d);
    EXPECT_EQ(std::pair(node, d), scan(p)) << p.x << ", " << p.y << ", " << p.z;
  }
  // A new node, nearer than every other, is found at once.
  const int added = g.AddNode({22.01f, 3, 15});
  EXPECT_EQ(g.NearestNode({22, 3, 15}), added);
}

TEST(NavGraphTest, AKeptPathFollowsChangesOfTheGraph) {
  NavGraph g = Sample();
  EXPECT_EQ(g.FindPath(0, 4), (std::vector<int>{0, 1, 2, 4}));
  g.SetWalkable(1, false);
  EXPECT_EQ(g.FindPath(0, 4), (std::vector<int>{0, 3, 4}));
  g.SetWalkable(1, true);
  EXPECT_EQ(g.FindPath(0, 4), (std::vector<int>{0, 1, 2, 4}));
  g.Connect(0, 4);
  EXPECT_EQ(g.FindPath(0, 4), (std::vector<int>{0, 4}));
  EXPECT_TRUE(g.FindPath(0, 5).empty());
  const int bridge = g.AddNode({7, 0, 7});
  g.Connect(4, bridge);
  g.Connect(bridge, 5);
  EXPECT_EQ(g.FindPath(0, 5), (std::vector<int>{0, 4, bridge, 5}));
}

class NavigationTest : public ::testing::Test {
 protected:
  NavigationTest() {
    // Outdoor graph 8 along z = 0 and indoor graph 9 along z = 10; they do not join.
    NavGraph* out = nav().CreateGraph(8, "外围");
    out->AddNode({0, 0, 0});
    out->AddNode({10, 0, 0});
    out->Connect(0, 1);
    NavGraph* in = nav().CreateGraph(9, "室内");
    in->AddNode({0, 0, 10});
    in->AddNode({10, 0, 10});
    in->Connect(0, 1);
    sink = Log::AddSink([this](LogLevel level, std::string_view text) {
      if (level != LogLevel::Info) warnings.emplace_back(text);
    });
  }
  Navigation& nav() { return Navigation::Get(); }

  Runtime rt;
  std::vector<std::string> warnings;
  Log::SinkHandle sink;
};

TEST_F(NavigationTest, TheMaskChoosesTheGraph) {
  struct Case {
    const char* what;
    glm::vec3 from, to;
    int mask;
    int graph;  // -1: no path
  };
  const Case cases[] = {
      {"every graph: the nearest", {1, 0, 1}, {9, 0, 1}, kAllNavGraphs, 8},
      {"only the indoor graph, though the outdoor one is nearer", {1, 0, 1}, {9, 0, 1}, Navigation::MaskOf(9), 9},
      {"Navigation::MaskOf(-1) is every graph", {1, 0, 9}, {9, 0, 9}, Navigation::MaskOf(-1), 9},
      {"ends in another graph", {1, 0, 1}, {9, 0, 9}, kAllNavGraphs, -1},
      {"a mask with no graph", {1, 0, 1}, {9, 0, 1}, 1 << 3, -1},
  };
  for (const Case& c : cases) {
    NavPath p = nav().FindPath(c.from, c.to, c.mask);
    EXPECT_EQ(p.found, c.graph >= 0) << c.what;
    if (!p.found) continue;
    EXPECT_EQ(p.graph, c.graph) << c.what;
    ASSERT_EQ(p.points.size(), 4u) << c.what;
    EXPECT_EQ(p.points.front(), c.from) << c.what;
    EXPECT_EQ(p.points.back(), c.to) << c.what;
  }
  EXPECT_EQ(nav().CreateGraph(32), nullptr);
  EXPECT_EQ(warnings.size(), 1u);  // the bad index
}

TEST_F(NavigationTest, AgentArrivesInTheExpectedFrameAndStops) {
  // From the start through the graph's nodes: (0,0,1) -> (0,0,0) -> (10,0,0) -> (10,0,1)
  // is 1 + 10 + 1 = 12 units; at 2 units/s and 0.1 s frames that is 60 frames.
  auto* go = GameObject::Create("walker");
  go->transform().SetPosition({0, 0, 1});
  auto* agent = go->AddComponent<NavAgent>();
  go->AddComponent<Seeker>()->graphMask = Navigation::MaskOf(8);
  agent->maxSpeed = 2;
  agent->endReachedDistance = 0.01f;
  agent->rotationSpeed = 100000;
  agent->SetDestination({10, 0, 1});
  ASSERT_TRUE(agent->hasPath());
  EXPECT_NEAR(agent->remainingDistance(), 12, 1e-4);
  EXPECT_FALSE(agent->reachedDestination());

  int frames = 0;
  while (!agent->reachedDestination() && frames < 100) {
    rt.Step(0.1);
    ++frames;
    if (frames == 30) {
      EXPECT_NEAR(go->transform().position().x, 5, 1e-3);  // halfway along the long leg
      EXPECT_NEAR(go->transform().eulerAngles().y, 90, 1e-2);  // facing +x
    }
  }
  EXPECT_EQ(frames, 60);
  EXPECT_TRUE(agent->reachedEndOfPath());
  EXPECT_NEAR(glm::distance(go->transform().position(), glm::vec3(10, 0, 1)), 0, 1e-4);

  // Stopped, it stands; a new destination with isStopped set does not move it either.
  agent->SetStopped(true);
  agent->SetDestination({0, 0, 1});
  rt.Step(0.1);
  EXPECT_NEAR(go->transform().position().x, 10, 1e-4);
  EXPECT_FALSE(agent->reachedDestination());
  agent->SetStopped(false);
  rt.Step(0.1);
  EXPECT_LT(go->transform().position().z, 1);  // on its way back to the graph
  EXPECT_TRUE(warnings.empty());
}

namespace {
// Runs what the test gave it in its Update, once.
class OnceInUpdate : public Component {
 public:
  std::function<void()> action;
  void Update() override {
    if (auto a = std::exchange(action, nullptr)) a();
  }
};
}  // namespace

// A standing agent's Update sleeps; each change that lets it walk must wake it, so that it walks
// in the next frame, or in the same frame when made by a component updated before it.
TEST_F(NavigationTest, AStandingAgentWalksOnAsSoonAsItMay) {
  struct Case {
    const char* what;
    std::function<void(NavAgent&)> stand, walkOn;
  };
  const glm::vec3 far(9, 0, 0);
  const std::vector<Case> cases = {
      {"stopped", [](NavAgent& a) { a.SetStopped(true); }, [](NavAgent& a) { a.SetStopped(false); }},
      {"unable to move", [](NavAgent& a) { a.SetCanMove(false); }, [](NavAgent& a) { a.SetCanMove(true); }},
      {"at the end of its path", [](NavAgent& a) { a.SetDestination(a.transform().position() + glm::vec3(0.05f, 0, 0)); },
       [&](NavAgent& a) { a.SetDestination(far); }},
      {"without a destination", [](NavAgent& a) { a.ClearDestination(); }, [&](NavAgent& a) { a.SetDestination(far); }},
      {"teleported", [](NavAgent& a) { a.Teleport(a.transform().position()); }, [](NavAgent& a) { a.SearchPath(); }},
  };
  for (bool sameFrame : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (sameFrame ? ", woken within the frame" : ""));
      auto* waker = GameObject::Create("waker")->AddComponent<OnceInUpdate>();
      auto* go = GameObject::Create("walker");
      go->transform().SetPosition({6, 0, 0});  // the way to 9 goes over the node at 10
      auto* agent = go->AddComponent<NavAgent>();
      go->AddComponent<Seeker>()->graphMask = Navigation::MaskOf(8);
      agent->SetDestination(far);
      rt.Step(0.1);
      ASSERT_GT(go->transform().position().x, 6.05f);
      c.stand(*agent);
      for (int i = 0; i < 3; ++i) rt.Step(0.1);
      const glm::vec3 stood = go->transform().position();
      rt.Step(0.1);
      EXPECT_EQ(go->transform().position(), stood);
      EXPECT_EQ(agent->velocity(), glm::vec3(0.0f));
      if (sameFrame) waker->action = [&] { c.walkOn(*agent); };
      else c.walkOn(*agent);
      rt.Step(0.1);
      EXPECT_GT(go->transform().position().x, stood.x);
      EXPECT_GT(agent->velocity().x, 0);
      GameObject::Destroy(go);
      GameObject::Destroy(&waker->gameObject());
      rt.Step(0.1);
    }
  }
  EXPECT_TRUE(warnings.empty());
}

// The agent remembers its heading, its last turning step and the rotation it set; each frame
// it must still face exactly as the step worked out afresh gives: across a corner, when the
// speed of turning or the frame time changes, and when its rotation is set from outside (the
// same rotation each frame, or one a step away from where it faces), under a turned parent.
TEST_F(NavigationTest, ATurningAgentFacesAsEachFramesStepGivesWhateverItRemembers) {
  auto* parent = GameObject::Create("area");
  parent->transform().SetEulerAngles({0, 30, 0});
  auto* go = GameObject::Create("walker", &parent->transform());
  go->transform().SetPosition({0, 0, 1});
  auto* twin = GameObject::Create("twin", &parent->transform());
  auto* agent = go->AddComponent<NavAgent>();
  go->AddComponent<Seeker>()->graphMask = Navigation::MaskOf(8);
  agent->maxSpeed = 0.5f;  // the corner after 1 unit comes in frame 20
  agent->SetDestination({10, 0, 1});
  ASSERT_TRUE(agent->hasPath());
  auto toward = [](float from, float to, float maxStep) {  // the short way round, at most maxStep
    float delta = std::fmod(to - from, 360.0f);
    if (delta > 180) delta -= 360;
    if (delta < -180) delta += 360;
    return std::abs(delta) <= maxStep ? to : from + (delta > 0 ? maxStep : -maxStep);
  };
  int turned = 0;
  for (int frame = 0; frame < 105; ++frame) {
    float dt = 0.1f;
    agent->rotationSpeed = 90;
    if (frame < 60) go->transform().SetRotation(EulerToQuat({0, 135, 0}));  // each frame from the same rotation
    if (frame >= 40 && frame < 60) {                                        // with another step each frame
      agent->rotationSpeed = frame % 2 ? 90.0f : 60.0f;
      dt = frame % 3 ? 0.1f : 0.05f;
    }
    if (frame == 100) go->transform().SetRotation(EulerToQuat({0, 91, 0}));  // facing +x (90) after the corner
    const glm::quat before = go->transform().rotation();
    rt.Step(dt);
    const glm::vec3 v = agent->velocity();
    ASSERT_TRUE(v.x != 0 || v.z != 0) << "frame " << frame;
    // eulerAngles() of the rotation it had, turned, and SetEulerAngles() under the same parent.
    glm::vec3 euler = QuatToEuler(before);
    euler.y = toward(euler.y, glm::degrees(std::atan2(v.x, v.z)), agent->rotationSpeed * dt);
    twin->transform().SetEulerAngles(euler);
    const glm::quat got = go->transform().rotation(), want = twin->transform().rotation();
    ASSERT_EQ(std::memcmp(&got, &want, sizeof got), 0) << "frame " << frame;
    turned += std::memcmp(&got, &before, sizeof got) != 0;
  }
  EXPECT_GT(turned, 65);  // the first 60 frames and the way round to +x
}

TEST_F(NavigationTest, AgentCloseToItsDestinationStepsStraightThere) {
  auto* go = GameObject::Create("walker");
  go->transform().SetPosition({5, 0, 3});
  auto* agent = go->AddComponent<NavAgent>();
  agent->SetDestination({5.1f, 0, 3});
  EXPECT_TRUE(agent->reachedDestination());
  ASSERT_EQ(agent->path().points.size(), 2u);  // no walk to the nearest node and back
  rt.Step(0.5);
  EXPECT_NEAR(go->transform().position().x, 5.1f, 1e-5);
}

// The reach is kept for the endReachedDistance it was worked out for, so a new one must count.
TEST_F(NavigationTest, ReachFollowsEveryNewEndReachedDistance) {
  auto* go = GameObject::Create("walker");
  go->transform().SetPosition({5, 0, 3});
  auto* agent = go->AddComponent<NavAgent>();
  agent->SetDestination({5.3f, 0, 3.1f});
  const float apart = glm::distance(go->transform().position(), agent->destination());
  struct Case {
    float reach;
    bool within;
  };
  for (const Case& c : std::vector<Case>{{0.2f, false}, {0.5f, true}, {0.2f, false}, {apart, true},
                                         {std::nextafter(apart, 0.0f), false}, {-0.0f, false}}) {
    agent->endReachedDistance = c.reach;
    EXPECT_EQ(agent->reachedDestination(), c.within) << c.reach;
  }
}

TEST_F(NavigationTest, UnreachableDestinationLeavesTheAgentStanding) {
  auto* go = GameObject::Create("walker");
  go->transform().SetPosition({1, 0, 1});
  auto* agent = go->AddComponent<NavAgent>();
  agent->SetDestination({9, 0, 9});  // the indoor graph, from outdoors
  EXPECT_FALSE(agent->hasPath());
  for (int i = 0; i < 10; ++i) rt.Step(0.1);
  EXPECT_EQ(go->transform().position(), glm::vec3(1, 0, 1));
  EXPECT_FALSE(agent->reachedDestination());
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("walker"), std::string::npos);
}

namespace {
// Keeps its membership as a member, as the components that join do; when visited it records
// itself and runs what the test gave it.
class BatchMember : public Component {
 public:
  Navigation::BatchMembership membership;
  std::function<void()> onVisit;
};
std::vector<std::vector<Component*>> g_steps;
void RecordVisit(Component& member) {
  g_steps.back().push_back(&member);
  if (auto& f = static_cast<BatchMember&>(member).onVisit) f();
}
}  // namespace

TEST_F(NavigationTest, BatchedFixedUpdateVisitsItsMembersInOrderButTheIdleOnes) {
  std::vector<BatchMember*> m;
  for (const char* name : {"a", "b", "c", "d"}) {
    m.push_back(GameObject::Create(name)->AddComponent<BatchMember>());
    m.back()->membership = nav().JoinBatchedFixedUpdate(*m.back(), RecordVisit);
  }
  EXPECT_FALSE(nav().JoinBatchedFixedUpdate(*m[0], RecordVisit));  // once only, and a stays in
  auto step = [&] {
    g_steps.emplace_back();
    rt.Step(0.02);
    return g_steps.back();
  };
  using List = std::vector<Component*>;
  EXPECT_EQ(step(), (List{m[0], m[1], m[2], m[3]}));
  m[1]->membership.SetIdle(true);
  EXPECT_EQ(step(), (List{m[0], m[2], m[3]}));

  // Idleness counts when a member's turn comes: a makes b busy and c idle.
  m[0]->onVisit = [&] {
    m[1]->membership.SetIdle(false);
    m[2]->membership.SetIdle(true);
  };
  EXPECT_EQ(step(), (List{m[0], m[1], m[3]}));
  // One that leaves during the step is still visited in it; one that joins waits for the next.
  auto* e = GameObject::Create("e")->AddComponent<BatchMember>();
  m[0]->onVisit = [&] {
    m[3]->membership.Leave();
    e->membership = nav().JoinBatchedFixedUpdate(*e, RecordVisit);
  };
  EXPECT_EQ(step(), (List{m[0], m[1], m[3]}));
  m[0]->onVisit = nullptr;
  EXPECT_EQ(step(), (List{m[0], m[1], e}));

  // A destroyed member drops out by itself: freed at the end of the frame, after that step.
  GameObject::Destroy(&m[0]->gameObject());
  EXPECT_EQ(step(), (List{m[0], m[1], e}));
  EXPECT_EQ(step(), (List{m[1], e}));

  // A membership moved keeps its place and its idleness; one left or overwritten ends.
  m[2]->membership.SetIdle(false);
  Navigation::BatchMembership moved = std::move(m[1]->membership);
  EXPECT_FALSE(m[1]->membership);
  e->membership = {};
  EXPECT_EQ(nav().batchedCount(RecordVisit), 2);
  EXPECT_EQ(step(), (List{m[1], m[2]}));
  m[1]->membership = std::move(moved);
  m[1]->membership.SetIdle(true);
  EXPECT_EQ(step(), (List{m[2]}));
  m[1]->membership.Leave();
  m[2]->membership.Leave();
  EXPECT_EQ(nav().batchedCount(RecordVisit), 0);
  EXPECT_TRUE(step().empty());
}

TEST_F(NavigationTest, GraphFromATemplate) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("sw_nav_" + std::to_string(::getpid()));
  fs::create_directories(dir / "Prefabs");
  std::ofstream(dir / "Prefabs" / "Floor.json") << R"({
    "name": "Floor", "position": [100, 0, 0],
    "components": [ { "type": "NavGraphSource", "index": 5, "name": "floor",
                      "nodes": [[0, 0, 0], [2, 0, 0]], "links": [[0, 1], [1, 2]], "childNodes": true } ],
    "children": [ { "name": "p", "position": [2, 0, 3] } ] })";
  Resources::Get().SetRoot(dir);
  GameObject* floor = Resources::Get().Instantiate("Floor");
  ASSERT_NE(floor, nullptr);
  NavGraph* g = nav().graph(5);
  ASSERT_NE(g, nullptr);
  ASSERT_EQ(g->nodeCount(), 3);
  EXPECT_EQ(g->position(0), glm::vec3(100, 0, 0));
  EXPECT_EQ(g->position(2), glm::vec3(102, 0, 3));  // the child, linked by the second pair
  EXPECT_EQ(g->FindPath(0, 2), (std::vector<int>{0, 1, 2}));
  GameObject::Destroy(floor);
  rt.Step(0.02);
  EXPECT_EQ(nav().graph(5), nullptr);
  fs::remove_all(dir);
}
