// The worker tree tasks in small trees: queueing at equipment and at an elevator landing,
// the airship put-down's tutorial count, camera input, Seek without a movement layer, and
// every task name the shipped trees use being registered.
#include <gtest/gtest.h>

#include "core/GameDataManager.h"
#include "engine/bt/BehaviorTree.h"
#include "engine/bt/BehaviorTreeLibrary.h"
#include "engine/bt/TaskRegistry.h"
#include "progression/GuideManager.h"
#include "workers/Elevators.h"
#include "workers/WorkersTestSupport.h"
#include "world/CameraManager.h"
#include "world/EquipmentBase.h"
#include "world/WorldHooks.h"

namespace {

using engine::bt::TaskStatus;

// A tree with a single task. Employee and Eq are filled in by RunTree, while Q is written by the
// task and read back through Spot.
constexpr const char* kQueueTree = R"({
  "variables": { "Employee": { "type": "SharedEmployeeData" }, "Eq": { "type": "SharedEquipmentBase" },
                 "Q": { "type": "SharedQueueData" } },
  "root": { "type": "DoQueueAction", "rotateDir": "Up", "Employee": { "var": "Employee" },
            "currentEquipment": { "var": "Eq" }, "QueueData": { "var": "Q" } } })";

// The same variables at an elevator landing: the worker waits at 下层电梯 and wants to go up.
constexpr const char* kLandingTree = R"({
  "variables": { "Employee": { "type": "SharedEmployeeData" }, "Eq": { "type": "SharedEquipmentBase" },
                 "Q": { "type": "SharedQueueData" } },
  "root": { "type": "DoEvevatorQueueAction", "ElevatorName": "下层电梯", "moveDir": "MoveUp",
            "Employee": { "var": "Employee" }, "currentEquipment": { "var": "Eq" }, "QueueData": { "var": "Q" } } })";

// Point is an output here: the put-down writes the name of the point to go to next.
constexpr const char* kPutTree = R"({
  "variables": { "Employee": { "type": "SharedEmployeeData" }, "Eq": { "type": "SharedEquipmentBase" },
                 "Point": { "type": "SharedString" } },
  "root": { "type": "DoPutAction", "employee": { "var": "Employee" }, "currentEquipment": { "var": "Eq" },
            "PointName": { "var": "Point" } } })";

// Runs one-task trees on real workers. A test builds the named points, the equipment and the
// workers, starts a tree on each worker, and judges by the tree's status, the queue spots and the
// equipment's IsUsing flag.
class WorkerTasksTest : public WorkersGame {
 protected:
  void SetUp() override { StartBare(); }

  // The tree of text on the worker, with its worker and equipment variables set, started.
  engine::BehaviorTree* RunTree(EmployeeContorl* worker, const char* text, EquipmentBase* equipment) {
    auto* bt = worker->gameObject().AddComponent<engine::BehaviorTree>();
    // Without this the tree could start before its worker and equipment are set.
    bt->startWhenEnabled = false;
    std::string error;
    auto tree = engine::bt::BehaviorTreeLibrary::Get().BuildFromText(text, "test.json", *bt, &error);
    // EXPECT rather than ASSERT, because gtest's fatal checks can only be used in functions
    // returning void.
    EXPECT_TRUE(tree) << error;
    // The tree must be in place before the values are set, since its text declares the variables.
    // EnableBehavior comes last.
    bt->SetTree(std::move(tree));
    bt->SetVariableValue("Employee", engine::WeakRef<EmployeeContorl>(worker));
    bt->SetVariableValue("Eq", engine::WeakRef<EquipmentBase>(equipment));
    bt->EnableBehavior();
    return bt;
  }
  EmployeeQueueData* Spot(engine::BehaviorTree* bt) {
    // Two levels may be null: the variable itself, and the spot it holds while the worker has no
    // place in the line.
    auto* q = bt->GetVariableValue<EmployeeQueueData*>("Q");
    return q ? *q : nullptr;
  }
  EquipmentBase* MakeStore(int spots) {
    auto* store = Make<EquipmentBase>("巧克力仓库");
    // The id and the number of spots are set before InitEquipment, so that the spots are built
    // from them.
    store->EID = EquipmentID::巧克力仓库;
    store->QueuePoints = spots;
    store->InitEquipment();
    return store;
  }
  EmployeeContorl* Hired(const std::string& name, const glm::vec3& at) {
    EmployeeContorl* w = MakeWorker(name, nullptr, at, 4.0f);
    w->InitEmployee(EmployeeType::搬运员工, Record(SweetBuildingID::甜品中转站));
    w->EnabelEmployeeAI();
    return w;
  }
};

TEST_F(WorkerTasksTest, ALineMovesUpOneSpotPerFrameAndTheFrontWaitsForTheEquipment) {
  MakeGrid(9, 12);
  MakePoint("巧克力仓库交互点", {2, 0, 0});
  for (int k = 1; k <= 3; ++k) MakePoint("巧克力仓库排队点" + std::to_string(k), {2, 0, float(k)});
  EquipmentBase* store = MakeStore(3);
  std::vector<EmployeeContorl*> w = {Hired("A", {6, 0, 4}), Hired("B", {7, 0, 4}), Hired("C", {8, 0, 4})};
  std::vector<engine::BehaviorTree*> bt;
  for (auto* worker : w) bt.push_back(RunTree(worker, kQueueTree, store));
  // One frame is enough for all three to claim a spot, in the order their trees were started: 1, 2
  // and 3.
  game().Step(0.02);
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(Spot(bt[i])) << i;
    EXPECT_EQ(Spot(bt[i])->Index, i + 1);
  }
  // The front worker takes the equipment once there; the others each move up one spot.
  ASSERT_TRUE(RunUntil([&] { return bt[0]->executionStatus() == TaskStatus::Success; }, 10));
  EXPECT_TRUE(store->IsUsing);
  // Whether the second worker has already moved up in this very frame depends on the order the
  // trees run in, so both states are accepted. One frame later the line must have settled.
  EXPECT_TRUE(store->QueueList[0]->IsFree() || store->QueueList[0]->Object.Get() == &w[1]->gameObject());
  game().Step(0.02);
  EXPECT_EQ(Spot(bt[1])->Index, 1);
  EXPECT_EQ(Spot(bt[2])->Index, 2);
  EXPECT_TRUE(store->QueueList[2]->IsFree());
  // The next front worker waits while the action point is taken.
  Run(3.0);
  EXPECT_EQ(bt[1]->executionStatus(), TaskStatus::Running);
  // No put-down runs in this test, so the equipment is freed by hand.
  store->IsUsing = false;
  ASSERT_TRUE(RunUntil([&] { return bt[1]->executionStatus() == TaskStatus::Success; }, 2));
  EXPECT_TRUE(store->IsUsing);
  // The second worker has just taken the equipment again, so the third goes on waiting.
  EXPECT_EQ(bt[2]->executionStatus(), TaskStatus::Running);
}

TEST_F(WorkerTasksTest, AWorkerThatFindsTheLineFullWaitsForASpot) {
  MakeGrid(9, 12);
  MakePoint("巧克力仓库交互点", {2, 0, 0});
  MakePoint("巧克力仓库排队点1", {2, 0, 1});
  EquipmentBase* store = MakeStore(1);
  // Taken from the start, so the first worker keeps the only spot and the second finds none.
  store->IsUsing = true;
  auto* first = RunTree(Hired("A", {6, 0, 4}), kQueueTree, store);
  auto* second = RunTree(Hired("B", {8, 0, 4}), kQueueTree, store);
  Run(1.0);
  EXPECT_TRUE(Spot(first));
  EXPECT_FALSE(Spot(second));
  store->IsUsing = false;
  ASSERT_TRUE(RunUntil([&] { return first->executionStatus() == TaskStatus::Success; }, 3));
  // The first worker's success set the flag again; it has to be cleared once more before the
  // second can pass.
  store->IsUsing = false;
  ASSERT_TRUE(RunUntil([&] { return second->executionStatus() == TaskStatus::Success; }, 5));
}

TEST_F(WorkerTasksTest, TheFrontOfALandingSummonsTheElevatorOncePerVisit) {
  MakeGrid(9, 12);
  for (const char* stop : {"上层电梯", "下层电梯"}) {
    // Both landings share the same coordinates, as the test is about the summons and not about
    // where the stops lie.
    MakePoint(std::string(stop) + "交互点", {0, 0, 6});
    for (int k = 1; k <= 3; ++k) MakePoint(std::string(stop) + "排队点" + std::to_string(k), {float(k), 0, 6});
  }
  auto* lift = Make<EmployeeElevator>("电梯");
  lift->EID = EquipmentID::电梯;
  game().Step(0.02);
  // The lift must be standing upstairs before the worker arrives at the lower landing; otherwise
  // there would be nothing to summon.
  ASSERT_TRUE(RunUntil([&] { return lift->CanMoveDown; }, 5));  // upstairs, free
  int summons = 0;
  auto h = GameEntry::Event()->Register(EventID::TakeElevatorTask, [&](int, const EventArgs&) { ++summons; });
  lift->IsUsing = true;  // somebody else's ride
  auto* bt = RunTree(Hired("A", {8, 0, 8}), kLandingTree, lift);
  // Four seconds at the landing with the lift taken: a task that sent its summons every frame
  // would be counted many times.
  Run(4.0);
  EXPECT_EQ(summons, 1);
  EXPECT_EQ(bt->executionStatus(), TaskStatus::Running);
  lift->IsUsing = false;
  lift->CheckElevatorTask();  // the queued summons brings it down empty
  ASSERT_TRUE(RunUntil([&] { return bt->executionStatus() == TaskStatus::Success; }, 6));
  EXPECT_EQ(summons, 1);
  EXPECT_TRUE(lift->IsUsing);  // reserved by this worker
  // The front spot is given up on success, so that the next in line can move up.
  EXPECT_TRUE(lift->ElevatorQueueDatasDic[ElevatorName::下层电梯][0]->IsFree());
  // The handler refers to the local counter, so it must be removed before the test returns.
  GameEntry::Event()->UnRegister(h);
}

TEST_F(WorkerTasksTest, LoadingAnAirshipCountsOrdersOnlyDuringTheTutorial) {
  MakeGrid(9, 12);
  MakePoint("飞艇1交互点", {3, 0, 3});
  // Both passes start from a stored count of 2, so the tutorial pass must end at 3 and the other
  // stay at 2.
  for (bool inGuide : {false, true}) {
    SCOPED_TRACE(inGuide ? "in the tutorial" : "outside the tutorial");
    ASSERT_NE(GameEntry::Guide(), nullptr);
    GameEntry::Guide()->IsInGuide = inGuide;
    GameEntry::GameData()->SetInt("CompleteAircaftOrders", 2);
    auto* ship = Make<EquipmentBase>("飞艇1");
    ship->EID = EquipmentID::飞艇1;
    ship->QueuePoints = 0;
    ship->InitEquipment();
    // Set as if the worker had already reserved the airship; the put-down has to release it.
    ship->IsUsing = true;
    auto* store = Make<ContainerBox>("Store");
    store->ProductID = ProductID::QiaoKeLi;
    EmployeeContorl* w = Hired(inGuide ? "G" : "N", {6, 0, 6});
    // Stands in for the dispatch: source, destination and the Work state are what the put-down
    // finds on a worker sent out on a trip.
    w->TargetObj = store;
    w->DeliverObj = ship;
    w->npcState = EmployeeState::Work;
    auto* bt = RunTree(w, kPutTree, ship);
    ASSERT_TRUE(RunUntil([&] { return bt->executionStatus() == TaskStatus::Success; }, 10));
    EXPECT_EQ(GameEntry::GameData()->GetInt("CompleteAircaftOrders"), inGuide ? 3 : 2);
    EXPECT_FALSE(ship->IsUsing);
    EXPECT_EQ(w->npcState, EmployeeState::Idle);
    EXPECT_EQ(ship->currentProducts, 20);
    EXPECT_EQ(*bt->GetVariableValue<std::string>("Point"), "飞艇1出口");
  }
}

TEST_F(WorkerTasksTest, EnableInputSwitchesTheCameraTouch) {
  CameraManager* camera = CameraManager::Instance();
  ASSERT_TRUE(camera);
  auto* go = engine::GameObject::Create("Guide");
  // Off first, then on: whatever state the camera starts in, the second pass has to change it.
  for (bool enable : {false, true}) {
    auto* bt = go->AddComponent<engine::BehaviorTree>();
    bt->startWhenEnabled = false;
    std::string text = std::string(R"({"root": {"type": "EnableInput", "enable": )") + (enable ? "true" : "false") + "}}";
    bt->SetTree(engine::bt::BehaviorTreeLibrary::Get().BuildFromText(text, "input.json", *bt));
    bt->EnableBehavior();
    game().Step(0.02);
    EXPECT_EQ(bt->executionStatus(), TaskStatus::Success);
    EXPECT_EQ(camera->IsEnableCameraTouch(), enable);
    // The tree is destroyed and a frame run before the next one is added to the same object, so
    // that the two do not run side by side.
    engine::GameObject::Destroy(bt);
    game().Step(0.02);
  }
}

TEST_F(WorkerTasksTest, SeekWithoutAMovementLayerFails) {
  // The object has nothing but the tree, so Seek finds no AIComponent. It must fail in its first
  // frame with an error, not keep running.
  auto* bt = engine::GameObject::Create("Plain")->AddComponent<engine::BehaviorTree>();
  bt->startWhenEnabled = false;
  bt->SetTree(engine::bt::BehaviorTreeLibrary::Get().BuildFromText(
      R"({"root": {"type": "Seek", "PointName": "Nowhere", "PathRange": "室内"}})", "seek.json", *bt));
  bt->EnableBehavior();
  game().Step(0.02);
  EXPECT_EQ(bt->executionStatus(), TaskStatus::Failure);
  EXPECT_TRUE(logs.Has(engine::LogLevel::Error, "不存在AIComponent组建，无法使用Seek行为"));
}

// Needs no game, so it uses plain TEST instead of the fixture. The names are the type strings
// found in tree files; a task renamed in code but not there shows up here.
TEST(WorkerTaskNames, EveryGameTaskIsRegistered) {
  for (const char* name :
       {"InitEmployeeData", "CheckHasTask", "GetEmployeeTaskData", "SetEquipmentData", "SetNextPointName",
        "SetElevatorPointName", "Seek", "ComeBack", "DoQueueAction", "DoEvevatorQueueAction",
        "WaitForElevatorAction", "DoCarryAction", "DoPutAction", "DoElevatorAction", "EnableInput",
        "GetBuildingData", "SendAirShipOrder", "WaitAirShipEnterGuidePoint", "ReturnSuccess", "ReturnFailure",
        "SetTimescale"})
    EXPECT_TRUE(engine::bt::TaskRegistry::Global().Contains(name)) << name;
}

}  // namespace
