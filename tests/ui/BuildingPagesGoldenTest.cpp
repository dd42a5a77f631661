// Screenshots of the building pages in each of their panels, in Chinese and in English,
// compared with tests/golden/build_*.png within a tolerance (SW_UPDATE_GOLDEN=1 rewrites them;
// look at them before committing). The pages open over an empty world, so that changes to
// the map do not move their pixels.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "../support/GameFixture.h"
#include "../support/GoldenImage.h"
#include "core/GameDataManager.h"
#include "core/GameEntry.h"
#include "core/LocalizationManager.h"
#include "core/ScenarioCommands.h"
#include "core/UserData.h"
#include "data/DataManager.h"
#include "data/SweetBuildingData.h"
#include "data/SweetBuildingItemData.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Image.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Clock.h"
#include "ui/UIManager.h"
#include "ui/UIPage_Build.h"
#include "ui/UIPage_ConstructionBusy.h"
#include "ui/UIPage_UpgradeAndStaff.h"
#include "world/BuildingBase.h"
#include "world/MapManager.h"

namespace {

namespace fs = std::filesystem;
// Brings buildings into a chosen state by hand, opens a page on them, and compares the drawn frame
// with a stored image. The fixture starts the game in the language given by the test parameter,
// which also goes into the image's name. Inside a test the pictures build on each other: levels,
// item points and running constructions stay as the previous step left them, and CloseAll clears
// the screen between pictures. Frames have this fixed length, so each picture is taken at the same
// moment of its countdowns and animations.
constexpr double kFrame = 1.0 / 60;

class BuildingPagesGolden : public GameFixture, public ::testing::WithParamInterface<SystemLanguage> {
 protected:
  void SetUp() override {
    // Skipping here leaves the game unstarted; TearDown still runs, and touches nothing of the
    // game.
    if (!engine::FontLibrary().available()) GTEST_SKIP() << "no CJK font installed (fonts-wqy-microhei)";
    test.UseSourceAssets();
    // Set before the game starts, so that it comes up in the test's language.
    LocalizationManager::SetDeviceLanguageOverride(GetParam());
    StartGame();
    game().Step(kFrame);
    GameEntry::UI()->HideUI("UIPage_Loading");
    data().SetDouble("Money", 1000);
    data().SetDouble("Diamond", 50);
    data().SetInt(std::string(UserData::BuildingLevel) + "金库", 5);
    // The buildings the pages show, made by hand on an empty map.
    for (int id : {1, 2, 6}) {
      // The ID is set before Init so that Init sees it; the helpers below then rely on the
      // building's Data.
      auto* b = engine::GameObject::Create("Building" + std::to_string(id))->AddComponent<BuildingBase>();
      b->ID = id;
      b->Init();
      GameEntry::Map()->allBuildingBaseList.push_back(b);
      buildings_[id] = b;
    }
  }
  // The override is static and would otherwise carry over into the next test of this program.
  void TearDown() override { LocalizationManager::SetDeviceLanguageOverride(std::nullopt); }
  GameDataManager& data() { return *GameEntry::GameData(); }
  std::string Lang() const { return GetParam() == SystemLanguage::English ? "en" : "zh"; }

  void Run(double seconds) {
    // The small slack absorbs rounding in the summed frame times, so one second is 60 frames and
    // not sometimes 61.
    for (double t = 0; t < seconds - 1e-9; t += kFrame) game().Step(kFrame);
  }
  void Constructing(int id, int remaining) {
    BuildingBase* b = buildings_[id];
    // The start is dated back by the time already spent, which leaves the wanted seconds to run.
    // The record's flag and the saved state key both mark a construction, so both are set.
    b->Data->SetBuildDate(engine::Clock::Now().AddSeconds(-(b->Data->CurBuildTime() - remaining)));
    b->Data->SetInBuilding(true);
    data().SetBool(b->BuildingStateKey(), true);
  }
  void OpenBuild(int id) {
    auto d = std::make_shared<UIPage_BuildData>();
    d->BuildingBase = buildings_[id];
    // The second that follows lets the opening animation finish before the picture.
    GameEntry::UI()->OpenUI<UIPage_Build>(PageLayer::PopUI, d);
    Run(1.0);
  }
  UIPage_UpgradeAndStaff* OpenUpgrade(int id, bool upgradeTab = true) {
    auto d = std::make_shared<UIPage_UpgradeAndStaffData>();
    d->BuildingBase = buildings_[id];
    d->IsUpgrade = upgradeTab;
    auto* page = GameEntry::UI()->OpenUI<UIPage_UpgradeAndStaff>(PageLayer::PopUI, d);
    Run(1.2);
    return page;
  }
  void CloseAll() {
    GameEntry::UI()->CloseAllPopUI();
    Run(0.1);
  }
  void SetItems(int id, int level) {
    // Works on the items of the building's current level, so set the level first. The request is
    // capped at each item's own maximum, and an item without a record is skipped.
    for (const std::string& item : buildings_[id]->Data->CurBuildingItem())
      if (auto* rec = GameEntry::Data()->GetSweetBuildingItemData(item)) rec->SetLevel(std::min(level, rec->AllUpgradePoints()));
  }

  void ExpectMatchesGolden(const std::string& name) {
    const engine::Image frame = golden::Screenshot(name);
    golden::ExpectMatches(frame, name);
  }

  std::map<int, BuildingBase*> buildings_;
};

TEST_P(BuildingPagesGolden, TheBuildPageInEachPanelAndTheBusyNotice) {
  OpenBuild(2);  // affordable: price, time and the build button
  ExpectMatchesGolden("build_" + Lang() + "_upgrade.png");
  CloseAll();
  OpenBuild(6);  // its prerequisite, the chocolate factory, is not built
  ExpectMatchesGolden("build_" + Lang() + "_unlock.png");
  CloseAll();
  // Five seconds outlast both this picture and the busy notice after it: about two seconds pass
  // until then, so the construction is still running when the notice is drawn.
  Constructing(2, 5);
  OpenBuild(2);
  ExpectMatchesGolden("build_" + Lang() + "_building.png");
  CloseAll();
  GameEntry::UI()->OpenUI<UIPage_ConstructionBusy>(PageLayer::PopUI);
  Run(1.0);
  ExpectMatchesGolden("build_" + Lang() + "_busy.png");
}

TEST_P(BuildingPagesGolden, TheUpgradePageInEachLevelPanelAndTheStaffTab) {
  for (int id : {1, 2}) buildings_[id]->Data->SetLevel(1);
  GameEntry::Data()->GetSweetBuildingItemData("巧克力单价1")->SetLevel(2);
  OpenUpgrade(2);
  ExpectMatchesGolden("upgrade_" + Lang() + "_noup.png");
  CloseAll();
  // Fills the items of level 1, which turns the panel from waiting for items to offering the
  // level.
  SetItems(2, 5);
  OpenUpgrade(2);
  ExpectMatchesGolden("upgrade_" + Lang() + "_canup.png");
  CloseAll();
  Constructing(2, 125);
  OpenUpgrade(2);
  ExpectMatchesGolden("upgrade_" + Lang() + "_uping.png");
  CloseAll();
  // Ends the construction by hand, clearing both of its marks, and then raises the level.
  buildings_[2]->Data->SetInBuilding(false);
  data().SetBool(buildings_[2]->BuildingStateKey(), false);
  buildings_[2]->Data->SetLevel(2);
  // The new level has its own items, so they are filled again; what holds back the next level is
  // then its research.
  SetItems(2, 5);
  OpenUpgrade(2);
  ExpectMatchesGolden("upgrade_" + Lang() + "_unlock.png");
  CloseAll();
  GameEntry::Data()->GetSweetStaffData(buildings_[2]->Data->StaffID)->SetLevel(1);
  OpenUpgrade(2, false);
  ExpectMatchesGolden("upgrade_" + Lang() + "_staff.png");
}

// The names returned here become part of the test names, so they must be unique and plain
// alphanumeric.
INSTANTIATE_TEST_SUITE_P(Languages, BuildingPagesGolden,
                         ::testing::Values(SystemLanguage::ChineseSimplified, SystemLanguage::English),
                         [](const auto& info) { return info.param == SystemLanguage::English ? "English" : "Chinese"; });

}  // namespace
