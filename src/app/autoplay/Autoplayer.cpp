/*
 * Drives the game through simulated taps in a loop of looks. Run divides the play into sessions;
 * within one, PlaySession alternates Look, which acts on the screen and answers a pause, with
 * Spend, which lets that pause pass and refreshes the clocks. Look asks its handlers in order of
 * priority, and one that answers true ends the look. Opening a page and buying on it therefore
 * take separate looks, with the plan made afresh each time. Failures gather in checks_, which the
 * loops test in order to stop.
 */
#include "app/autoplay/Autoplayer.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <set>

#include "core/GameEntry.h"
#include "core/ScenarioCommands.h"
#include "data/DataManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "engine/ui/PanelKit.h"
#include "progression/GuideManager.h"
#include "sdk/platform/SponsoredAdPage.h"
#include "ui/UIManager.h"
#include "ui/UIPage_Research.h"
#include "ui/UIPage_UpgradeAndStaff.h"
#include "ui/UI_BuildingItem.h"
#include "ui/UI_ResearchItemInfoPanel.h"
#include "world/Aircraft.h"
#include "world/MapManager.h"

namespace {

constexpr double kReaction = 0.3;  // a prompt player's pause between two taps
// Seconds of play between two "sample" records.
constexpr double kSampleEvery = 60;
constexpr int kLoadingArea = 10;  // SweetBuildingID 飞艇装货区: where the money boxes wait
constexpr int kVault = 11;
constexpr const char* kRowScrollNotches = "-3";

// Pages that are no pop-up a player deals with: the screen itself, tips that go by themselves,
// and what the other steps of a look handle.
const std::set<std::string, std::less<>> kNotPopUps = {
    "UIMain", "UIMian_TopResources", "UIPage_Loading", "UIPage_NoEnough", "AdBannerStrip", "FPSDisplay",
    "UIGuideMask", "UIDialog", "UIFinger", sdkplatform::SponsoredAdPage::kName, "UIGM"};

// One decimal, with no trailing zeros: 12.34 gives 12.3 and 5.0 gives 5.
std::string Num(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.10g", std::round(v * 10) / 10);
  return buf;
}

std::string WaitsJson(const std::map<std::string, double>& waits) {
  std::string out = "{";
  // The text is longer than its opening brace from the second entry on, which is when a comma is
  // due.
  for (const auto& [reason, seconds] : waits) out += (out.size() > 1 ? "," : "") + JsonQuote(reason) + ":" + Num(seconds);
  return out + "}";
}

}  // namespace

Autoplayer::Autoplayer(ScenarioHost& host, AutoplayProfile profile, std::ostream& milestones)
    : profile_(std::move(profile)), input_(host), milestones_(milestones) {}

bool Autoplayer::Shown(const std::string& path) {
  engine::GameObject* node = engine::ui::PanelKit::Get().FindAt(path);
  return node && node->activeInHierarchy();
}

// The last match in OpenPanels wins, so the answer follows the order of that list. Empty means
// that no pop-up is open.
std::string Autoplayer::TopPopUp() const {
  std::string top;
  for (const auto& p : engine::ui::PanelKit::Get().OpenPanels())
    if (p.active && !kNotPopUps.count(p.name)) top = p.name;
  return top;
}

std::string Autoplayer::OpenPagesJson() {
  std::string out = "[";
  if (engine::Runtime::CurrentOrNull())
    for (const auto& p : engine::ui::PanelKit::Get().OpenPanels())
      out += (out.size() > 1 ? "," : "") + JsonQuote(p.name + (p.active ? "" : ":hidden") + "@" + std::to_string(p.layer));
  return out + "]";
}

// Engine time covers the running session, so gameBase_ adds the sessions before it. OLE dates
// count in days, hence the factor 86400; a wall time of 90000 s is 1.04 days and so falls on day
// 2.
void Autoplayer::UpdateClock() {
  clock_.game = gameBase_ + (engine::Runtime::CurrentOrNull() ? engine::Time::time() : 0);
  clock_.wall = (engine::Clock::Now().ToOADate() - wallStartOA_) * 86400.0;
  clock_.day = static_cast<int>(std::floor(clock_.wall / 86400.0)) + 1;
}

// Play time grows only here, by the seconds asked for, while game and wall time are read back from
// the engine. Limits measured in play time therefore stand still while the player is away.
void Autoplayer::Spend(double seconds) {
  input_.Wait(seconds);
  clock_.play += seconds;
  UpdateClock();
}

// The per-step sums are written and cleared when the step changes; the totals go into the "end"
// record.
void Autoplayer::AccountWait(const Intent& intent, double seconds) {
  if (intent.wait == WaitReason::None) return;
  const std::string reason = WaitReasonName(intent.wait);
  stepWaits_[reason] += seconds;
  totalWaits_[reason] += seconds;
}

// Every refusal is counted, but at most one in 60 seconds of play is written. The start value of
// -1e9 lets the first one through.
void Autoplayer::NoteRefusal() {
  ++refusals_;
  // A refused tap is part of playing (a button not yet shown); the record keeps a few.
  if (clock_.play - lastRefusalNote_ < 60) return;
  lastRefusalNote_ = clock_.play;
  milestones_.Write("refused", "\"what\":" + JsonQuote(input_.lastError()), clock_);
}

// A refusal stores the part before the first slash: "UIPage_Build/Btn_Upgrade" marks
// "UIPage_Build". HandlePopUp then closes that page instead of trying it again.
bool Autoplayer::Tap(const std::string& path) {
  if (input_.Click(path)) return true;
  NoteRefusal();
  refusedPage_ = path.substr(0, path.find('/'));
  return false;
}

// lastProgress_ holds back the dead-end record in Look, so a refused tap must not move it.
void Autoplayer::Purchase(const std::string& path) {
  if (Tap(path)) lastProgress_ = clock_.play;
}

// False only when ClosingPage refuses. A refused tap on the control still answers true, because
// the page stays open and a later look tries again.
bool Autoplayer::Close(const std::string& page) {
  if (!checks_.ClosingPage(page, clock_.play)) return false;
  // Pages that are left by a control with another name than Btn_Close.
  static const std::map<std::string, std::string, std::less<>> kCloseControl = {
      {"UIPage_HaoPing", "Btn_No"},      {"UIPage_OffLine", "Btn_Get"},        {"UIPage_PopReward", "Btn_Claim"},
      {"UIPage_AirShip", "Btn_NoThanks"}, {"ConsentFormPage", "Btn_Agree"}};
  auto special = kCloseControl.find(page);
  const std::string control = special != kCloseControl.end() ? special->second : "Btn_Close";
  Tap(page + "/" + control);
  return true;
}

// True whenever an advertisement is up, even if the input failed, so that the look ends here and
// nothing else is tapped.
bool Autoplayer::AnswerAdvertisement() {
  if (!sdkplatform::SponsoredAdPage::Current()) return false;
  const bool ok = profile_.watchAds ? input_.WatchAd() : input_.SkipAd();
  if (!ok) NoteRefusal();
  else ++(profile_.watchAds ? adsWatched_ : adsSkipped_);
  return true;
}

bool Autoplayer::FollowTutorial() {
  if (Shown("UIDialog")) {
    Tap("UIDialog/Btn_Next");
    return true;
  }
  if (Shown("UIFinger")) {
    Tap("UIFinger/btnFinger");
    return true;
  }
  return GuideManager::InGuide();  // between two overlays: the tutorial is showing something
}

// Reports the boxes to checks_ and taps the first one that waits. True means that the look is used
// up, even if the tap was refused.
bool Autoplayer::CollectMoneyBoxes() {
  MapManager* map = GameEntry::Map();
  auto* area = map ? dynamic_cast<AircraftManager*>(map->GetBuildingBase(kLoadingArea)) : nullptr;
  if (!area) return false;
  std::string waiting;
  for (AircraftMoneyBox* box : area->AircraftMoneyBoxes) {
    const std::string& name = box->gameObject().name();
    if (box->isGet || !box->gameObject().activeInHierarchy()) {
      checks_.BoxTaken(name);
      continue;
    }
    // A false answer ends the look without a tap; should the check have failed, PlaySession stops
    // right after.
    if (!checks_.BoxWaiting(name, clock_.play, profile_.tapIntervalSeconds, lastBoxTap_)) return true;
    if (waiting.empty()) waiting = name;
  }
  if (waiting.empty()) return false;
  // A page over the map takes the tap: close it first.
  const std::string top = TopPopUp();
  if (!top.empty()) return HandlePopUp(top);
  // The tap is tried only once the pan has worked. The reason for a refusal is kept and handed to
  // BoxWaiting on the next look.
  if (!input_.PanTo(kLoadingArea) || !input_.TapObject(waiting)) {
    lastBoxTap_ = input_.lastError();
    NoteRefusal();
    return true;
  }
  lastBoxTap_.clear();
  lastProgress_ = clock_.play;
  return true;
}

// Buys what the intent asks for if this page offers it, and otherwise closes the page. Closing is
// what lets a later look reach Act and open the right building.
bool Autoplayer::HandleBuildingPage(const std::string& page, const Intent& intent) {
  const bool forThis = intent.actionable() && intent.building != 0;
  if (page == "UIPage_Build" && forThis && intent.kind == IntentKind::Build && Shown("UIPage_Build/Btn_Upgrade")) {
    Purchase("UIPage_Build/Btn_Upgrade");
    return true;
  }
  if (page == "UIPage_Treasury" && forThis && intent.building == kVault) {
    const char* control = intent.kind == IntentKind::Research ? "UIPage_Treasury/Btn_UnLock" : "UIPage_Treasury/Btn_Upgrade";
    if (Shown(control)) {
      Purchase(control);
      return true;
    }
  }
  if (page == "UIPage_UpgradeAndStaff" && forThis) {
    auto* ui = GameEntry::UI() ? GameEntry::UI()->GetUI<UIPage_UpgradeAndStaff>() : nullptr;
    BuildingBase* shown = ui ? ui->Building() : nullptr;
    // The page may show another building than the planned one; a tap here would then spend the
    // money on the wrong one.
    if (shown && shown->ID == intent.building) {
      std::string control;
      if (intent.kind == IntentKind::BuyItem) {
        // A row is matched by the identity of its item data. If no active row has it, control
        // stays empty and the page is closed.
        for (UI_BuildingItem* row : ui->BuildingItems)
          if (row && row->itemData == intent.item && row->gameObject().activeInHierarchy())
            control = page + "/" + row->gameObject().name() + "/Btn_Upgrade";
      } else if (intent.kind == IntentKind::LevelUp && Shown(page + "/Btn_UpgradeLevel")) {
        control = page + "/Btn_UpgradeLevel";
      } else if (intent.kind == IntentKind::Research && Shown(page + "/Btn_UnLock")) {
        control = page + "/Btn_UnLock";
      }
      if (!control.empty()) {
        // Clicked directly rather than through Tap, because a first refusal may only mean that the
        // row is out of view; it is not counted and does not mark the page. The Purchase after the
        // scroll does both if it is refused too.
        if (intent.kind == IntentKind::BuyItem && input_.Click(control)) {
          lastProgress_ = clock_.play;
          return true;
        }
        // A row below the fold: the player scrolls the list down to it and taps again.
        if (intent.kind == IntentKind::BuyItem) input_.Run("wheel", {page + "/Scroll_UpgradeItem", kRowScrollNotches});
        Purchase(control);
        return true;
      }
    }
  }
  return Close(page);
}

// The upgrade is bought only while the planned research is the selected one. Both buttons go
// through Purchase, so moving on to a prerequisite counts as progress as well.
bool Autoplayer::HandleResearchPage(const Intent& intent) {
  auto* ui = GameEntry::UI() ? GameEntry::UI()->GetUI<UIPage_Research>() : nullptr;
  const ResearchSweetData* selected = ui && ui->infoPanel ? ui->infoPanel->researchSweetData : nullptr;
  if (intent.actionable() && intent.kind == IntentKind::Research && selected) {
    std::string control;
    if (selected == intent.research && Shown("UIPage_Research/Btn_UpgradeResearchItem"))
      control = "UIPage_Research/Btn_UpgradeResearchItem";
    else if (selected != intent.research && Shown("UIPage_Research/Btn_CantReserach"))
      control = "UIPage_Research/Btn_CantReserach";  // the page goes on to the prerequisite
    if (!control.empty()) {
      Purchase(control);
      return true;
    }
  }
  return Close("UIPage_Research");
}

// Pages with a fixed answer come first, and only what remains needs a plan. A page that no branch
// knows is closed, so an unfamiliar pop-up cannot hold up the run.
bool Autoplayer::HandlePopUp(const std::string& page) {
  // A page that refused the last tap is left rather than tapped again and again.
  if (refusedPage_ == page) return Close(page);
  const bool ads = profile_.watchAds;
  auto click = [&](const std::string& control) {
    Tap(page + "/" + control);
    return true;
  };
  auto shown = [&](const std::string& control) { return Shown(page + "/" + control); };
  if (page == "UIPage_OffLine") return click(ads && shown("Btn_Boost") ? "Btn_Boost" : "Btn_Get");
  if (page == "UIPage_PopReward") {
    if (ads && shown("Btn_AdClaimX2")) return click("Btn_AdClaimX2");
    if (shown("Btn_Claim")) return click("Btn_Claim");
    return true;  // the box is still opening
  }
  if (page == "UIPage_AdGetReward") return ads && shown("Btn_Claim") ? click("Btn_Claim") : Close(page);
  if (page == "UIPage_AirShip") return click(ads ? "Btn_Reception" : "Btn_NoThanks");
  // The controls are tried in the order listed, one for each look. Without advertisements, or with
  // none of them shown and no bake running, the page falls through to Close below.
  if ((page == "UIPage_Cake" || page == "UIPage_Help") && ads) {
    // The visitor's offer taken for an advertisement, step by step; the bake runs by itself.
    for (const char* control : {"Btn_Help", "Btn_Choose", "Btn_AdMaster", "Btn_AdGive", "Btn_OK", "Btn_GiveUp"})
      if (shown(control)) return click(control);
    if (page == "UIPage_Cake" && shown("Trans_Baking")) return true;
  }
  if (page == "UIPage_DailyReward" || page == "UIPage_DoubleMoney") {
    if (!offersTakenOnPage_) {
      // Set before the claims are tried, so the next look closes the page whether or not one
      // worked. Otherwise a claim button that stays visible would be tapped on every look.
      offersTakenOnPage_ = true;
      const std::vector<std::string> claims =
          page == "UIPage_DoubleMoney"
              ? std::vector<std::string>{ads ? "Btn_Boost" : ""}
              : std::vector<std::string>{ads ? "Btn_DailyClaimX2" : "Btn_DailyClaim", "Btn_OnlineClaim"};
      // The first claim that takes the click ends the look. An empty name stands for no claim, as
      // on the double-money page when advertisements are not watched.
      for (const std::string& c : claims)
        if (!c.empty() && shown(c) && input_.Click(page + "/" + c)) return true;
    }
    return Close(page);
  }
  const Intent intent = PlanNext(profile_.greed);
  if (page == "UIPage_Build" || page == "UIPage_UpgradeAndStaff" || page == "UIPage_Treasury")
    return HandleBuildingPage(page, intent);
  if (page == "UIPage_Research") return HandleResearchPage(intent);
  return Close(page);
}

bool Autoplayer::TakeOffers() {
  if (Shown("UIMain/Image_DailyBadge") && clock_.play - lastDailyVisit_ > 300) {
    // Set before the click, so a refused one also waits 300 seconds of play before the next try.
    lastDailyVisit_ = clock_.play;
    offersTakenOnPage_ = false;
    if (input_.Click("UIMain/Btn_DailyReward")) return true;
    NoteRefusal();
  }
  if (!profile_.watchAds || clock_.play - lastOffer_ < 60) return false;
  // Set even if no offer turns out to be shown, so the offers are looked at no more than once in
  // 60 seconds of play.
  lastOffer_ = clock_.play;
  DataManager* data = GameEntry::Data();
  // The income boost while it can be extended; then the visitors sliding in from the edge.
  if (data && data->CanStartDoubleMoney() && data->DoubleMoneyRemainingTime() < 600 && Shown("UIMain/Btn_DoubleReward")) {
    offersTakenOnPage_ = false;
    if (input_.Click("UIMain/Btn_DoubleReward")) return true;
  }
  for (const char* offer : {"UIMain/Btn_AdShip", "UIMain/Btn_AdCake", "UIMain/Btn_AdHelp"}) {
    if (!Shown(offer)) continue;
    offersTakenOnPage_ = false;
    // A refused offer is passed over without a note and the next one is tried.
    if (input_.Click(offer)) return true;
  }
  return false;
}

// While a step reward or a task claim is due, the offers are left alone. If its button is not
// shown yet, false lets Look go on and think for a while.
bool Autoplayer::HandleMainScreen(const Intent& intent) {
  if (!Shown("UIMain")) return false;
  if (intent.kind == IntentKind::StepReward) {
    if (!Shown("UIMain/Spin_Reward")) return false;
    Purchase("UIMain/Spin_Reward");
    return true;
  }
  if (intent.kind == IntentKind::ClaimTask) {
    if (!Shown("UIMain/Btn_Claim")) return false;  // it shows a moment after the task is done
    Purchase("UIMain/Btn_Claim");
    return true;
  }
  return TakeOffers();
}

// Only opens the building's page; HandlePopUp makes the purchase on a later look. A refusal
// answers false, so Look takes the longer thinking pause before it tries again.
bool Autoplayer::Act(const Intent& intent) {
  if (!intent.actionable() || intent.building == 0) return false;
  // The building's page opens with a tap on it, once the map is panned to it.
  if (!input_.PanTo(intent.building) || !input_.TapBuilding(intent.building)) {
    NoteRefusal();
    return false;
  }
  return true;
}

// The time limit covers the whole stack of pop-ups, not each one. One reaction pause follows each
// attempt, so a page has time to go before the screen is read again.
bool Autoplayer::CloseAllPopUps() {
  for (double waited = 0; waited <= RunChecks::kCloseLimitSeconds + 1; waited += kReaction) {
    if (sdkplatform::SponsoredAdPage::Current()) {
      AnswerAdvertisement();
    } else {
      const std::string top = TopPopUp();
      if (top.empty()) return true;
      if (!Close(top)) return false;
    }
    Spend(kReaction);
  }
  checks_.Fail("the pop-up " + TopPopUp() + " could not be closed before the game quit");
  return false;
}

double Autoplayer::Look() {
  milestones_.Observe(clock_);
  // The waits gathered so far belong to the step just left, so they are written under its number
  // before the sums are cleared. At 0 no step was being counted and nothing is written.
  if (milestones_.step() != stepOfWaits_) {
    if (stepOfWaits_ > 0)
      milestones_.Write("waits", "\"step\":" + std::to_string(stepOfWaits_) + ",\"waits\":" + WaitsJson(stepWaits_), clock_);
    stepWaits_.clear();
    stepOfWaits_ = milestones_.step();
    lastProgress_ = clock_.play;
    deadEndReported_ = false;
  }
  if (clock_.play >= nextSample_) {
    // Counted from now rather than from the last due time, so a long gap yields one sample and not
    // a burst.
    nextSample_ = clock_.play + kSampleEvery;
    milestones_.Write("sample", "\"step\":" + std::to_string(milestones_.step()), clock_);
  }
  {
    std::set<std::string> open;
    for (const auto& p : engine::ui::PanelKit::Get().OpenPanels())
      if (p.active) open.insert(p.name);
    checks_.PagesOpen(open);
    // The mark lasts only while the page is open; once it has gone, a newly opened one is tried as
    // usual.
    if (!open.count(refusedPage_)) refusedPage_.clear();
  }
  // From here the order is the priority. The plan is made only when no advertisement, tutorial,
  // money box or pop-up has claimed the look.
  if (AnswerAdvertisement()) return kReaction;
  if (Shown("ConsentFormPage")) {
    Tap("ConsentFormPage/Btn_Agree");
    return kReaction;
  }
  if (Shown("UIPage_Loading")) return kReaction;
  if (FollowTutorial()) return kReaction;
  if (CollectMoneyBoxes()) return kReaction;
  const std::string top = TopPopUp();
  // The comma drops HandlePopUp's answer: an open pop-up uses up the look whatever came of it.
  if (!top.empty()) return HandlePopUp(top), kReaction;
  const Intent intent = PlanNext(profile_.greed);
  if (HandleMainScreen(intent)) return kReaction;
  if (Act(intent)) return kReaction;
  AccountWait(intent, profile_.thinkSeconds);
  // With deadEndMinutes at 30, this writes one record after 1800 seconds of play without progress.
  // The flag is cleared only by a step change, and the run itself goes on.
  if (!deadEndReported_ && clock_.play - lastProgress_ > profile_.deadEndMinutes * 60) {
    deadEndReported_ = true;
    milestones_.Write("deadend",
                      "\"step\":" + std::to_string(milestones_.step()) + ",\"wait\":" + JsonQuote(WaitReasonName(intent.wait)) +
                          ",\"why\":" + JsonQuote(intent.why) + ",\"minutes\":" + Num(profile_.deadEndMinutes),
                      clock_);
  }
  return profile_.thinkSeconds;
}

void Autoplayer::PlaySession(double seconds) {
  const double end = clock_.play + seconds;
  while (clock_.play < end && !checks_.failed() && milestones_.step() < profile_.lastStep) {
    const double pause = Look();
    // The look itself may have failed a check or reached the last step, so this is tested before
    // more time is spent.
    if (checks_.failed() || milestones_.step() >= profile_.lastStep) break;
    // Cuts the pause to what is left of the session, but to no less than one sixtieth of a second:
    // with 0.2 s left a pause of 0.3 becomes 0.2, and with 0.001 s left it becomes 1/60, which
    // ends the loop.
    Spend(std::min(pause, std::max(end - clock_.play, 1.0 / 60)));
    // No pop-up is open, so the next offers page starts with its claims untried.
    if (TopPopUp().empty()) offersTakenOnPage_ = false;
  }
}

int Autoplayer::Run(std::ostream& err) {
  wallStartOA_ = engine::Clock::Now().ToOADate();
  UpdateClock();
  clock_.session = 1;
  milestones_.Write("start", "\"profile\":" + JsonQuote(profile_.name), clock_);
  // Seconds from one session start to the next: four sessions a day give 21600.
  const double slot = 86400.0 / profile_.sessionsPerDay;
  bool reached = false;
  for (int session = 0;; ++session) {
    clock_.session = session + 1;
    PlaySession(profile_.sessionMinutes * 60);
    // The last Spend may have moved the game on since the last look, so the step is read again
    // before it is judged.
    milestones_.Observe(clock_);
    reached = milestones_.step() >= profile_.lastStep;
    if (checks_.failed() || reached || clock_.play >= profile_.maxPlayHours * 3600) break;
    // The player puts the phone away; the game quits as the application does.
    if (!CloseAllPopUps()) break;
    // Counted from the first start, so long sessions do not shift the schedule: with a slot of
    // 21600 and the wall clock at 1500, the player is away for 20100 s. A session that overran its
    // slot gives 0.
    const double nextStart = (session + 1) * slot;
    // Must be taken before the restart, because UpdateClock adds the new session's engine time to
    // it.
    gameBase_ = clock_.game;
    if (!input_.AwayFor(std::max(0.0, nextStart - clock_.wall)) || !input_.Restart()) {
      checks_.Fail("the game could not start again: " + input_.lastError());
      break;
    }
    checks_.GameRestarted();
    UpdateClock();
  }
  // Covers the ends that recorded no failure of their own, such as running out of play hours.
  if (!reached && !checks_.failed())
    checks_.Fail("step " + std::to_string(profile_.lastStep) + " was not reached in " + Num(clock_.play / 3600) +
                 " hours of play (at step " + std::to_string(milestones_.step()) + ")");
  // Written for success and failure alike, before the exit status; the reason and the open pages
  // are added only on failure.
  milestones_.Write("end",
                    "\"ok\":" + std::string(checks_.failed() ? "false" : "true") +
                        ",\"step\":" + std::to_string(milestones_.step()) + ",\"refusedTaps\":" + std::to_string(refusals_) +
                        ",\"adsWatched\":" + std::to_string(adsWatched_) + ",\"adsSkipped\":" + std::to_string(adsSkipped_) +
                        ",\"waits\":" + WaitsJson(totalWaits_) +
                        (checks_.failed() ? ",\"failure\":" + JsonQuote(checks_.failure()) + ",\"pages\":" + OpenPagesJson()
                                          : std::string()),
                    clock_);
  if (checks_.failed()) {
    err << "autoplay: " << checks_.failure() << std::endl;
    return 1;
  }
  return 0;
}
