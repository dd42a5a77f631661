// The real window under X (Xvfb, started here when there is no display), driven by a real
// mouse through xdotool: a drag pans the map, the wheel zooms between the camera's limits, and
// a click on a building taps it (the camera flies to it and its page opens).
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "app/WindowSession.h"
#include "core/GameDataManager.h"
#include "core/GameEntry.h"
#include "data/SweetBuildingData.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Window.h"
#include "engine/ui/PanelKit.h"
#include "engine/ui/UISystem.h"
#include "support/GameFixture.h"
#include "support/XDisplay.h"
#include "world/BuildingBase.h"
#include "world/CameraManager.h"
#include "world/MapManager.h"

extern char** environ;

namespace {

bool HaveProgram(const char* name) {
  std::string cmd = std::string("command -v ") + name + " >/dev/null 2>&1";
  return std::system(cmd.c_str()) == 0;
}

class WindowMouseTest : public ::testing::Test {
 protected:
  test_support::IgnoreGlDriverLeaks driverLeaks_;
  void SetUp() override {
    if (std::string why = test_support::EnsureXDisplay(); !why.empty()) GTEST_SKIP() << "no X display: " << why;
    if (!HaveProgram("xdotool")) GTEST_SKIP() << "xdotool is not installed (scripts/install-deps)";
    setenv("SDL_VIDEODRIVER", "x11", 1);
    // A returning player with the tutorial done, so that the map takes the mouse.
    test_.UseSourceAssets();
    test_.options.scene = "Factory";
    ASSERT_TRUE(test_.Start());
    GameDataManager* data = GameEntry::GameData();
    data->SetBool("GuideID新手引导", true);
    data->SetBool("CompleteGuide", true);
    data->SetBool("EnableOfflineMode", false);
    test_.Stop();
    std::string error;
    session_ = WindowSession::Open(test_.options, 60, error);
    ASSERT_TRUE(session_) << error;
    // The loading page keeps the screen for about 8.4 s of real time (longer on a busy machine,
    // whose slow frames the game's clock counts only in part).
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    GameDataManager* game = GameEntry::GameData();
    while (!game->GetBool("GameLoading") && std::chrono::steady_clock::now() < deadline) session_->Frame();
    ASSERT_TRUE(game->GetBool("GameLoading")) << "the loading page closed";
    Pump(0.3);
    camera_ = CameraManager::InstanceOrNull();
    ASSERT_TRUE(camera_);

  }
  void TearDown() override {
    if (session_) session_->Quit();
    session_.reset();
    setenv("SDL_VIDEODRIVER", "dummy", 1);
  }

  void Pump(double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) session_->Frame();
  }

  // Runs xdotool with these arguments on the game's window while the game runs its frames.
  void Xdotool(std::vector<std::string> args) {
    std::vector<std::string> argv{"xdotool", "search", "--sync", "--name", "^Sugarworks$"};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> raw;
    for (auto& a : argv) raw.push_back(a.data());
    raw.push_back(nullptr);
    pid_t pid = -1;
    ASSERT_EQ(posix_spawnp(&pid, "xdotool", nullptr, nullptr, raw.data(), environ), 0);
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (waitpid(pid, &status, WNOHANG) == 0) {
      session_->Frame();
      if (std::chrono::steady_clock::now() > deadline) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        FAIL() << "xdotool did not finish";
      }
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "xdotool failed";
    Pump(0.3);
  }

  // Window points of a canvas point (the window is 540 x 960: half the canvas).
  static std::vector<std::string> At(glm::vec2 canvas) {
    return {std::to_string(static_cast<int>(canvas.x / 2)), std::to_string(static_cast<int>(canvas.y / 2))};
  }

  TestGame test_;
  std::unique_ptr<WindowSession> session_;
  CameraManager* camera_ = nullptr;
};

// One test, so that the loading page is waited out once.
TEST_F(WindowMouseTest, DragPansWheelZoomsAndAClickTapsABuilding) {
  const glm::vec3 start = camera_->Position();
  const float startSize = camera_->OrthographicSize();
  // %@ is the window xdotool found; moves are relative to it.
  Xdotool({"mousemove", "--window", "%@", "270", "600", "mousedown", "1", "sleep", "0.1",
           "mousemove", "--window", "%@", "300", "560", "sleep", "0.1",
           "mousemove", "--window", "%@", "340", "500", "sleep", "0.1",
           "mousemove", "--window", "%@", "370", "450", "sleep", "0.1", "mouseup", "1"});
  const glm::vec3 panned = camera_->Position();
  EXPECT_GT(glm::length(panned - start), 2.0f) << "a drag of 180 points moves the camera";
  EXPECT_FLOAT_EQ(panned.y, start.y);

  // A long drag stops at the map's bounds.
  std::vector<std::string> far{"mousemove", "--window", "%@", "20", "20", "mousedown", "1"};
  for (int i = 0; i < 12; ++i)
    for (const char* step : {"mousemove", "--window", "%@", i % 2 ? "20" : "520", i % 2 ? "20" : "940", "sleep", "0.05"})
      far.emplace_back(step);
  far.insert(far.end(), {"mouseup", "1"});
  Xdotool(far);
  const glm::vec3 edge = camera_->Position();
  EXPECT_GE(edge.x, camera_->_cameraTouch.boundsX.x);
  EXPECT_LE(edge.x, camera_->_cameraTouch.boundsX.y);
  EXPECT_GE(edge.z, camera_->_cameraTouch.boundsY.x);
  EXPECT_LE(edge.z, camera_->_cameraTouch.boundsY.y);

  const float size = camera_->OrthographicSize();
  Xdotool({"mousemove", "--window", "%@", "270", "480", "click", "5", "sleep", "0.05", "click", "5"});
  EXPECT_GT(camera_->OrthographicSize(), size) << "the wheel towards the user zooms out";
  Xdotool({"click", "--repeat", "30", "--delay", "20", "4"});
  EXPECT_FLOAT_EQ(camera_->OrthographicSize(), camera_->_cameraTouch.minZoom);

  // Back to the first view; a building in sight there, clear of the main screen's buttons.
  camera_->SetPosition(start);
  camera_->SetOrthographicSize(startSize);
  Pump(0.1);
  MapManager* map = GameEntry::Map();
  ASSERT_TRUE(map);
  BuildingBase* tapped = nullptr;
  glm::vec2 canvas{0};
  for (BuildingBase* b : map->allBuildingBaseList) {
    if (b->ID == 10 || !b->gameObject().activeInHierarchy()) continue;  // the loading area flies off-centre
    for (auto* c : b->gameObject().GetComponentsInChildren<engine::BoxCollider>(false)) {
      if (!c->enabled() || !((1 << c->gameObject().layer()) & map->buildMask)) continue;
      glm::vec2 p;
      if (!MapCanvasPoint(c->bounds().center, p) || p.x < 60 || p.x > 1020 || p.y < 300 || p.y > 1600) continue;
      if (engine::ui::UISystem::Get().IsPointerOverUI(p)) continue;
      engine::RaycastHit hit;
      if (!engine::Physics::Raycast(MapPointerRay(p), hit, engine::Physics::kInfinity, map->buildMask) ||
          hit.collider != c)
        continue;
      tapped = b;
      canvas = p;
      break;
    }
    if (tapped) break;
  }
  ASSERT_TRUE(tapped) << "a building is in view at the first camera position";

  std::vector<std::string> click{"mousemove", "--window", "%@"};
  for (auto& a : At(canvas)) click.push_back(a);
  click.insert(click.end(), {"click", "1"});
  Xdotool(click);
  Pump(1.5);
  EXPECT_EQ(map->CurSelectBuilding.Get(), tapped);
  const BuildingPos* target = camera_->GetBuildingPos(tapped->ID);
  ASSERT_TRUE(target);
  EXPECT_FLOAT_EQ(camera_->OrthographicSize(), camera_->upgradeSize) << "the camera flew to the building";
  EXPECT_LT(glm::length(camera_->Position() - target->UnlockPos), 3.0f);
  // The page is opened by name: the build page for a locked building, the vault's, or the
  // upgrade page (each checked once its template has come with its page).
  const char* page = !tapped->Data || tapped->Data->Level() == 0 ? "UIPage_Build"
                     : tapped->ID == 11                           ? "UIPage_Treasury"
                                                                  : "UIPage_UpgradeAndStaff";
  if (std::filesystem::exists(std::filesystem::path(SW_SOURCE_ASSETS) / "UI" / (std::string(page) + ".json")))
    EXPECT_TRUE(engine::ui::PanelKit::Get().GetPanel(page)) << page;
}

}  // namespace
