// The sign over each building reads its localized name and level, and follows a level-up and
// a change of language.
#include <gtest/gtest.h>

#include "core/LocalizationManager.h"
#include "data/SweetBuildingData.h"
#include "engine/render/SceneShapes.h"
#include "engine/render/View.h"
#include "world/BuildingBase.h"
#include "world/BuildingSign.h"
#include "world/MapManager.h"
#include "world/WorldTestSupport.h"

namespace {

class BuildingSignTest : public WorldGame {
 protected:
  void TearDown() override { LocalizationManager::SetDeviceLanguageOverride(std::nullopt); }
  // The sign's text in a drawn frame.
  static std::string SignText(BuildingBase& b) {
    engine::DrawList list;
    engine::View::Get().Build(list);
    for (auto* sign : b.gameObject().GetComponentsInChildren<BuildingSign>(false))
      if (auto* board = sign->GetComponent<engine::BillboardRenderer>())
        for (const auto& item : board->items)
          if (const auto* t = std::get_if<engine::TextRun>(&static_cast<const engine::CanvasItem::variant&>(item)))
            return t->text;
    return {};
  }
};

TEST_F(BuildingSignTest, EveryBuildingShowsItsNameAndLevelInThePlayersLanguage) {
  LocalizationManager::SetDeviceLanguageOverride(SystemLanguage::ChineseSimplified);
  StartFactory();
  test.Run(0.2, 0.05);
  MapManager* map = GameEntry::Map();
  ASSERT_TRUE(map);
  ASSERT_EQ(map->allBuildingBaseList.size(), 11u);
  // In Chinese a building's text is its record's name; locked ones show it without a level.
  for (BuildingBase* b : map->allBuildingBaseList) {
    ASSERT_TRUE(b->Data);
    const int level = b->Data->Level();
    EXPECT_EQ(SignText(*b), level > 0 ? b->Data->Name + "  Lv." + std::to_string(level) : b->Data->Name)
        << b->Data->Name;
  }
  BuildingBase* station = map->GetBuildingBase(9);
  ASSERT_TRUE(station);
  EXPECT_EQ(SignText(*station), "甜品中转站  Lv.1");
  station->Data->SetLevel(2);
  test.Run(0.05, 0.05);
  EXPECT_EQ(SignText(*station), "甜品中转站  Lv.2");
  GameEntry::Localization()->ChangeLanguage(SystemLanguage::English);
  test.Run(0.05, 0.05);
  EXPECT_EQ(SignText(*station), "Sweets Transfer Station  Lv.2");
}

}  // namespace
