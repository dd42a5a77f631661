// The movement layer alone, with no worker controller above it: it learns of an arrival only
// from the navigation's fixed step, which passes over figures that have arrived or have
// nowhere to go. Each walk must still arrive once: a first one, one issued by the arrival
// before it, one after a walk to nowhere, and one after the figure went back to its pool.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "workers/AIComponent.h"
#include "workers/WorkersTestSupport.h"

namespace {

class AIComponentTest : public WorkersGame {
 protected:
  void SetUp() override {
    StartBare();
    MakeGrid(8, 10);
    figure = MakeWorker<AIComponent>("figure", nullptr, {0, 0, 0});
    figure->OnCreate("figures");
  }
  bool At(const glm::vec3& p) const { return glm::distance(figure->transform().position(), p) < 0.06f; }
  AIComponent* figure = nullptr;
};

TEST_F(AIComponentTest, EveryWalkArrivesOnceThroughTheFixedStep) {
  int arrivals = 0;
  const glm::vec3 a(3, 0, 0), b(3, 0, 4), c(0, 0, 4);
  figure->SetPos(a, PathRange::All, [&] {
    ++arrivals;
    figure->SetPos(b, PathRange::All, [&] { ++arrivals; });  // the next walk, from the arrival
  });
  ASSERT_TRUE(RunUntil([&] { return arrivals == 2; }, 10));
  EXPECT_TRUE(At(b));
  Run(0.5);
  EXPECT_EQ(arrivals, 2);  // once each

  figure->SetPos(static_cast<PointNode*>(nullptr), PathRange::All, [&] { ++arrivals; });
  Run(0.5);
  EXPECT_EQ(arrivals, 2);
  figure->SetPos(c, PathRange::All, [&] { ++arrivals; });
  ASSERT_TRUE(RunUntil([&] { return arrivals == 3; }, 10));
  EXPECT_TRUE(At(c));

  figure->OnRecycle();
  figure->OnCreate("figures");
  figure->SetPos(a, PathRange::All, [&] { ++arrivals; });
  ASSERT_TRUE(RunUntil([&] { return arrivals == 4; }, 10));
  EXPECT_TRUE(At(a));
  Run(0.5);
  EXPECT_EQ(arrivals, 4);
}

}  // namespace
