/*
 * Runs the real factory map and checks that it is complete, that progress survives a restart, and
 * that building and tapping work from start to end. Where a test needs progress, it passes
 * StartFactory a function that writes the saved values the map is then built from. Time is moved
 * by stepping frames, or by advancing the clock where a build would take long. The last group
 * feeds presses and releases to the UI system and watches the camera and the map's hit flag.
 */
#include <set>
#include <string>

#include "data/DataManager.h"
#include "data/SweetBuildingData.h"
#include "engine/render/InputEvent.h"
#include "engine/ui/UISystem.h"
#include "world/Aircraft.h"
#include "world/CameraManager.h"
#include "world/BuildingBase.h"
#include "world/Factory.h"
#include "world/MapManager.h"
#include "world/PointManager.h"
#include "world/ProductStore.h"
#include "world/WorldTestSupport.h"

namespace {

class FactorySceneTest : public WorldGame {};

TEST_F(FactorySceneTest, TheMapLoadsWithEveryBuildingAndThePointsItsEquipmentNames) {
  StartFactory();
  game().Step(0.1);
  // Nothing the map names is missing: path points, queues, lines, references of the scene.
  for (const auto& [level, text] : logs.lines) {
    // Other errors are let through; only texts that report something missing from the map fail the
    // test.
    if (level != engine::LogLevel::Error) continue;
    for (const char* fault : {"找不到名为", "Queue ", "Factory.json", "未找到传送带", "不存在对象池", "建筑没有配置数据"})
      EXPECT_EQ(text.find(fault), std::string::npos) << text;
  }
  MapManager* map = GameEntry::Map();
  ASSERT_TRUE(map);
  std::set<int> ids;
  for (BuildingBase* b : map->allBuildingBaseList) ids.insert(b->ID);
  EXPECT_EQ(ids, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
  EXPECT_EQ(map->secondFactorylist.size(), 4u);
  // No building levels were set for this start, so these three have to be at level 1 from the
  // beginning.
  for (int id : {9, 10, 11}) EXPECT_EQ(map->GetBuildingBase(id)->Data->Level(), 1) << id;
  for (EquipmentBase* e : map->equipmentList) {
    // These two kinds are left out, as the named points below are not required of them.
    if (e->EID == EquipmentID::钞票飞艇 || e->EID == EquipmentID::电梯) continue;
    // Point names are put together from the enum's name and a suffix, such as 巧克力仓库 + 交互点.
    // Renaming an enum value or a scene point on one side only breaks the look-up.
    const std::string name = EnumName(e->EID);
    for (const char* suffix : {"交互点", "检测点", "出口", "排队点1", "排队点3"})
      EXPECT_TRUE(PointManager::Instance()->FindNode(name + suffix)) << name << suffix;
  }
}

TEST_F(FactorySceneTest, OrdersPastTheLastTableStepTakeTheLastRecordBelowIt) {
  StartFactory([](GameDataManager& data) {
    data.SetInt(std::string(UserData::BuildingLevel) + "巧克力工厂", 1);
    data.SetInt(UserData::TaskStateID, 35);
  });
  auto* area = dynamic_cast<AircraftManager*>(GameEntry::Map()->GetBuildingBase(10));
  ASSERT_TRUE(area);
  const SweetOrderData* last = nullptr;
  // Searches for the highest level, so the result doesn't depend on the order of the table.
  for (const auto& r : GameEntry::Data()->GetAllSweetOrderData())
    if (!last || r.level > last->level) last = &r;
  // Makes sure the saved state of 35 really lies past the table; if the table grew to reach it,
  // the test would stop here.
  ASSERT_TRUE(last && last->level < 35);
  auto orders = area->LoadOrders(false);
  ASSERT_EQ(orders.size(), 1u);
  EXPECT_EQ(orders[0].productID, ProductID::QiaoKeLi);
  // Orders are counted in pieces, 20 for each unit in the table, so a record of 3 would give 60.
  EXPECT_EQ(orders[0].productNums, last->SweetNumber * 20);
}

TEST_F(FactorySceneTest, AWarehouseCountSurvivesACrash) {
  StartFactory([](GameDataManager& data) { data.SetInt(std::string(UserData::BuildingLevel) + "巧克力工厂", 1); });
  game().Step(0.1);
  auto* store = dynamic_cast<ProductStore*>(GameEntry::Map()->GetEquipment(EquipmentID::巧克力仓库));
  ASSERT_TRUE(store);
  store->AddProduct(40);
  // The restart goes without the quit step and no frame runs after AddProduct, so the count can't
  // rely on being saved at exit.
  ASSERT_TRUE(test.Restart(/*quit=*/false));
  game().Step(0.1);
  // The restart builds a new map, so the old pointer must not be used and the warehouse is looked
  // up again.
  store = dynamic_cast<ProductStore*>(GameEntry::Map()->GetEquipment(EquipmentID::巧克力仓库));
  ASSERT_TRUE(store);
  EXPECT_EQ(store->currentProducts, 40);
}

TEST_F(FactorySceneTest, CompletingTheChocolateFactoryUnlocksTheCocoaFactoryWithIt) {
  StartFactory();
  MapManager* map = GameEntry::Map();
  BuildingBase* chocolate = map->GetBuildingBase(2);
  BuildingBase* cocoa = map->GetBuildingBase(1);
  ASSERT_EQ(chocolate->Data->Level(), 0);
  int unlocked = 0;
  auto h = GameEntry::Event()->Register(EventID::UnlockBuilding, [&](int, const EventArgs&) { ++unlocked; });
  chocolate->DoBuild();
  EXPECT_FALSE(map->CanBuilding());
  // The clock jumps one second past the build time, and a single frame is then enough to finish
  // the build.
  engine::Runtime::Current().clock().Advance(chocolate->Data->CurBuildTime() + 1);
  game().Step(0.05);
  // The handler holds a reference to the local counter, so it has to be removed before the test
  // returns.
  GameEntry::Event()->UnRegister(h);
  EXPECT_EQ(chocolate->Data->Level(), 1);
  EXPECT_EQ(cocoa->Data->Level(), 1);
  // One DoBuild call must raise the event twice, once for each of the two factories.
  EXPECT_EQ(unlocked, 2);
  EXPECT_TRUE(map->CanBuilding());
  EXPECT_TRUE(dynamic_cast<Factory*>(chocolate)->CreateProductCo);
  // The default is true, so false can only come from a value that was really stored under the key.
  EXPECT_FALSE(GameEntry::GameData()->GetBool(chocolate->BuildingStateKey(), true));
}

}  // namespace

namespace {

class MapTapTest : public WorldGame {
 protected:
  void Press(glm::vec2 p) { engine::ui::UISystem::Get().HandleInput(engine::InputEvent::Down(p)); }
  void Release(glm::vec2 p) { engine::ui::UISystem::Get().HandleInput(engine::InputEvent::Up(p)); }
  // A canvas point on the station's collider (in view from the start).
  glm::vec2 StationPoint() {
    glm::vec2 p;
    EXPECT_TRUE(MapCanvasPoint(GameEntry::Map()->GetBuildingBase(9)->transform().position() + glm::vec3(2, 2, 0), p));
    return p;
  }
};

TEST_F(MapTapTest, AHeldPressOrAFarReleaseDoesNothing) {
  StartFactory();
  test.Run(9.0, 1.0 / 60);  // the loading page has closed
  CameraManager* cam = GameEntry::Camera();
  const glm::vec3 start = cam->Position();
  const glm::vec2 p = StationPoint();

  Press(p);
  // Held for 0.6 s, this press must not count as a tap; the second one below lasts a single frame
  // and must.
  test.Run(0.6, 1.0 / 60);  // held: the player pans
  Release(p);
  test.Run(1.0, 1.0 / 60);
  EXPECT_EQ(cam->Position(), start);
  EXPECT_TRUE(GameEntry::Map()->isHitBuilding);  // flags stay set after a long press

  Press(p);
  game().Step(1.0 / 60);
  Release(p);
  game().Step(1.0 / 60);
  // Gives the flight time to end before the camera's size and position are read.
  test.Run(1.0, 1.0 / 60);
  EXPECT_EQ(cam->OrthographicSize(), 20.0f);
  EXPECT_NE(cam->Position(), start);
  EXPECT_FALSE(GameEntry::Map()->isHitBuilding);
}

TEST_F(MapTapTest, LookUpsAnswerNoneForWhatIsNotThere) {
  StartFactory([](GameDataManager& data) { data.SetInt(std::string(UserData::BuildingLevel) + "巧克力工厂", 1); });
  MapManager* map = GameEntry::Map();
  EXPECT_EQ(map->GetBuildingBase(12), nullptr);
  EXPECT_EQ(map->GetBuildingBase("没有"), nullptr);
  // Looking up by name and by number must lead to the same building object.
  EXPECT_EQ(map->GetBuildingBase("巧克力工厂"), map->GetBuildingBase(2));
  EXPECT_TRUE(map->GetRandomLockSencondFactory(3).empty());
  EXPECT_EQ(map->GetRandomLockSencondFactory(2).size(), 1u);  // only one is unlocked
  EXPECT_EQ(map->GetLockSencondFactory().size(), 1u);
  EXPECT_TRUE(map->CanBuilding());
}

}  // namespace
