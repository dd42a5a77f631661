// The worker controller: route walks with their pick-up and put-down stops, payouts, the
// standby facing, the tap boost and animation callbacks.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/ParticleSystem.h"
#include "engine/physics/Physics.h"
#include "engine/time/Time.h"
#include "workers/WorkersTestSupport.h"
#include "world/ContainerBox.h"

namespace {

using engine::LogLevel;

// Remembers where the worker stood when goods were taken or given.
class RecordingBox : public ContainerBox {
 public:
  // Not owned, and read without a null check in both overrides below, so it must be set before the
  // box is first used. SetUp points it at the worker.
  engine::Transform* watched = nullptr;
  // Entry i here belongs to entry i of taken or given, since each call pushes one of both.
  std::vector<glm::vec3> takenAt, givenAt;
  std::vector<int> taken, given;
  // Only records: the base method is not called, so these calls leave the box's own stock as it
  // was.
  void DecreaseProduct(int n) override {
    taken.push_back(n);
    takenAt.push_back(watched->position());
  }
  void AddProduct(int n) override {
    given.push_back(n);
    givenAt.push_back(watched->position());
  }
  using ContainerBox::AddProduct;
};

// Facing about the vertical axis, 0..360, read from the forward axis (Euler angles are
// not unique).
float Yaw(const engine::Transform& t) {
  const glm::vec3 f = t.forward();
  // Measured from +z towards +x: a forward of (1, 0, 0) gives 90 and (0, 0, -1) gives 180.
  float y = glm::degrees(std::atan2(f.x, f.z));
  // atan2 yields -180..180, so -90 becomes 270. The cut lies at -0.25 rather than 0 so that a
  // facing of 0 with a little rounding, say -0.1, is not turned into 359.9 and stays comparable
  // with small angles.
  return y < -0.25f ? y + 360.0f : y;
}

// Each test starts with one switched-on carrier at the origin and two recording boxes that watch
// its transform. Tests order walks or routes, step the game, then compare where goods changed
// hands with the route points.
class EmployeeContorlTest : public WorkersGame {
 protected:
  void SetUp() override {
    StartBare();
    MakeGrid(8, 10);
    // The standby point carries the worker's name plus 待机点, the value that IdlePointName is
    // checked against further down. Workers end their routes here.
    MakePoint("W待机点", {0, 0, 5});
    engine::LayerMask::SetLayerName(9, "TouchStaff");
    worker = MakeWorker("W", nullptr, {0, 0, 0});
    worker->InitEmployee(EmployeeType::搬运员工, Record(SweetBuildingID::巧克力工厂));
    worker->EnabelEmployeeAI();
    source = Make<RecordingBox>("Source");
    source->transform().SetPosition({4, 0, 1});
    source->watched = &worker->transform();
    // Tests read the expected load and pay from this record instead of fixing numbers of their
    // own.
    source->sweetBuildingData = Record(SweetBuildingID::可可果工厂);
    deliver = Make<RecordingBox>("Deliver");
    deliver->transform().SetPosition({6, 0, 1});
    deliver->watched = &worker->transform();
    Record(SweetBuildingID::金库)->SetLevel(1);  // room for the payouts
    // Starting from zero lets the payout test compare the balance directly with the pay.
    GameEntry::Data()->SetMoney(0);
  }
  // Compares straight-line distance, because a walk may stop a little short of its target.
  bool Near(const glm::vec3& a, const glm::vec3& b) { return glm::length(a - b) < 0.1f; }

  EmployeeContorl* worker = nullptr;
  RecordingBox* source = nullptr;
  RecordingBox* deliver = nullptr;
};

// Points count from 0: goods are taken at (4, 0, 0) and given at (6, 0, 0), while (2, 0, 0) and
// (8, 0, 0) are only walked through.
TEST_F(EmployeeContorlTest, AFourPointRoutePicksUpAtOnePutsDownAtTwoAndGoesHome) {
  const int load = source->sweetBuildingData->RawProductMax;
  worker->StartMove({{2, 0, 0}, {4, 0, 0}, {6, 0, 0}, {8, 0, 0}}, source, deliver);
  EXPECT_EQ(worker->npcState, EmployeeState::Work);
  ASSERT_TRUE(RunUntil([&] { return !deliver->given.empty(); }, 15));
  // Must be an ASSERT, since the next lines index the lists and an empty one would be read out of
  // bounds.
  ASSERT_EQ(source->taken.size(), 1u);
  EXPECT_EQ(source->taken[0], load);
  EXPECT_TRUE(Near(source->takenAt[0], {4, 0, 0}));
  EXPECT_EQ(deliver->given, (std::vector<int>{load}));
  EXPECT_TRUE(Near(deliver->givenAt[0], {6, 0, 0}));
  EXPECT_EQ(worker->npcState, EmployeeState::Idle);  // idle already at the put-down
  // Then to the last point and home.
  ASSERT_TRUE(RunUntil([&] { return Near(worker->transform().position(), {0, 0, 5}) && worker->IsReach; }, 15));
  // Leaves time for the turn that follows the arrival at home.
  Run(0.6);
  EXPECT_NEAR(Yaw(worker->transform()), 180.0f, 0.5f);  // IdleFaceDir Up
}

// The per-frame check sleeps while the worker has arrived and must wake with each new walk, be
// it issued by the arrival before it or from outside: in frames shorter than the fixed step, no
// frame ends with the worker within reach of a walk it has not arrived from.
TEST_F(EmployeeContorlTest, AWorkerLearnsOfEachArrivalInTheFrameItComesWithinReach) {
  std::vector<glm::vec3> arrivedAt;
  auto arrive = [&] { arrivedAt.push_back(worker->transform().position()); };
  // The second walk is ordered from inside the first one's arrival callback, the case where a
  // check going to sleep after the callback could miss the new walk.
  worker->SetPos(glm::vec3(3, 0, 0), PathRange::All, [&] {
    arrive();
    worker->SetPos(glm::vec3(3, 0, 4), PathRange::All, arrive);
  });
  // True when the agent is already at its destination but the controller has not yet marked the
  // arrival.
  auto unnoticed = [&] { return worker->_ai->reachedDestination() && !worker->IsReach; };
  // 2000 frames of 0.005 s cap the wait at 10 s; the ASSERT after the loops reports a walk that
  // never ended.
  for (int frame = 0; frame < 2000 && arrivedAt.size() < 2; ++frame) {
    game().Step(0.005);
    ASSERT_FALSE(unnoticed()) << "frame " << frame;
  }
  // Half a second at rest first, so that the next walk is ordered from outside while the check
  // sleeps.
  Run(0.5, 0.005);
  worker->SetPos(glm::vec3(1, 0, 4), PathRange::All, arrive);
  for (int frame = 0; frame < 2000 && arrivedAt.size() < 3; ++frame) {
    game().Step(0.005);
    ASSERT_FALSE(unnoticed()) << "frame " << frame;
  }
  ASSERT_EQ(arrivedAt.size(), 3u);
  EXPECT_TRUE(Near(arrivedAt[0], {3, 0, 0}));
  EXPECT_TRUE(Near(arrivedAt[1], {3, 0, 4}));
  EXPECT_TRUE(Near(arrivedAt[2], {1, 0, 4}));
}

TEST_F(EmployeeContorlTest, AThreePointRoutePicksUpAtOneAndHasNoPutDown) {
  worker->StartMove({{2, 0, 0}, {4, 0, 0}, {6, 0, 0}}, source, deliver);
  // Both conditions are needed: IsReach can also hold at a stop on the way, and the position alone
  // does not show that the walk has ended.
  ASSERT_TRUE(RunUntil([&] { return Near(worker->transform().position(), {0, 0, 5}) && worker->IsReach; }, 20));
  EXPECT_EQ(source->taken.size(), 1u);
  EXPECT_TRUE(deliver->given.empty());
}

TEST_F(EmployeeContorlTest, ACarrierIsPaidOnEveryPickUpAndACollectorNever) {
  const double pay = source->sweetBuildingData->CarryBoxMoney();
  // With a pay of 0 the comparison below would hold even if nothing were paid.
  ASSERT_GT(pay, 0);
  worker->StartMove({{2, 0, 0}, {4, 0, 0}, {6, 0, 0}, {8, 0, 0}}, source, deliver);
  ASSERT_TRUE(RunUntil([&] { return !source->taken.empty(); }, 10));
  Run(0.05);
  EXPECT_GE(GameEntry::Data()->Money(), pay);

  auto* collector = MakeWorker("C", nullptr, {0, 0, 2});
  collector->InitEmployee(EmployeeType::采集员工, Record(SweetBuildingID::巧克力工厂));
  collector->EnabelEmployeeAI();
  // Lets the carrier finish its put-down before the balance is cleared, so that none of its income
  // is counted against the collector.
  RunUntil([&] { return !deliver->given.empty(); }, 10);
  Run(1.2);  // any tip too
  GameEntry::Data()->SetMoney(0);
  // The source already holds the carrier's pick-up, so the collector's is recognised by the list
  // growing past this size.
  const std::size_t before = source->taken.size();
  collector->StartMove({{2, 0, 2}, {4, 0, 2}, {6, 0, 2}, {8, 0, 2}}, source, deliver);
  ASSERT_TRUE(RunUntil([&] { return source->taken.size() > before; }, 10));
  Run(1.2);
  EXPECT_EQ(GameEntry::Data()->Money(), 0);
}

TEST_F(EmployeeContorlTest, ASecondRouteReplacesTheFirstFromItsStart) {
  worker->StartMove({{2, 0, 0}, {4, 0, 0}, {6, 0, 0}, {8, 0, 0}}, source, deliver);
  Run(0.3);
  // The boxes are swapped as well, so a pick-up left over from the first route would show up in
  // source->taken.
  worker->StartMove({{0, 0, 8}, {2, 0, 8}, {4, 0, 8}, {6, 0, 8}}, deliver, source);
  Run(0.02);
  EXPECT_TRUE(Near(worker->_ai->destination(), {0, 0, 8}));
  EXPECT_EQ(worker->TargetObj.Get(), deliver);
  ASSERT_TRUE(RunUntil([&] { return !deliver->taken.empty(); }, 15));
  EXPECT_TRUE(Near(deliver->takenAt[0], {2, 0, 8}));
  EXPECT_TRUE(source->taken.empty());
}

TEST_F(EmployeeContorlTest, AnEmptyRouteDoesNothing) {
  worker->StartMove({}, source, deliver);
  EXPECT_EQ(worker->npcState, EmployeeState::Idle);
  EXPECT_FALSE(worker->moveCoroutine);
}

TEST_F(EmployeeContorlTest, ATapBoostsForTwoSecondsFromTheLastTap) {
  const float base = worker->MoveSpeed;
  worker->TouchEmployeeOnTrigger();
  EXPECT_FLOAT_EQ(worker->_ai->maxSpeed, base * 1.5f);
  ASSERT_TRUE(worker->MoveSmoke_PSObj);
  EXPECT_TRUE(worker->MoveSmoke_PSObj->activeSelf());
  // The taps come at 0 s and 1.5 s. The first alone would end at 2.0 s, but the check at 3.4 s
  // still finds the boost, and the one at 3.6 s, past 1.5 + 2, finds it gone.
  Run(1.5);
  worker->TouchEmployeeOnTrigger();
  Run(1.9);
  EXPECT_FLOAT_EQ(worker->_ai->maxSpeed, base * 1.5f);
  Run(0.2);
  EXPECT_FLOAT_EQ(worker->_ai->maxSpeed, base);
  EXPECT_FALSE(worker->MoveSmoke_PSObj->activeSelf());
}

TEST_F(EmployeeContorlTest, StandbyFacings) {
  // Down is expected at 1 degree, not 0; with a tolerance of 0.5 an exact 0 would fail.
  const struct {
    RotateDir dir;
    float yaw;
  } cases[] = {{RotateDir::Up, 180}, {RotateDir::Down, 1}, {RotateDir::Left, 90}, {RotateDir::Right, 270}};
  for (const auto& c : cases) {
    worker->RotateToDir(c.dir);
    Run(0.6);
    EXPECT_NEAR(Yaw(worker->transform()), c.yaw, 0.5f) << EnumName(c.dir);
  }
  // None keeps the facing, so the 270 of the last case, Right, must remain.
  worker->RotateToDir(RotateDir::None);
  Run(0.6);
  EXPECT_NEAR(Yaw(worker->transform()), 270, 0.5f);
}

TEST_F(EmployeeContorlTest, AnimationCallbacksWaitForTheClipLength) {
  int missing = 0, walk = 0;
  worker->PlayAnim("no such clip", [&] { ++missing; });
  worker->PlayAnim("walk", [&] { ++walk; });
  game().Step(0.02);
  EXPECT_EQ(missing, 1);  // no clip: length 0, the next frame
  EXPECT_EQ(walk, 0);
  Run(1.0);
  EXPECT_EQ(walk, 1);
}

TEST_F(EmployeeContorlTest, InitialisationPreparesTheWorker) {
  EXPECT_EQ(worker->IdlePointName, "W待机点");
  EXPECT_TRUE(worker->IsRun);
  ASSERT_TRUE(worker->Package_PS);
  EXPECT_EQ(worker->Package_PS->transform().parent()->localPosition(), glm::vec3(0, 0.27f, 0.27f));
  EXPECT_EQ(worker->gameObject().layer(), 9);
  EXPECT_TRUE(worker->_tips);
}

}  // namespace

namespace {

TEST_F(EmployeeContorlTest, AWalkToAMissingPointNeverArrives) {
  worker->SetPos(glm::vec3(2, 0, 0), PathRange::All, nullptr);
  // A completed walk first leaves IsReach true. Without it, the false expected at the end would
  // prove nothing about the second order.
  ASSERT_TRUE(RunUntil([&] { return worker->IsReach; }, 5));
  bool called = false;
  // The cast selects the PointNode overload rather than the one taking a position.
  worker->SetPos(static_cast<PointNode*>(nullptr), PathRange::All, [&] { called = true; });
  Run(1.0);
  EXPECT_FALSE(worker->IsReach);  // not the arrival of the walk before
  EXPECT_FALSE(called);
}

}  // namespace
