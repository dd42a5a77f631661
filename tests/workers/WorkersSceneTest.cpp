// Workers on the factory map: the station's carriers take an airship order from the
// warehouse, ride the staff elevator up, load the airship and come back.
#include <gtest/gtest.h>

#include "core/GameDataManager.h"
#include "core/UserData.h"
#include "workers/Elevators.h"
#include "workers/EmployeeManager.h"
#include "workers/WorkersTestSupport.h"
#include "world/Aircraft.h"
#include "world/MapManager.h"
#include "world/ProductStore.h"

namespace {

class WorkersSceneTest : public WorkersGame {
 protected:
  // The factory map with the tutorial done and the chocolate factory built.
  void StartFactory() {
    // The game starts twice. The first start gives a running game whose data can be written, and
    // the restart then builds the map from the values set in between, so every value has to be set
    // before Restart.
    test.UseSourceAssets();
    test.options.scene = "Factory";
    ASSERT_TRUE(test.Start());
    GameDataManager* data = GameEntry::GameData();
    data->SetBool(std::string(UserData::GuideID) + "新手引导", true);
    data->SetBool("CompleteGuide", true);
    data->SetBool(UserData::GameLoading, true);
    data->SetInt(std::string(UserData::BuildingLevel) + "巧克力工厂", 1);
    ASSERT_TRUE(test.Restart());
    game().Step(0.1);
  }
};

TEST_F(WorkersSceneTest, CarriersLoadAnAirshipFromTheWarehouseOverTheElevator) {
  StartFactory();
  MapManager* map = GameEntry::Map();
  auto* store = dynamic_cast<ProductStore*>(map->GetEquipment(EquipmentID::巧克力仓库));
  auto* area = dynamic_cast<AircraftManager*>(map->GetBuildingBase(10));
  ASSERT_TRUE(store && area && !area->aircrafts.empty());
  Aircraft* ship = area->aircrafts[0];
  // The stock matches the order exactly: an order of 2 is expected to put 40 pieces on the ship,
  // 20 for each unit. That is why the warehouse must read 0 once loading is done.
  store->AddProduct(40);
  area->CreateOneOrder(ship, {OrderData(2, ProductID::QiaoKeLi)});
  // At 0.05 s a step, 240 s is at most 4800 steps, and the wait ends on the first step that finds
  // 40 loaded.
  const bool loaded = RunUntil([&] { return ship->compeletOrderDic[ProductID::QiaoKeLi] >= 40; }, 240, 0.05);
  EXPECT_TRUE(loaded) << "loaded " << ship->compeletOrderDic[ProductID::QiaoKeLi];
  EXPECT_EQ(store->currentProducts, 0);

  // Every carrier comes back down and stands at its standby point.
  std::vector<EmployeeContorl*> carriers;
  // Only workers that exist and have IsRun set are collected, so idle slots in a manager's list
  // can't hold up the wait below. The list must not be empty, or that wait would succeed without
  // checking a single carrier.
  for (EmployeeManager* m : map->GetBuildingBase(9)->EmployeeManagers)
    for (auto& w : m->EmployeeAI)
      if (w && w->IsRun) carriers.push_back(w.Get());
  ASSERT_FALSE(carriers.empty());
  auto home = [&] {
    for (EmployeeContorl* w : carriers) {
      PointNode* p = PointManager::Instance()->FindNode(w->IdlePointName);
      // Being idle is not enough, as a carrier may also idle elsewhere, so it must stand within
      // 0.3 units of its point too. A point that can't be found counts as not home, which ends in
      // a timed-out wait and not in a null access.
      if (!p || w->npcState != EmployeeState::Idle || glm::length(w->transform().position() - p->Position()) > 0.3f)
        return false;
    }
    return true;
  };
  EXPECT_TRUE(RunUntil(home, 120, 0.05));
  // Errors in general don't fail the test, only those whose text mentions path nodes or
  // AIComponent.
  for (const auto& [level, text] : logs.lines) {
    if (level != engine::LogLevel::Error) continue;
    EXPECT_EQ(text.find("路径节点"), std::string::npos) << text;
    EXPECT_EQ(text.find("AIComponent"), std::string::npos) << text;
  }
}

}  // namespace

namespace {

TEST_F(WorkersSceneTest, RouteWorkersRunTheChocolateChainIntoTheWarehouse) {
  test.UseSourceAssets();
  test.options.scene = "Factory";
  ASSERT_TRUE(test.Start());
  GameDataManager* data = GameEntry::GameData();
  data->SetBool(std::string(UserData::GuideID) + "新手引导", true);
  data->SetBool("CompleteGuide", true);
  data->SetBool(UserData::GameLoading, true);
  // Both factories of the chain are built here, while StartFactory builds only the chocolate one.
  data->SetInt(std::string(UserData::BuildingLevel) + "可可果工厂", 1);
  data->SetInt(std::string(UserData::BuildingLevel) + "巧克力工厂", 1);
  ASSERT_TRUE(test.Restart());
  auto* store = dynamic_cast<ProductStore*>(GameEntry::Map()->GetEquipment(EquipmentID::巧克力仓库));
  ASSERT_TRUE(store);
  // Read before the run, so that pay received on the way shows as a rise.
  const double money = GameEntry::Data()->Money();
  // The test puts no goods into the warehouse itself, so the count can rise only through the
  // game's own production and carrying. The wait stops at the first delivery, after at most 12000
  // steps.
  EXPECT_TRUE(RunUntil([&] { return store->currentProducts > 0; }, 600, 0.05));
  EXPECT_GT(GameEntry::Data()->Money(), money);  // carriers are paid per box
}

}  // namespace
