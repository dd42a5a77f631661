// The employee manager: hiring, route loading, and the two dispatch routines with their
// strict rotation.
#include <gtest/gtest.h>

#include <set>

#include "core/EventManager.h"
#include "workers/EmployeeManager.h"
#include "workers/WorkersTestSupport.h"
#include "world/ContainerBox.h"
#include "world/EquipmentBase.h"
#include "world/MessageQueueManager.h"

namespace {

using engine::LogLevel;

// Builds crews under a manager, hires them and looks at worker states after a set time. Many tests
// set npcState by hand to make a worker busy or free without waiting for a walk.
class EmployeeManagerTest : public WorkersGame {
 protected:
  void SetUp() override { StartBare(); }

  // The workers become children of the manager's object and are numbered from 1 in their names,
  // while Worker(i) counts from 0. The mode is set before Init, which Hire calls later.
  EmployeeManager* MakeManager(AIPathType mode, int workers, const std::string& name = "Crew") {
    auto* go = engine::GameObject::Create(name);
    auto* m = go->AddComponent<EmployeeManager>();
    m->AiPathMode = mode;
    for (int i = 0; i < workers; ++i)
      MakeWorker(name + "员工" + std::to_string(i + 1), &go->transform(), {float(i), 0, 0});
    return m;
  }
  // Init, then exactly `hired` workers on.
  void Hire(EmployeeManager* m, int hired) {
    m->Init(Record(SweetBuildingID::甜品中转站));
    // Init takes the count from the building record, so it is put back to 0 here; the update then
    // counts up from nothing to the number the test wants.
    m->curEmployeeNumbers = 0;
    m->UpdateEmployeeNumbers(hired);
  }
  std::vector<EmployeeState> States(EmployeeManager* m) {
    std::vector<EmployeeState> out;
    for (int i = 0; i < static_cast<int>(m->EmployeeAI.size()); ++i) out.push_back(m->Worker(i)->npcState);
    return out;
  }
};

constexpr auto I = EmployeeState::Idle;
constexpr auto W = EmployeeState::Work;

TEST_F(EmployeeManagerTest, OrderTripsGoOutInStrictRotation) {
  // One pass hands out trips from the worker in turn onwards and stops at the first busy one.
  // rotation is the index next in turn after the pass, remaining the trips not yet handed out.
  struct Case {
    const char* name;
    std::set<int> busy;  // workers busy before the order
    int trips;
    std::vector<EmployeeState> after;
    int rotation;
    int remaining;
  };
  // In the second case worker 0 takes a trip and the turn moves to 1, which is busy: the pass ends
  // with 3 - 1 = 2 trips left, though worker 2 is idle. In the first case the turn wraps from 2 to
  // 0.
  const Case cases[] = {
      {"three idle workers take three trips in one pass", {}, 3, {W, W, W}, 0, 0},
      {"a busy worker whose turn it is stops the pass", {1}, 3, {W, W, I}, 1, 2},
      {"a single trip goes to the first in turn", {}, 1, {W, I, I}, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Crews of earlier cases are not destroyed, so each case gets a crew name of its own.
    EmployeeManager* m = MakeManager(AIPathType::PointGraph, 3, std::string("Crew") + c.name);
    Hire(m, 3);
    for (int b : c.busy) m->Worker(b)->npcState = W;
    auto* store = Make<EquipmentBase>("Store");
    auto* ship = Make<EquipmentBase>("Ship");
    m->AddStoreOrderQueue(c.trips, store, ship);
    m->StartEmployeeWork();
    Run(0.65);  // 0.6 s to load the order, then one pass
    EXPECT_EQ(States(m), c.after);
    EXPECT_EQ(m->rotationIndex(), c.rotation);
    EXPECT_EQ(m->remainingTrips(), c.remaining);
    for (int i = 0; i < 3; ++i) {
      // Workers made busy by hand also show W but were given no trip, so their targets are not
      // compared.
      if (c.busy.count(i) || m->Worker(i)->npcState != W) continue;
      EXPECT_EQ(m->Worker(i)->TargetObj.Get(), store);
      EXPECT_EQ(m->Worker(i)->DeliverObj.Get(), ship);
    }
  }
}

TEST_F(EmployeeManagerTest, TheBusyWorkerWhoseTurnItIsGetsTheNextTripOnceIdle) {
  EmployeeManager* m = MakeManager(AIPathType::PointGraph, 3);
  Hire(m, 3);
  m->Worker(1)->npcState = W;
  m->AddStoreOrderQueue(3, Make<EquipmentBase>("Store"), Make<EquipmentBase>("Ship"));
  m->StartEmployeeWork();
  // Long enough for several passes after the 0.6 s load, so the idle worker 2 is seen to be left
  // out repeatedly, not just once.
  Run(1.5);
  EXPECT_EQ(States(m), (std::vector<EmployeeState>{W, W, I}));  // nothing moved past worker 1
  m->Worker(1)->npcState = I;
  // Time for one more pass. Worker 0 took one of the three trips; workers 1 and 2 take the other
  // two in that single pass.
  Run(0.31);
  EXPECT_EQ(States(m), (std::vector<EmployeeState>{W, W, W}));
  EXPECT_EQ(m->remainingTrips(), 0);
}

TEST_F(EmployeeManagerTest, TheNextOrderIsReadOnlyWhenEveryTripOfTheFirstIsOut) {
  EmployeeManager* m = MakeManager(AIPathType::PointGraph, 1);
  Hire(m, 1);
  auto* first = Make<EquipmentBase>("First");
  auto* second = Make<EquipmentBase>("Second");
  auto* ship = Make<EquipmentBase>("Ship");
  m->AddStoreOrderQueue(2, first, ship);
  m->AddStoreOrderQueue(1, second, ship);
  m->StartEmployeeWork();
  EmployeeContorl* w = m->Worker(0);
  std::vector<ContainerBox*> sources;
  // Two trips of the first order and one of the second make three rounds.
  for (int trip = 0; trip < 3; ++trip) {
    ASSERT_TRUE(RunUntil([&] { return w->npcState == W; }, 3.0)) << "trip " << trip;
    sources.push_back(w->TargetObj.Get());
    // Only the second order is still queued: the first left the queue when it was loaded, although
    // one of its trips is still to go.
    if (trip == 0) EXPECT_EQ(m->OrderQueues.size(), 1u);
    // Frees the worker by hand, so the next trip does not depend on the route being walked.
    w->npcState = I;
  }
  EXPECT_EQ(sources, (std::vector<ContainerBox*>{first, first, second}));
}

TEST_F(EmployeeManagerTest, EachModeIgnoresWhatBelongsToTheOther) {
  auto* routeRoot = engine::GameObject::Create("Route");
  for (float x : {1.0f, 2.0f}) engine::GameObject::Create("P", &routeRoot->transform())->transform().SetPosition({x, 0, 0});
  auto* store = Make<EquipmentBase>("Store");
  auto* ship = Make<EquipmentBase>("Ship");

  EmployeeManager* order = MakeManager(AIPathType::PointGraph, 1, "OrderCrew");
  // Both crews get the same path data, so the mode alone decides who loads it.
  order->PathData.push_back({TargetID::First, routeRoot});
  EmployeeManager* route = MakeManager(AIPathType::GridGraph, 1, "RouteCrew");
  route->PathData.push_back({TargetID::First, routeRoot});
  Hire(order, 1);
  Hire(route, 1);
  EXPECT_TRUE(order->targetPathsV3.empty());
  ASSERT_EQ(route->targetPathsV3.size(), 1u);
  EXPECT_EQ(route->targetPathsV3[TargetID::First].size(), 2u);

  // The event names no crew. Its arguments are the number of trips, the source and the
  // destination, and they must arrive in the order entry unchanged.
  GameEntry::Event()->Send(EventID::StoreCarryProductTask, 2, store, ship);
  ASSERT_EQ(order->OrderQueues.size(), 1u);
  EXPECT_EQ(order->OrderQueues.front().orders, 2);
  EXPECT_EQ(order->OrderQueues.front().source.Get(), store);
  EXPECT_EQ(order->OrderQueues.front().destination.Get(), ship);
  EXPECT_TRUE(route->OrderQueues.empty());
}

TEST_F(EmployeeManagerTest, StartingTwiceRunsOneRoutine) {
  EmployeeManager* m = MakeManager(AIPathType::PointGraph, 2);
  Hire(m, 2);
  m->AddStoreOrderQueue(1, Make<EquipmentBase>("A"), Make<EquipmentBase>("B"));
  m->AddStoreOrderQueue(1, Make<EquipmentBase>("C"), Make<EquipmentBase>("D"));
  m->StartEmployeeWork();
  // The handle is kept so that the second start can be shown to leave the same routine in place.
  const engine::RoutineHandle first = m->AiCo;
  m->StartEmployeeWork();
  EXPECT_EQ(m->AiCo, first);
  // A second routine would have read the second order at once and sent the second worker.
  Run(0.65);
  EXPECT_EQ(States(m), (std::vector<EmployeeState>{W, I}));
}

TEST_F(EmployeeManagerTest, HiringSwitchesOnTheNewlyCountedWorkersAndNeverOff) {
  EmployeeManager* m = MakeManager(AIPathType::GridGraph, 4);
  m->Init(Record(SweetBuildingID::可可果工厂));
  EXPECT_EQ(m->curEmployeeNumbers, Record(SweetBuildingID::可可果工厂)->GetEmployeeNumber(m->staffType));
  // A worker counts as on only if its controller runs and its object is active, so half-switched
  // workers show up as false.
  auto on = [&] {
    std::vector<bool> out;
    for (int i = 0; i < 4; ++i) out.push_back(m->Worker(i)->IsRun && m->Worker(i)->gameObject().activeSelf());
    return out;
  };
  m->UpdateEmployeeNumbers(2);
  EXPECT_EQ(on(), (std::vector<bool>{true, true, false, false}));
  // Lowering the number changes the count but leaves worker 1 running.
  m->UpdateEmployeeNumbers(1);
  EXPECT_EQ(on(), (std::vector<bool>{true, true, false, false}));
  EXPECT_EQ(m->curEmployeeNumbers, 1);
  m->UpdateEmployeeNumbers(7);  // more than there are: the controllers bound it
  EXPECT_EQ(on(), (std::vector<bool>{true, true, true, true}));
  // The rotation covers the four workers that exist, not the seven asked for; otherwise a turn
  // could fall on an index without a worker.
  EXPECT_EQ(m->RotationSize(), 4);
  EXPECT_TRUE(logs.Has(LogLevel::Info, "Crew7"));
}

// Crews here take their work from message queues. Two routes, at z = 1 and z = 5, let a test tell
// from the path alone which target was chosen.
class MessageModeTest : public EmployeeManagerTest {
 protected:
  void SetUp() override {
    // gtest calls only the most derived SetUp, so the base one has to be called here, before
    // anything is created.
    EmployeeManagerTest::SetUp();
    queues = MessageQueueManager::Instance();
    routeA = engine::GameObject::Create("RouteA");
    routeB = engine::GameObject::Create("RouteB");
    for (float x : {1.0f, 2.0f, 3.0f}) {
      engine::GameObject::Create("P", &routeA->transform())->transform().SetPosition({x, 0, 1});
      engine::GameObject::Create("P", &routeB->transform())->transform().SetPosition({x, 0, 5});
    }
    delver = Make<ContainerBox>("Delver");
  }
  // Queues and routes are set before Hire, because targetPathsV3 is filled from PathData during
  // it.
  EmployeeManager* MakeCrew(int workers) {
    EmployeeManager* m = MakeManager(AIPathType::GridGraph, workers);
    // The order matters: the queue listed first is served first.
    m->ListenMessageID = {MessageQueueID::KKS_CarryBox, MessageQueueID::QKL_CarryBox};
    m->PathData = {{TargetID::First, routeA}, {TargetID::Second, routeB}};
    m->DelverObject = delver;
    Hire(m, workers);
    return m;
  }
  MessageQueueManager* queues = nullptr;
  engine::GameObject* routeA = nullptr;
  engine::GameObject* routeB = nullptr;
  ContainerBox* delver = nullptr;
};

TEST_F(MessageModeTest, OneWorkerPerPassTakesTheOldestContainerOfTheFirstNonEmptyQueue) {
  EmployeeManager* m = MakeCrew(2);
  auto* boxA = Make<ContainerBox>("BoxA");
  auto* boxB = Make<ContainerBox>("BoxB");
  boxB->TID = TargetID::Second;
  // This message is sent first but its queue is listed second, so boxB still goes out before boxA.
  // The order of the list wins over the order of sending.
  queues->AddMessage<IContainer*>(MessageQueueID::QKL_CarryBox, boxA);
  queues->AddMessage<IContainer*>(MessageQueueID::KKS_CarryBox, boxB);
  EXPECT_EQ(m->GetMessageID(m->ListenMessageID), MessageQueueID::KKS_CarryBox);
  m->StartEmployeeWork();
  EmployeeContorl* w0 = m->Worker(0);
  EmployeeContorl* w1 = m->Worker(1);
  EXPECT_EQ(w0->npcState, W);  // the first pass runs at once
  EXPECT_EQ(w1->npcState, I);
  EXPECT_EQ(w0->TargetObj.Get(), boxB);
  EXPECT_EQ(w0->DeliverObj.Get(), delver);
  EXPECT_EQ(w0->PathV3, m->targetPathsV3[TargetID::Second]);
  Run(0.31);
  EXPECT_EQ(w1->npcState, W);
  EXPECT_EQ(w1->TargetObj.Get(), boxA);
  // The TID of boxA was left alone, and its default leads to the route for First.
  EXPECT_EQ(w1->PathV3, m->targetPathsV3[TargetID::First]);
  EXPECT_TRUE(m->IsMessageQueueEmpty(m->ListenMessageID));
}

TEST_F(MessageModeTest, AContainerWithoutARouteIsConsumedAndTheWorkerStaysIdle) {
  EmployeeManager* m = MakeCrew(1);
  auto* box = Make<ContainerBox>("Box");
  // MakeCrew has routes for First and Second only, so the lookup for this target finds nothing.
  box->TID = TargetID::Fourth;
  queues->AddMessage<IContainer*>(MessageQueueID::KKS_CarryBox, box);
  m->StartEmployeeWork();
  EXPECT_EQ(m->Worker(0)->npcState, I);
  // The message must be gone even though nobody went; if it stayed, it would block the containers
  // queued behind it.
  EXPECT_TRUE(m->IsMessageQueueEmpty(m->ListenMessageID));
  EXPECT_EQ(logs.Starting(LogLevel::Warning, "Crew").size(), 1u);
}

TEST_F(MessageModeTest, RoutesSkipInactiveMarkersAndKeepTheFirstOfATarget) {
  // Switches off the marker at x = 2 before the routes are read, which leaves x = 1 and x = 3.
  routeA->transform().GetChild(1)->gameObject().SetActive(false);
  auto* m = MakeManager(AIPathType::GridGraph, 1);
  // Two entries for one target: the second is reported by name and dropped, so the points at z = 5
  // must not appear.
  m->PathData = {{TargetID::First, routeA}, {TargetID::First, routeB}};
  Hire(m, 1);
  EXPECT_TRUE(logs.Has(LogLevel::Warning, "该路径First信息重复存储为:RouteB"));
  EXPECT_EQ(m->targetPathsV3[TargetID::First],
            (std::vector<glm::vec3>{{1, 0, 1}, {3, 0, 1}}));
}

TEST_F(MessageModeTest, WithNothingToListenToTheRoutineOnlyWaits) {
  EmployeeManager* m = MakeManager(AIPathType::GridGraph, 1);
  Hire(m, 1);
  // Drops what hiring logged, so that the error count covers only the waiting routine.
  logs.Clear();
  m->StartEmployeeWork();
  Run(1.0);
  EXPECT_EQ(m->Worker(0)->npcState, I);
  EXPECT_EQ(logs.Errors(), 0);
}

}  // namespace
