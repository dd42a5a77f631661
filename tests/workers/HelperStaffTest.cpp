// The offer visitors and the chicken feeder's route.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/time/Time.h"
#include "workers/HelpYunDaoStaff.h"
#include "workers/WorkersTestSupport.h"
#include "workers/YJC_FeedChickenEmployeeControl.h"
#include "world/ContainerBox.h"

namespace {

// Four helper points at x = 0, 10, 20 and 30 and one cake point are placed before the helper
// object is fetched. The tests then create and remove visitors through it.
class HelperStaffTest : public WorkersGame {
 protected:
  void SetUp() override {
    StartBare();
    for (int n = 0; n < 4; ++n)
      engine::GameObject::Create("YunDaoPoint" + std::to_string(n))->transform().SetPosition({10.0f * n, 0, 3});
    engine::GameObject::Create("DanGaoPoint0")->transform().SetPosition({-5, 0, 7});
    helpers = HelpYunDaoStaff::Instance();
    ASSERT_TRUE(helpers);
  }
  HelpYunDaoStaff* helpers = nullptr;
};

TEST_F(HelperStaffTest, AtMostMaxNumberHelpersAndTheyComeBackFromThePool) {
  ASSERT_TRUE(helpers->CanCreateYunDaoStaff());
  helpers->CreateYunDaoSpirte();
  ASSERT_EQ(helpers->yunDaolist.size(), 1u);
  // Kept as a plain pointer to compare with the figure created later. It stays usable because
  // removal only deactivates the object.
  YunDaoStaff* helper = helpers->yunDaolist[0].Get();
  ASSERT_TRUE(helper);
  EXPECT_FALSE(helpers->CanCreateYunDaoStaff());  // a second offer makes no second helper
  const glm::vec3 p = helper->transform().position();
  // The test does not know which of the four points is picked, so it accepts any x that is a
  // multiple of 10 up to 30.
  EXPECT_EQ(p.z, 3);
  EXPECT_EQ(std::fmod(p.x, 10.0f), 0);
  EXPECT_LE(p.x, 30);
  ASSERT_TRUE(helper->animator);
  EXPECT_EQ(helper->animator->currentStateName(), "idle");
  // The camera position is the helper's own plus a fixed offset, so it is checked relative to p
  // and holds for every point.
  const glm::vec3 camera = helpers->GetHelpStaffPosition();
  EXPECT_NEAR(camera.x, p.x - 47.857f, 1e-3);
  EXPECT_NEAR(camera.y, p.y + 59.0f, 1e-3);
  EXPECT_NEAR(camera.z, p.z + 54.237f, 1e-3);

  helpers->RemoveYunDaoStaff();
  EXPECT_TRUE(helpers->yunDaolist.empty());
  EXPECT_FALSE(helper->gameObject().activeSelf());
  EXPECT_TRUE(helpers->CanCreateYunDaoStaff());
  helpers->CreateYunDaoSpirte();
  EXPECT_EQ(helpers->yunDaolist[0].Get(), helper);  // the pooled figure again
  EXPECT_TRUE(helper->gameObject().activeSelf());
}

TEST_F(HelperStaffTest, TheCakeVisitorStandsAtItsPointAndLeavesOnce) {
  helpers->RemoveDanGaoStaff();  // none there: nothing happens
  EXPECT_EQ(logs.Errors(), 0);
  ASSERT_TRUE(helpers->CanCreateDanGaoStaff());
  helpers->CreateDanGaoSpirte();
  DanGaoStaff* cake = helpers->danGaoStaff.Get();
  ASSERT_TRUE(cake);
  EXPECT_FALSE(helpers->CanCreateDanGaoStaff());
  EXPECT_EQ(cake->transform().position(), glm::vec3(-5, 0, 7));
  EXPECT_EQ(cake->transform().parent(), &helpers->transform());
  helpers->RemoveDanGaoStaff();
  EXPECT_FALSE(cake->gameObject().activeSelf());
  EXPECT_TRUE(helpers->CanCreateDanGaoStaff());
}

// Records amount and time of each feeding as pairs, without passing the call on to the base class.
class CoopBox : public ContainerBox {
 public:
  std::vector<double> fedAt;
  std::vector<int> fed;
  void AddProduct(int n) override {
    fed.push_back(n);
    fedAt.push_back(engine::Time::time());
  }
  using ContainerBox::AddProduct;
};

TEST_F(HelperStaffTest, AFeederFeedsAtTwoRestsBeforeEachLaterLegAndIdlesAtTheEnd) {
  MakeGrid(8, 12);
  auto* feeder = MakeWorker<YJC_FeedChickenEmployeeControl>("Feeder", nullptr, {0, 0, 0}, 4.0f);
  // This wait is the 1 s expected below between reaching point 2 and the feeding.
  feeder->action1_WaitTime = 1;
  feeder->InitEmployee(EmployeeType::采集员工, Record(SweetBuildingID::鸡蛋农场));
  feeder->EnabelEmployeeAI();
  auto* coop = Make<CoopBox>("Coop");
  const std::vector<glm::vec3> route = {{2, 0, 0}, {4, 0, 0}, {6, 0, 0}, {8, 0, 0}, {10, 0, 0}};
  feeder->StartMove(route, coop, nullptr);

  // Arrival times at each point (4 units/s, 2 units a leg: half a second of walking).
  std::vector<double> arrived(route.size(), -1), left(route.size(), -1);
  // Walking 10 units takes 2.5 s, feeding 1 s and the two rests 4 s, about 7.5 s in all, so 12 s
  // leave room to see that the worker stays at the end.
  for (double t = 0; t < 12; t += 0.02) {
    game().Step(0.02);
    const glm::vec3 p = feeder->transform().position();
    for (std::size_t i = 0; i < route.size(); ++i) {
      // A frame moves the worker 0.08 units, so even when it passes a point without stopping, some
      // frame ends within 0.04 of it and is caught by this radius.
      const bool here = glm::length(p - route[i]) < 0.06f;
      if (here && arrived[i] < 0) arrived[i] = engine::Time::time();
      if (!here && arrived[i] >= 0 && left[i] < 0) left[i] = engine::Time::time();
    }
  }
  ASSERT_EQ(coop->fed, (std::vector<int>{8}));
  EXPECT_NEAR(coop->fedAt[0] - arrived[2], 1.0, 0.1);  // the feeding bar
  EXPECT_EQ(feeder->npcState, EmployeeState::Idle);
  EXPECT_NEAR(left[2] - coop->fedAt[0], 2.0, 0.15);    // rest before the leg to 3
  EXPECT_NEAR(left[3] - arrived[3], 2.0, 0.15);        // and before the leg to 4
  EXPECT_LT(left[1] - arrived[1], 0.2);                // no stop at 1 (the walk polls every 0.1 s)
  ASSERT_GE(arrived[4], 0);
  // Still -1: the worker never left the last point within the 12 s.
  EXPECT_LT(left[4], 0);
  EXPECT_EQ(feeder->_anim->currentStateName(), "idle");
}

}  // namespace
