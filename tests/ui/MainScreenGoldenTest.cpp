// The main screen with the top bar over a small yard, in Chinese and in English, compared with
// tests/golden/ui_main_*.png within a tolerance (SW_UPDATE_GOLDEN=1 rewrites them; look at
// them before committing).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "../support/GameFixture.h"
#include "core/GameDataManager.h"
#include "core/EventManager.h"
#include "core/GameEntry.h"
#include "core/LocalizationManager.h"
#include "core/ScenarioCommands.h"
#include "data/DataManager.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraComponent.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Image.h"
#include "engine/render/SceneShapes.h"
#include "engine/scene/GameObject.h"

namespace {

namespace fs = std::filesystem;
const fs::path kGolden = fs::path(SW_TEST_FIXTURES).parent_path() / "golden";

class NoHost : public ScenarioHost {
 public:
  void Advance(double) override {}
  void Frame(double) override {}
  bool Restart(std::string&) override { return false; }
  void Quit() override {}
  bool LoggedSincePrevious(std::string_view, std::string_view) const override { return false; }
  void MarkLog() override {}
};

struct GoldenCase {
  SystemLanguage language;
  const char* golden;
};

class MainScreenGolden : public GameFixture, public ::testing::WithParamInterface<GoldenCase> {
 protected:
  void SetUp() override { test.UseSourceAssets(); }
  void TearDown() override { LocalizationManager::SetDeviceLanguageOverride(std::nullopt); }
  // A returning player at task step 2 with large figures, once the loading page has gone,
  // with a hint shown and double income running.
  void StartReturning() {
    LocalizationManager::SetDeviceLanguageOverride(GetParam().language);
    StartGame();
    GameDataManager& data = *GameEntry::GameData();
    data.SetBool("CompleteGuide", true);
    data.SetBool("EnableOfflineMode", false);
    data.SetInt("TaskStateID", 2);
    data.SetDouble("Money", 999990);
    data.SetDouble("Diamond", 12345);
    ASSERT_TRUE(test.Restart());
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    engine::Camera pose = engine::Camera::MapView(engine::Camera::MapPositionFor({0, 0, 0}), 15.0f);
    cam->transform().SetPosition(pose.position);
    cam->transform().SetRotation(pose.rotation);
    cam->AddComponent<engine::CameraComponent>()->orthographicSize = 15.0f;
    engine::GameObject* ground = engine::GameObject::Create("Ground");
    ground->transform().SetLocalScale({3, 1, 3});
    auto* r = ground->AddComponent<engine::ShapeRenderer>();
    r->kind = engine::ShapeKind::Plane;
    r->color = *engine::ParseColor("#7EC850");
    for (int i = 0; i < 60 * 10; ++i) game().Step(1.0 / 60);
    // A money box asks for the hint and double income runs.
    GameEntry::Event()->Send(EventID::RefreshTipsBubbleUI, ground->GetInstanceID(),
                             GameEntry::Localization()->GetValue("有订单的报酬可以领取！"));
    GameEntry::Data()->StartDoubleMoney();
    for (int i = 0; i < 60; ++i) game().Step(1.0 / 60);
  }
  engine::Image Screenshot() {
    NoHost host;
    const fs::path file = fs::temp_directory_path() / ("sw_main_" + std::to_string(::getpid()) + ".png");
    ScenarioCall call{host, 1, {file.string()}, file.string(), {}, {}};
    const auto* command = ScenarioCommands::Global().Find("screenshot");
    EXPECT_TRUE(command && command->handler(call)) << call.error;
    engine::Image img;
    EXPECT_TRUE(engine::LoadPng(file.string(), img));
    fs::remove(file);
    return img;
  }
};

TEST_P(MainScreenGolden, MatchesTheGoldenImage) {
  if (!engine::FontLibrary().available()) GTEST_SKIP() << "no CJK font installed (fonts-wqy-microhei)";
  StartReturning();
  const engine::Image frame = Screenshot();
  const fs::path golden = kGolden / GetParam().golden;
  const char* update = std::getenv("SW_UPDATE_GOLDEN");
  if ((update && *update == '1') || !fs::exists(golden)) {
    ASSERT_TRUE(engine::SavePng(golden.string(), frame));
    if (!(update && *update == '1')) FAIL() << "golden image " << golden << " was missing and has been written; review it";
    return;
  }
  engine::Image expected;
  ASSERT_TRUE(engine::LoadPng(golden.string(), expected));
  const engine::ImageDifference d = engine::CompareImages(frame, expected, 48);
  ASSERT_TRUE(d.sameSize);
  EXPECT_LT(d.meanChannelDelta, 3.0);
  EXPECT_LT(d.differingFraction, 0.03);
  if (HasFailure()) {
    const fs::path actual = fs::temp_directory_path() / (std::string("actual_") + GetParam().golden);
    engine::SavePng(actual.string(), frame);
    ADD_FAILURE() << "this frame was written to " << actual;
  }
}

INSTANTIATE_TEST_SUITE_P(UIMain, MainScreenGolden,
                         ::testing::Values(GoldenCase{SystemLanguage::ChineseSimplified, "ui_main_zh.png"},
                                           GoldenCase{SystemLanguage::English, "ui_main_en.png"}));

}  // namespace
