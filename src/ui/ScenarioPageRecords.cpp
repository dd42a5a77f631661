/*
 * Turns a page name and one word into the typed record that page expects, looking the word up
 * among the research data or the map's buildings. Failures come back as false with a text in
 * `error`.
 */
#include "ui/ScenarioPageRecords.h"

#include "core/GameEntry.h"
#include "data/DataManager.h"
#include "ui/UIPageData.h"
#include "world/MapManager.h"

bool ScenarioPageRecord(const std::string& page, const std::string& arg, engine::ui::PanelDataPtr& record,
                        std::string& error) {
  // Cleared first, so a failure or a page without a record never leaves the caller's old one in
  // place.
  record.reset();
  DataManager* data = GameEntry::Data();
  if (page == "UIPage_Research") {
    auto d = std::make_shared<UIPage_ResearchData>();
    d->ResearchUIData = data ? data->GetSweetResearchUIData(arg) : nullptr;
    // The comma expression fills `error` and then returns false.
    if (!d->ResearchUIData) return error = "open UIPage_Research: no research building \"" + arg + "\"", false;
    record = d;
    return true;
  }
  if (page == "UIPage_Treasury" || page == "UIPage_Build" || page == "UIPage_UpgradeAndStaff") {
    MapManager* map = GameEntry::Map();
    BuildingBase* building = map ? map->GetBuildingBase(std::string_view(arg.empty() ? "金库" : arg)) : nullptr;
    if (!building) return error = "open " + page + ": no building \"" + arg + "\"", false;
    // Each page needs its own record class: TakeData casts to it and falls back to an empty record
    // on a mismatch.
    if (page == "UIPage_Treasury") {
      auto d = std::make_shared<UIPage_TreasuryData>();
      d->BuildingBase = building;
      record = d;
    } else if (page == "UIPage_Build") {
      auto d = std::make_shared<UIPage_BuildData>();
      d->BuildingBase = building;
      record = d;
    } else {
      auto d = std::make_shared<UIPage_UpgradeAndStaffData>();
      d->BuildingBase = building;
      record = d;
    }
    return true;
  }
  if (!arg.empty()) return error = "open " + page + " takes no argument", false;
  return true;
}
