// Where a tap on each building flies the camera: the flight must end with that building in
// the middle of the screen (the airship loading area's tap adds an offset to its target),
// and the camera goes back to where it was when the building's page closes.
#include <gtest/gtest.h>

#include "WorldTestSupport.h"
#include "core/ScenarioCommands.h"
#include "data/SweetBuildingData.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "ui/UIManager.h"
#include "world/BuildingBase.h"
#include "world/CameraManager.h"
#include "world/MapManager.h"

namespace {

constexpr double kFrame = 1.0 / 60;

// Runs the game's own frames for the tap command.
class GameHost : public ScenarioHost {
 public:
  explicit GameHost(TestGame& test) : test_(test) {}
  void Advance(double seconds) override { test_.Run(seconds, kFrame); }
  void Frame(double dt) override { test_.game().Step(dt); }
  bool Restart(std::string&) override { return false; }
  void Quit() override {}
  bool LoggedSincePrevious(std::string_view, std::string_view) const override { return false; }
  void MarkLog() override {}

 private:
  TestGame& test_;
};

class BuildingTapTargetsTest : public WorldGame {
 protected:
  bool Tap(int id) {
    GameHost host(test);
    const std::string arg = std::to_string(id);
    ScenarioCall call{host, 1, {"building", arg}, "building " + arg, {}, {}};
    const auto* command = ScenarioCommands::Global().Find("tap");
    const bool ok = command && command->handler(call);
    EXPECT_TRUE(ok) << call.error;
    return ok;
  }
  // The building whose collider the ray through the middle of the screen meets first.
  BuildingBase* BuildingInTheMiddle() {
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(MapPointerRay({540, 960}), hit, engine::Physics::kInfinity,
                                  GameEntry::Map()->buildMask))
      return nullptr;
    return hit.collider->gameObject().GetComponentInParent<BuildingBase>();
  }
};

TEST_F(BuildingTapTargetsTest, EveryBuildingsTapEndsWithThatBuildingInTheMiddle) {
  // Half the factories built, so that both the build page's and the upgrade page's flights
  // are taken.
  StartFactory([](GameDataManager& data) {
    for (const char* name : {"可可果工厂", "巧克力工厂", "鸡蛋农场", "蛋糕工厂"})
      data.SetInt(std::string(UserData::BuildingLevel) + name, 1);
  });
  test.Run(9.0, kFrame);  // the loading page has closed
  CameraManager* cam = GameEntry::Camera();
  MapManager* map = GameEntry::Map();
  ASSERT_EQ(map->allBuildingBaseList.size(), 11u);
  for (int id = 1; id <= 11; ++id) {
    SCOPED_TRACE("building " + std::to_string(id));
    BuildingPos* target = cam->GetBuildingPos(id);
    ASSERT_NE(target, nullptr);
    // Start a little beside the target, as a player who panned there would.
    cam->SetPosition(target->UnlockPos + glm::vec3(3, 0, -2));
    game().Step(kFrame);
    if (!Tap(id)) continue;
    test.Run(1.5, kFrame);
    EXPECT_FALSE(cam->IsFlying());
    EXPECT_FLOAT_EQ(cam->OrthographicSize(), 20.0f);
    BuildingBase* middle = BuildingInTheMiddle();
    ASSERT_NE(middle, nullptr) << "no building in the middle of the screen";
    EXPECT_EQ(middle->ID, id);
    GameEntry::UI()->CloseAllPopUI();
    test.Run(1.5, kFrame);
  }
}

TEST_F(BuildingTapTargetsTest, ClosingTheTappedBuildingsPageFliesTheCameraBack) {
  StartFactory([](GameDataManager& data) {
    data.SetInt(std::string(UserData::BuildingLevel) + "可可果工厂", 1);
    data.SetInt(std::string(UserData::BuildingLevel) + "巧克力工厂", 1);
  });
  test.Run(9.0, kFrame);
  CameraManager* cam = GameEntry::Camera();
  const glm::vec3 before = cam->GetBuildingPos(2)->UnlockPos + glm::vec3(6, 0, -4);
  cam->SetPosition(before);
  game().Step(kFrame);
  ASSERT_TRUE(Tap(2));
  test.Run(1.5, kFrame);
  ASSERT_NE(GameEntry::UI()->GetUI("UIPage_UpgradeAndStaff"), nullptr);
  EXPECT_GT(glm::length(cam->Position() - before), 5.0f);

  GameEntry::UI()->CloseUI("UIPage_UpgradeAndStaff");
  test.Run(1.5, kFrame);
  EXPECT_LT(glm::length(cam->Position() - before), 1e-3f);
  EXPECT_FLOAT_EQ(cam->OrthographicSize(), 15.0f);
  EXPECT_TRUE(cam->IsEnableCameraTouch());

  // A flight elsewhere while the page is open (to the vault) keeps the camera where it went.
  ASSERT_TRUE(Tap(2));
  test.Run(1.5, kFrame);
  cam->Move2Building(11, CameraMoveType::Unlock, nullptr);
  test.Run(1.0, kFrame);
  const glm::vec3 atVault = cam->Position();
  GameEntry::UI()->CloseUI("UIPage_UpgradeAndStaff");
  test.Run(1.5, kFrame);
  EXPECT_LT(glm::length(cam->Position() - atVault), 1e-3f);
}

}  // namespace
