// The scenario runner's commands for the reward pages: open a page as its button would, and
// bring a visitor or the money airship into the world as the main screen's offers do.
#include <string>

#include "core/GameEntry.h"
#include "core/ScenarioCommands.h"
#include "world/Aircraft.h"
#include "world/MapManager.h"
#include "ui/UIManager.h"
#include "ui/UIPage_AdGetReward.h"
#include "ui/UIPage_PopReward.h"
#include "ui/ScenarioPageRecords.h"
#include "workers/HelpYunDaoStaff.h"

namespace {

// The two reward pages go through their own static openers with a parsed kind; any other page name
// gets its record from ScenarioPageRecord and is opened by the UI manager on the PopUI layer. A
// refusal at any step ends the command through call.Fail, so the output is written only for a page
// that is really there.
bool Open(ScenarioCall& call) {
  const char* usage =
      "usage: open PAGE | open UIPage_AdGetReward Money|Diamond | open UIPage_PopReward [TaskBubble|TaskPage] | "
      "open UIPage_Research BUILDING | open UIPage_Treasury|UIPage_Build|UIPage_UpgradeAndStaff [BUILDING]";
  if (call.args.empty() || call.args.size() > 2) return call.Fail(usage);
  UIManager* ui = GameEntry::UI();
  if (!ui || !engine::Runtime::CurrentOrNull()) return call.Fail("the game is not running");
  const std::string& page = call.args[0];
  const std::string arg = call.args.size() == 2 ? call.args[1] : "";
  if (page == UIPage_AdGetReward::Name) {
    auto type = EnumParse<AdRewardType>(arg);
    if (!type) return call.Fail(usage);
    UIPage_AdGetReward::Open(*type);
  } else if (page == UIPage_PopReward::Name) {
    // Without a second word the kind is TaskBubble; a word that does not parse as a
    // RewardBoxStartForm leaves `from` empty and answers the usage.
    auto from = arg.empty() ? std::optional(RewardBoxStartForm::TaskBubble) : EnumParse<RewardBoxStartForm>(arg);
    if (!from) return call.Fail(usage);
    if (!UIPage_PopReward::OpenStepReward(*from)) return call.Fail("the current task step has no reward to claim yet");
  } else {
    engine::ui::PanelDataPtr record;
    std::string error;
    // The lookup's own reason comes first and the usage after it, for example: open
    // UIPage_Research: no research building "x"; usage: ...
    if (!ScenarioPageRecord(page, arg, record, error)) return call.Fail(error + "; " + usage);
    if (!ui->OpenUI(page, PageLayer::PopUI, record)) return call.Fail("the page " + page + " could not be opened");
  }
  // UIPage_AdGetReward::Open gives this command no result to test, so the manager is asked for the
  // page by name; the check covers the other two branches as well.
  if (!ui->GetUI(page)) return call.Fail("the page " + page + " did not open");
  call.output = "{\"opened\":" + JsonQuote(page) + "}";
  return true;
}

// The first AircraftManager in the map's building list, found by its run-time type. Null when
// there is no map or no such building; Visitor answers that the same way as an airship that may
// not come.
AircraftManager* LoadingArea() {
  MapManager* map = GameEntry::Map();
  if (!map) return nullptr;
  for (BuildingBase* b : map->allBuildingBaseList)
    if (auto* area = dynamic_cast<AircraftManager*>(b)) return area;
  return nullptr;
}

// Each kind asks its CanCreate... method before it creates anything, so a refused visitor changes
// nothing and fails the command. The answer describes the state after the creation.
bool Visitor(ScenarioCall& call) {
  if (call.args.size() != 1) return call.Fail("usage: visitor helper|cake|airship");
  if (!engine::Runtime::CurrentOrNull()) return call.Fail("the game is not running");
  const std::string& who = call.args[0];
  // Fetched before the kind is known because the answer at the end reads it too. Only helper and
  // cake require it; an airship can come while it is null.
  HelpYunDaoStaff* staff = HelpYunDaoStaff::InstanceOrNull();
  if (who == "helper" || who == "cake") {
    if (!staff) return call.Fail("the map has no HelpYunDaoStaff");
    if (who == "helper") {
      if (!staff->CanCreateYunDaoStaff()) return call.Fail("a helper is already there");
      staff->CreateYunDaoSpirte();
    } else {
      if (!staff->CanCreateDanGaoStaff()) return call.Fail("a cake visitor is already there");
      staff->CreateDanGaoSpirte();
    }
  } else if (who == "airship") {
    AircraftManager* area = LoadingArea();
    if (!area || !area->CanCreateMoneyAircraft()) return call.Fail("no money airship can come now");
    area->CreateMoneyAircraft(nullptr);
  } else {
    return call.Fail("usage: visitor helper|cake|airship");
  }
  // A null staff counts as no helpers and no cake, so an airship on such a map answers
  // {"helpers":0,"cake":false}.
  const int helpers = staff ? static_cast<int>(staff->yunDaolist.size()) : 0;
  const bool cake = staff && staff->danGaoStaff.IsAlive();
  call.output = "{\"helpers\":" + std::to_string(helpers) + ",\"cake\":" + (cake ? "true" : "false") + "}";
  return true;
}

}  // namespace

SW_REGISTER_SCENARIO_COMMAND("open", "open PAGE [KIND]", Open);
SW_REGISTER_SCENARIO_COMMAND("visitor", "visitor helper|cake|airship", Visitor);
