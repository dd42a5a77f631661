// What the map shows of the factory: the first view, the scaffold of a construction and the
// moving belts.
#include <gtest/gtest.h>

#include "WorldTestSupport.h"
#include "data/SweetBuildingData.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/View.h"
#include "engine/scene/Runtime.h"
#include "engine/time/Clock.h"
#include "engine/ui/UISystem.h"
#include "world/Aircraft.h"
#include "world/BeltSlats.h"
#include "world/BuildingBase.h"
#include "world/CameraManager.h"
#include "world/Factory.h"
#include "world/MapManager.h"

namespace {

// Length in seconds of one frame at 60 per second, used as the step wherever a test advances the
// game.
constexpr double kFrame = 1.0 / 60;

class WorldLooksTest : public WorldGame {
 protected:
  // The levels go into the save between the two starts that StartFactory makes, so the map comes
  // up with both factories already at level 1. The more callback runs last and can therefore add
  // keys or override the ones set here.
  void StartChocolateChain(const std::function<void(GameDataManager&)>& more = nullptr) {
    StartFactory([more](GameDataManager& data) {
      data.SetInt(std::string(UserData::BuildingLevel) + "可可果工厂", 1);
      data.SetInt(std::string(UserData::BuildingLevel) + "巧克力工厂", 1);
      data.SetBool("EnableOfflineMode", false);
      if (more) more(data);
    });
  }
  // Gives null when nothing lies at the path, so callers assert the result before using it. The
  // building itself must not be null.
  static engine::GameObject* Child(BuildingBase* b, const std::string& path) {
    engine::Transform* t = b->transform().Find(path);
    return t ? &t->gameObject() : nullptr;
  }
  // Builds the frame's draw list, as the window and screenshots do.
  static void DrawFrame() {
    // The list is thrown away; the call is made for what building it does to the drawn objects,
    // such as moving the belt slats.
    engine::DrawList list;
    engine::View::Get().Build(list);
  }
  // True when the point is on the screen and no page covers it.
  static bool InPlainSight(const glm::vec3& world) {
    glm::vec2 p;
    // The order of the conditions matters: p is read only after MapCanvasPoint has succeeded. The
    // canvas is 1080 by 1920, and a point exactly on its edge counts as outside.
    return MapCanvasPoint(world, p) && p.x > 0 && p.x < 1080 && p.y > 0 && p.y < 1920 &&
           !engine::ui::UISystem::Get().IsPointerOverUI(p);
  }
};

TEST_F(WorldLooksTest, TheFirstViewShowsTheChocolateChainItsWarehouseAndTheFirstAirship) {
  StartChocolateChain();
  test.Run(20.0, kFrame);  // the loading page has closed and the first airship has docked
  MapManager* map = GameEntry::Map();
  CameraManager* cam = GameEntry::Camera();
  ASSERT_TRUE(map && cam);
  // What is in sight depends on the zoom, so the zoom is pinned to the camera's _size before the
  // points are checked.
  EXPECT_FLOAT_EQ(cam->OrthographicSize(), cam->_size);
  for (int id : {1, 2}) {
    SCOPED_TRACE("building " + std::to_string(id));
    BuildingBase* b = map->GetBuildingBase(id);
    ASSERT_TRUE(b);
    auto* collider = b->GetComponentInChildren<engine::BoxCollider>();
    ASSERT_TRUE(collider);
    EXPECT_TRUE(InPlainSight(collider->bounds().center));
  }
  EquipmentBase* warehouse = map->GetEquipment(EquipmentID::巧克力仓库);
  ASSERT_TRUE(warehouse);
  EXPECT_TRUE(InPlainSight(warehouse->transform().position()));
  // The cast gives null both when the equipment is absent and when it is not an Aircraft, so one
  // assertion covers both.
  auto* airship = dynamic_cast<Aircraft*>(map->GetEquipment(EquipmentID::飞艇1));
  ASSERT_TRUE(airship);
  EXPECT_EQ(airship->phase, Aircraft::Phase::Loading);
  EXPECT_TRUE(InPlainSight(airship->transform().position()));
}

TEST_F(WorldLooksTest, AConstructionStandsInScaffoldUntilItIsDone) {
  // These keys save a construction that is already under way and starts at the current clock time,
  // so the restart has to restore it with its scaffold. No level is saved for this building.
  StartChocolateChain([](GameDataManager& data) {
    data.SetBool("InBuilding蛋糕工厂", true);
    data.SetDateTime("BuildDate蛋糕工厂", engine::Clock::Now());
    data.SetBool("蛋糕工厂BuildingState", true);
  });
  game().Step(kFrame);
  BuildingBase* cake = GameEntry::Map()->GetBuildingBase(6);
  ASSERT_TRUE(cake && cake->Data && cake->Data->InBuilding());
  engine::GameObject* scaffold = Child(cake, "BuildChuiziAni/Scaffold");
  engine::GameObject* looks = Child(cake, "UnLock/Looks");
  ASSERT_TRUE(scaffold && looks);
  EXPECT_TRUE(scaffold->activeInHierarchy()) << "the scaffold stands from the start of the game";
  EXPECT_TRUE(cake->HeadTimeTips->gameObject().activeInHierarchy()) << "with its countdown";
  EXPECT_FALSE(looks->activeInHierarchy());
  EXPECT_GE(scaffold->transform().childCount(), 10);

  // Jumps the clock beyond the build time instead of playing through it; the extra 1 avoids
  // landing exactly on the end. The short run afterwards gives the game frames in which to notice
  // and finish the building.
  engine::Runtime::Current().clock().Advance(cake->Data->CurBuildTime() + 1);
  test.Run(0.1, kFrame);
  EXPECT_EQ(cake->Data->Level(), 1);
  EXPECT_FALSE(scaffold->activeInHierarchy()) << "the scaffold goes when the building is done";
  EXPECT_FALSE(cake->HeadTimeTips->gameObject().activeInHierarchy());
  EXPECT_TRUE(looks->activeInHierarchy());

  // A construction started by the player puts it up again.
  BuildingBase* cola = GameEntry::Map()->GetBuildingBase(4);
  engine::GameObject* colaScaffold = Child(cola, "BuildChuiziAni/Scaffold");
  ASSERT_TRUE(colaScaffold);
  EXPECT_FALSE(colaScaffold->activeInHierarchy());
  // No frame is stepped between this call and the check, so DoBuild itself has to show the
  // scaffold.
  cola->DoBuild();
  EXPECT_TRUE(colaScaffold->activeInHierarchy());
}

TEST_F(WorldLooksTest, AFactoryWithNLinesShowsNBelts) {
  StartChocolateChain([](GameDataManager& data) { data.SetInt(std::string(UserData::BuildingLevel) + "可乐工厂", 1); });
  game().Step(kFrame);
  for (int id : {2, 4}) {  // a conveyor-mode and the pack-mode factory
    auto* factory = dynamic_cast<Factory*>(GameEntry::Map()->GetBuildingBase(id));
    ASSERT_TRUE(factory);
    engine::GameObject* belts = Child(factory, "Belts");
    ASSERT_TRUE(belts);
    for (int lines = 1; lines <= 3; ++lines) {
      // The count is read straight after the call, without a frame in between, so the belts must
      // be switched on inside it. Both factories go through 1, 2 and 3 lines.
      factory->UpdateConveyorBeltModel(lines);
      EXPECT_EQ(belts->GetComponentsInChildren<BeltSlats>(false).size(), static_cast<std::size_t>(lines))
          << "building " << id << " with " << lines << " lines";
    }
  }
}

TEST(BeltSlatsTest, SlatsSitInEqualCellsAndWrapWithTheOffset) {
  struct Case {
    int i, n;
    float offset, length, z;
  } cases[] = {
      {0, 4, 0.0f, 2.0f, -1.0f},  {1, 4, 0.0f, 2.0f, -0.5f},  {3, 4, 0.0f, 2.0f, 0.5f},
      {3, 4, 0.25f, 2.0f, -1.0f},  // the far slat wraps to the near end
      {1, 4, 1.0f, 2.0f, -0.5f},   // a whole offset: every slat back in its place
      {0, 4, 2.6f, 2.0f, 0.2f},    {2, 5, 0.1f, 3.0f, 0.0f},  {0, 0, 0.3f, 2.0f, 0.0f},
  };
  // The expected values fit z = fraction(i / n + offset) * length - length / 2. Slat 0 of 4 at
  // offset 2.6 on length 2 keeps the fraction 0.6, giving 1.2 - 1 = 0.2. Slat 3 of 4 at 0.25
  // reaches exactly 1, which wraps to 0 and gives -1. With no slats the answer is 0 rather than a
  // division by zero.
  for (const Case& c : cases)
    EXPECT_NEAR(BeltSlats::SlatZ(c.i, c.n, c.offset, c.length), c.z, 1e-5f)
        << "slat " << c.i << " of " << c.n << " at offset " << c.offset;
}

TEST_F(WorldLooksTest, ABeltsSlatsRideTowardsItsBoxAsFastAsItsProducts) {
  StartChocolateChain();
  test.Run(1.0, kFrame);
  auto* factory = dynamic_cast<Factory*>(GameEntry::Map()->GetBuildingBase(2));
  ASSERT_TRUE(factory);
  auto* conveyor = factory->GetComponentInChildren<MapConveyor>();
  ASSERT_TRUE(conveyor && conveyor->startTrans && conveyor->endTrans);
  // The distance is divided by moveSpeed, which therefore acts as a travel time: a distance of 6
  // with a moveSpeed of 3 gives 2 units per second.
  const float conveyorSpeed =
      glm::length(conveyor->endTrans->transform().position() - conveyor->startTrans->transform().position()) /
      conveyor->moveSpeed;
  // Local z runs from the machine's side to the box, and from the conveyor's start to its end.
  const std::pair<const char*, float> belts[] = {{"Belts/Belt1/Line1", factory->productSpeed}, {"MapConveyor", conveyorSpeed}};
  for (const auto& [belt, expected] : belts) {
    SCOPED_TRACE(belt);
    engine::GameObject* node = Child(factory, belt);
    ASSERT_TRUE(node && node->activeInHierarchy());
    auto* slats = node->GetComponent<BeltSlats>();
    ASSERT_TRUE(slats && slats->slats.Get());
    engine::Transform& holder = slats->slats.Get()->transform();
    ASSERT_GE(holder.childCount(), 3);
    // Brings the slats up to the present before the first reading, so that the later difference
    // covers only the 0.2 seconds run in between.
    DrawFrame();
    const float before = holder.GetChild(0)->localPosition().z;
    test.Run(0.2, kFrame);
    EXPECT_EQ(holder.GetChild(0)->localPosition().z, before) << "nothing moves until a frame is drawn";
    DrawFrame();
    float after = holder.GetChild(0)->localPosition().z;
    // On a belt of length 2, a slat going from 0.9 to -0.9 is corrected to 1.1, a move of 0.2.
    // This undoes a single wrap, so the slat must travel less than one belt length between the
    // readings.
    if (after < before) after += slats->length;  // it wrapped
    // Slat positions are local while the expected speeds are in world units, hence the scale. The
    // 0.2 must match the time run above.
    const float speed = (after - before) * node->transform().lossyScale().z / 0.2f;
    EXPECT_NEAR(speed, expected, expected * 0.05f);
    // Wrapping must keep each slat within half a length of the middle; the small margin allows for
    // rounding.
    for (engine::Transform* t : holder.children()) EXPECT_LE(std::abs(t->localPosition().z), slats->length / 2 + 1e-4f);
  }
}

}  // namespace
