// Screenshots of the tutorial's overlays over the factory map: a dialogue in both languages,
// and the finger with each of its looks over a building and over a button. Compared with
// tests/golden/guide_*.png within a tolerance (SW_UPDATE_GOLDEN=1 rewrites them; look at
// them before committing).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "../support/GameFixture.h"
#include "../support/GoldenImage.h"
#include "core/GameEntry.h"
#include "core/LocalizationManager.h"
#include "core/ScenarioCommands.h"
#include "engine/bt/BehaviorTree.h"
#include "engine/bt/BehaviorTreeLibrary.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Image.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PanelKit.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "progression/GuideManager.h"
#include "ui/MyButton.h"
#include "world/CameraManager.h"
#include "ui/UIManager.h"

namespace {

namespace fs = std::filesystem;
class GuideOverlayDrawTest : public GameFixture {
 protected:
  // The factory map of a new player, without the tutorial's own tree, the camera over the
  // station, in the given language.
  void StartMap(SystemLanguage language) {
    LocalizationManager::SetDeviceLanguageOverride(language);
    test.UseSourceAssets();
    test.options.scene = "Factory";
    StartGame();
    GameEntry::Guide()->_dicGuides.clear();
    Frames(600);  // the loading page has gone
    GameEntry::Camera()->SetPosition({-48.463f, 75.0f, 53.823f});
    GameEntry::Camera()->SetOrthographicSize(15);
    Frames(2);
  }
  void TearDown() override { LocalizationManager::SetDeviceLanguageOverride(std::nullopt); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) game().Step(1.0 / 60);
  }
  void Run(const std::string& root) {
    auto* bt = engine::GameObject::Create("GuideDrawTree")->AddComponent<engine::BehaviorTree>();
    bt->startWhenEnabled = false;
    std::string error;
    auto tree = engine::bt::BehaviorTreeLibrary::Get().BuildFromText(R"({"root":)" + root + "}", "test.json", *bt, &error);
    ASSERT_TRUE(tree) << error;
    bt->SetTree(std::move(tree));
    bt->EnableBehavior();
  }
  // A large button in the lower half of the screen, on the pop-up layer as a page's would be.
  void MakeButton() {
    auto* go = engine::GameObject::Create("Btn_GuideDemo", &engine::ui::PanelKit::Get().LayerNode(2).transform());
    auto& rect = engine::ui::RectTransform::Of(*go);
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetSizeDelta({300, 130});
    rect.SetAnchoredPosition({180, -420});
    go->AddComponent<engine::ui::Image>()->sprite = engine::ui::SpriteAtlases::Get().Find("UIAtlas/Button_Yellow");
    go->AddComponent<MyButton>();
  }
  engine::Image Screenshot(const std::string& name) {
    return golden::Screenshot(name);
  }
  void ExpectMatchesGolden(const std::string& name) {
    const engine::Image frame = Screenshot(name);
    golden::ExpectMatches(frame, name);
  }
};

// The longest message of the tutorial, fully typed.
TEST_F(GuideOverlayDrawTest, ADialogueInEachLanguage) {
  if (!engine::FontLibrary().available()) GTEST_SKIP() << "no CJK font installed (fonts-wqy-microhei)";
  for (auto [language, file] : {std::pair{SystemLanguage::ChineseSimplified, "guide_dialog_zh.png"},
                                std::pair{SystemLanguage::English, "guide_dialog_en.png"}}) {
    SCOPED_TRACE(file);
    StartMap(language);
    Run(R"({"type":"ShowDialog","Key":["引导_传送带"]})");
    Frames(180);
    ExpectMatchesGolden(file);
    test.Stop();
  }
}

TEST_F(GuideOverlayDrawTest, TheFingerOverABuildingAndOverAButtonInEachLook) {
  if (!engine::FontLibrary().available()) GTEST_SKIP() << "no CJK font installed (fonts-wqy-microhei)";
  StartMap(SystemLanguage::ChineseSimplified);
  MakeButton();
  for (const char* look : {"None", "Mask", "UIItem"}) {
    const std::pair<std::string, std::string> targets[] = {
        {"world", std::string(R"({"type":"ShowUIFinger","targetName":"甜品中转站","className":"BuildingBase",)"
                              R"("apiName":"OnClickBuilding","isWorldPoint":true,"maskType":")") + look + "\"}"},
        {"ui", std::string(R"({"type":"ShowUIFinger","targetName":"Btn_GuideDemo","className":"Button",)"
                           R"("apiName":"OnClick","maskType":")") + look + "\"}"}};
    for (const auto& [where, tree] : targets) {
      const std::string file = "guide_finger_" + where + "_" + look + ".png";
      SCOPED_TRACE(file);
      Run(tree);
      Frames(30);  // the mask has faded in
      ExpectMatchesGolden(file);
      GameEntry::UI()->CloseUI("UIFinger");
      Frames(2);
    }
  }
}

}  // namespace
