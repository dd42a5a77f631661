// The main screen with the top bar over a small yard, in Chinese and in English, compared with
// tests/golden/ui_main_*.png within a tolerance (SW_UPDATE_GOLDEN=1 rewrites them; look at
// them before committing).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "../support/GameFixture.h"
#include "../support/GoldenImage.h"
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
    return golden::Screenshot("frame.png");
  }
};

TEST_P(MainScreenGolden, MatchesTheGoldenImage) {
  if (!engine::FontLibrary().available()) GTEST_SKIP() << "no CJK font installed (fonts-wqy-microhei)";
  StartReturning();
  const engine::Image frame = Screenshot();
  golden::ExpectMatches(frame, GetParam().golden);
}

INSTANTIATE_TEST_SUITE_P(UIMain, MainScreenGolden,
                         ::testing::Values(GoldenCase{SystemLanguage::ChineseSimplified, "ui_main_zh.png"},
                                           GoldenCase{SystemLanguage::English, "ui_main_en.png"}));

}  // namespace
