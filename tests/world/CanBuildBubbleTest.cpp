// The can-upgrade bubble over a building follows the money and the stage rewards as soon as
// they change.
#include <gtest/gtest.h>

#include "data/DataManager.h"
#include "data/SweetBuildingData.h"
#include "world/BuildingBase.h"
#include "world/MapManager.h"
#include "world/WorldTestSupport.h"

namespace {

class CanBuildBubbleTest : public WorldGame {};

TEST_F(CanBuildBubbleTest, TheBubbleFollowsTheMoneyAndTheStageRewards) {
  StartFactory();
  test.Run(0.2, 0.05);
  MapManager* map = GameEntry::Map();
  DataManager* data = GameEntry::Data();
  ASSERT_TRUE(map && data);
  BuildingBase* building = nullptr;
  // The loop doesn't stop at a match, so the last suitable building is used. It must have a bubble
  // and be unlocked but below its top level, as otherwise money and rewards could not switch the
  // bubble on.
  for (BuildingBase* b : map->allBuildingBaseList)
    if (b->CanBuildTip && b->Data && b->Data->IsUnlock() && !b->Data->IsMaxLevel() && b->ID != 11) building = b;
  ASSERT_TRUE(building);
  // This is a reference, so the GetReward calls below act on the list the building handed out and
  // not on a copy.
  auto& rewards = building->Data->CurBuildStageRewardData();
  ASSERT_FALSE(rewards.empty());
  auto bubbleAfter = [&](const char* step) {
    // A run of 0.3 s is longer than the 0.2 s interval, so at least one look at the bubble falls
    // between the change and the check.
    test.Run(0.3, 0.05);  // the bubble is looked at every 0.2 s
    SCOPED_TRACE(step);
    return building->CanBuildTip->gameObject().activeSelf();
  };
  const double price = building->Data->CurPrice();
  for (const auto& reward : rewards) reward.GetReward(true);
  // The money is set to exactly the price, so the test also covers the boundary: having just
  // enough must show the bubble.
  data->SetMoney(price);
  EXPECT_TRUE(bubbleAfter("affordable, every reward taken"));
  data->SetMoney(0);
  EXPECT_FALSE(bubbleAfter("spent"));
  data->SetMoney(price);
  EXPECT_TRUE(bubbleAfter("affordable again"));
  // The money still covers the price here, so one reward left untaken is the only reason for the
  // bubble to hide.
  rewards.back().GetReward(false);
  EXPECT_FALSE(bubbleAfter("a reward not taken"));
  rewards.back().GetReward(true);
  EXPECT_TRUE(bubbleAfter("taken"));
  building->Data->SetPriceBuffByResearch(0);
  building->Data->SetLevel(building->Data->MaxLevel);
  EXPECT_FALSE(bubbleAfter("at the top level"));
}

}  // namespace
