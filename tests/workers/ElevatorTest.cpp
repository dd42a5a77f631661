// The staff elevator (summons, rides, travel time) and the ice-shavings lift.
#include <gtest/gtest.h>

#include "core/EventManager.h"
#include "workers/Elevators.h"
#include "workers/WorkersTestSupport.h"

namespace {

// Tests the elevator and the lift without any workers: the tests play the worker by sending
// summons or calling the ride themselves. SetUp makes the stop and queue points before the
// elevator, because its start builds the queues from them, and the first step already sends it
// upwards. For that reason most tests call ArriveUp first. CanMoveDown tells that it stands at the
// top, CanMoveUp that it stands at the bottom, and IsUsing that it is taken; summons sent
// meanwhile wait in a static queue.
class ElevatorTest : public WorkersGame {
 protected:
  void SetUp() override {
    StartBare();
    for (const char* stop : {"上层电梯", "下层电梯"}) {
      MakePoint(std::string(stop) + "交互点", {0, 0, 0});
      // Names come out as the stop, 排队点 and a number from 1 to 3, and the elevator has to find its
      // points by them.
      for (int k = 1; k <= 3; ++k) MakePoint(std::string(stop) + "排队点" + std::to_string(k), {float(k), 0, 0});
    }
    lift = Make<EmployeeElevator>("电梯");
    lift->EID = EquipmentID::电梯;
    game().Step(0.02);  // Start: queues, summons listener, the first trip up
  }
  void Summon(MoveDir dir) { GameEntry::Event()->Send(EventID::TakeElevatorTask, dir); }
  // Height is along z here, so this is the elevator's level between minHeight and maxHeight.
  float Z() const { return lift->transform().localPosition().z; }
  void ArriveUp() { ASSERT_TRUE(RunUntil([&] { return lift->CanMoveDown; }, 10)); }

  EmployeeElevator* lift = nullptr;
};

TEST_F(ElevatorTest, StartsWithTwoQueuesOfThreeAndGoesUpEmpty) {
  EXPECT_EQ(lift->QueuePoints, 3);
  ASSERT_EQ(lift->ElevatorQueueDatasDic.size(), 2u);
  // Bound by reference on purpose: the last check compares the address of the queue in the map,
  // and a copy would have another one.
  for (auto& [name, queue] : lift->ElevatorQueueDatasDic) {
    ASSERT_EQ(queue.size(), 3u);
    for (int k = 1; k <= 3; ++k) {
      EXPECT_EQ(queue[k - 1]->Index, k);
      ASSERT_TRUE(queue[k - 1]->PointNode);
      EXPECT_EQ(queue[k - 1]->PointNode->name(), EnumName(name) + "排队点" + std::to_string(k));
      // Each spot points back at the queue that holds it, so from one spot its neighbours can be
      // reached.
      EXPECT_EQ(queue[k - 1]->EQueueDatas, &queue);
    }
  }
  EXPECT_TRUE(lift->IsUsing);
  // While it travels it can be boarded in neither direction.
  EXPECT_FALSE(lift->CanMoveDown || lift->CanMoveUp);
  ArriveUp();
  EXPECT_FALSE(lift->IsUsing);
  EXPECT_NEAR(Z(), lift->maxHeight, 1e-4);
}

TEST_F(ElevatorTest, AFullTripTakesDistanceOverSpeed) {
  ArriveUp();
  bool arrived = false;
  lift->EmployeeUseElevator(MoveDir::MoveDown, [&] { arrived = true; });
  EXPECT_TRUE(lift->IsUsing);
  // Not there after 3.30 s but there after 3.36 s, which pins the travel time to a span of 0.06 s.
  Run(3.30);
  EXPECT_FALSE(arrived);
  Run(0.06);
  EXPECT_TRUE(arrived);
  EXPECT_TRUE(lift->CanMoveUp);
  EXPECT_FALSE(lift->CanMoveDown);
  EXPECT_FALSE(lift->IsUsing);
  EXPECT_NEAR(Z(), -1.76f, 1e-4);
}

TEST_F(ElevatorTest, ASummonsAtTheWorkersStopIsDropped) {
  ArriveUp();
  // The elevator already stands at the top, where a ride down begins. There is nothing to fetch,
  // so the summons is neither queued nor allowed to reserve it.
  Summon(MoveDir::MoveDown);
  EXPECT_TRUE(EmployeeElevator::elevatorTaskQueue().empty());
  EXPECT_FALSE(lift->IsUsing);
  EXPECT_TRUE(lift->CheckCanUseElevator(MoveDir::MoveDown));
  EXPECT_FALSE(lift->CheckCanUseElevator(MoveDir::MoveUp));
}

TEST_F(ElevatorTest, ASummonsFromBelowBringsItDownEmptyThenTheWorkerRidesUp) {
  ArriveUp();
  Summon(MoveDir::MoveUp);
  EXPECT_TRUE(lift->IsUsing);
  // It has been sent for but is still on its way, so the worker below may not board yet.
  EXPECT_FALSE(lift->CheckCanUseElevator(MoveDir::MoveUp));
  ASSERT_TRUE(RunUntil([&] { return lift->CheckCanUseElevator(MoveDir::MoveUp); }, 5));
  EXPECT_NEAR(Z(), lift->minHeight, 1e-4);
  bool up = false;
  lift->IsUsing = true;  // the front worker's reservation
  // The ride has to start although IsUsing is already true, as the flag is then the rider's own
  // reservation.
  lift->EmployeeUseElevator(MoveDir::MoveUp, [&] { up = true; });
  ASSERT_TRUE(RunUntil([&] { return up; }, 5));
  EXPECT_NEAR(Z(), lift->maxHeight, 1e-4);
}

TEST_F(ElevatorTest, SummonsDuringARideWaitAndAreServedOnePerArrival) {
  ArriveUp();
  bool down = false;
  lift->EmployeeUseElevator(MoveDir::MoveDown, [&] { down = true; });
  Summon(MoveDir::MoveDown);  // someone upstairs
  Summon(MoveDir::MoveUp);    // someone downstairs
  // Neither summons is served during the ride, whichever stop it came from.
  EXPECT_EQ(EmployeeElevator::elevatorTaskQueue().size(), 2u);
  ASSERT_TRUE(RunUntil([&] { return down; }, 5));
  // Arrived below: the upstairs summons sends it up empty; the other waits.
  EXPECT_TRUE(lift->IsUsing);
  EXPECT_EQ(EmployeeElevator::elevatorTaskQueue().size(), 1u);
  // Arrived above, the downstairs summons takes it straight down again.
  ASSERT_TRUE(RunUntil([&] { return EmployeeElevator::elevatorTaskQueue().empty(); }, 5));
  // The queue empties at the moment of arrival above. CanMoveDown is already false there, because
  // the waiting summons took the elevator at once.
  EXPECT_NEAR(Z(), lift->maxHeight, 1e-4);
  EXPECT_FALSE(lift->CanMoveDown);
  EXPECT_TRUE(lift->IsUsing);
  ASSERT_TRUE(RunUntil([&] { return lift->CanMoveUp; }, 5));
}

TEST_F(ElevatorTest, StopQueuesHandOutTheFirstFreeSpot) {
  auto* a = engine::GameObject::Create("A");
  auto* b = engine::GameObject::Create("B");
  EmployeeQueueData* first = lift->ElevatorSetAndGetQueueData(a, ElevatorName::下层电梯);
  EmployeeQueueData* second = lift->ElevatorSetAndGetQueueData(b, ElevatorName::下层电梯);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->Index, 1);
  EXPECT_EQ(second->Index, 2);
  EXPECT_EQ(second->Object.Get(), b);
  // Spots are handed out per stop, so the upper queue is untouched.
  EXPECT_TRUE(lift->ElevatorQueueDatasDic[ElevatorName::上层电梯][0]->IsFree());
  // The same object may take another spot, which fills the third and last one. The next request
  // then gets null.
  lift->ElevatorSetAndGetQueueData(a, ElevatorName::下层电梯);
  EXPECT_EQ(lift->ElevatorSetAndGetQueueData(b, ElevatorName::下层电梯), nullptr);
}

TEST_F(ElevatorTest, TheIceLiftCarriesABoxDownAndComesBack) {
  // Records each event with its first argument, so both the order and the values can be checked.
  std::vector<std::pair<EventID, int>> sent;
  auto put = GameEntry::Event()->Register(EventID::PutBingShaProduct,
                                          [&](int, const EventArgs& a) { sent.push_back({EventID::PutBingShaProduct, a[0].AsInt()}); });
  auto get = GameEntry::Event()->Register(EventID::GetBingShaProduct,
                                          [&](int, const EventArgs& a) { sent.push_back({EventID::GetBingShaProduct, a[0].AsInt()}); });
  auto* box = engine::GameObject::Create("BoxModel");
  auto* ice = Make<ElevatorAuto>("ElevatorAuto");
  ice->productBoxPre = box;
  // Starts at the bottom, 0.85 below the upper stop.
  ice->transform().SetLocalPosition({0, 0, -0.85f});
  game().Step(0.02);
  // The box is hidden by the lift's start and shows only once product is added.
  EXPECT_FALSE(box->activeSelf());
  // 0.2 s of real time, then up: 0.85 / 0.6 s.
  ASSERT_TRUE(RunUntil([&] { return !sent.empty(); }, 3));
  EXPECT_EQ(sent.back(), std::make_pair(EventID::PutBingShaProduct, 1));
  // Loading the lift at the top shows the box and sets off the trip down.
  ice->AddProduct(20);
  EXPECT_TRUE(box->activeSelf());
  ASSERT_TRUE(RunUntil([&] { return sent.size() == 2; }, 3));
  EXPECT_EQ(sent.back(), std::make_pair(EventID::GetBingShaProduct, 5));
  EXPECT_NEAR(ice->transform().localPosition().z, -0.85f, 1e-4);
  // Counted from the arrival below, the box is still shown after 1.5 s and hidden after 1.6 s.
  Run(1.5);
  EXPECT_TRUE(box->activeSelf());
  Run(0.1);
  EXPECT_FALSE(box->activeSelf());
  // The lift has gone up again by itself and reports the same event as at first, which closes the
  // cycle.
  ASSERT_TRUE(RunUntil([&] { return sent.size() == 3; }, 3));
  EXPECT_EQ(sent.back(), std::make_pair(EventID::PutBingShaProduct, 1));
  // Both listeners write to a local vector, so they are removed before it goes out of scope.
  GameEntry::Event()->UnRegister(put);
  GameEntry::Event()->UnRegister(get);
}

}  // namespace
