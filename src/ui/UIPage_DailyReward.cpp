/*
 * Draws the daily and online reward cells, pays claims through RewardManager and keeps the
 * countdowns running. Cells are found by numbered names and matched to table records with the same
 * number, so layout and table must agree. Claim methods check the manager's state before paying
 * and redraw afterwards. FixedUpdate refreshes the online part and the countdowns once a second,
 * while the day cells are redrawn on opening, on their event and around a claim.
 */
#include "ui/UIPage_DailyReward.h"

#include <algorithm>
#include <string>

#include "core/AtlasManager.h"
#include "core/AudioManager.h"
#include "core/GameEntry.h"
#include "core/Util.h"
#include "data/DataManager.h"
#include "data/TableRecords.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "progression/RewardManager.h"
#include "ui/PageTexts.h"
#include "ui/PopupClose.h"
#include "ui/RewardPayout.h"
#include "ui/RewardedAd.h"
#include "ui/UIManager.h"
#include "ui/UtilExtension.h"

SW_REGISTER_PAGE(UIPage_DailyReward);

namespace {

// What a reward entry is worth now: minutes of income, or diamonds.
double Worth(const RewardData& r) {
  DataManager* economy = GameEntry::Data();
  // Type 1 is paid in minutes of the current income, so its value moves with the economy:
  // RewardNum 30 at 200 a minute is worth 6000. Without the data manager it is worth 0.
  if (r.RewardType == 1) return economy ? economy->BaseMinuteGains() * r.RewardNum : 0;
  return r.RewardNum;
}

std::string WorthText(const RewardData& r) {
  return r.RewardType == 1 ? Util::Num2String(Worth(r)) : std::to_string(r.RewardNum);
}

// The key is localized first and the value put in afterwards, so a translation must keep the "xx"
// mark to show it. With the value 15, "xx分钟" becomes "15分钟"; a text without the mark comes back
// unchanged, and only the first mark is replaced.
std::string WithValue(const char* key, const std::string& value) {
  std::string text = UtilExtension::AsLocalization(key);
  if (auto at = text.find("xx"); at != std::string::npos) text.replace(at, 2, value);
  return text;
}

// A missing cell or child is skipped quietly, as in the other cell helpers, so a layout may leave
// out optional parts.
void SetActive(engine::GameObject* cell, const char* child, bool on) {
  if (!cell) return;
  if (engine::GameObject* go = engine::ui::FindDescendant(*cell, child)) go->SetActive(on);
}

void SetText(engine::GameObject* cell, const char* child, const std::string& text) {
  if (!cell) return;
  engine::GameObject* go = engine::ui::FindDescendant(*cell, child);
  if (auto* t = go ? go->GetComponent<engine::ui::Text>() : nullptr) t->text = text;
}

void SetRewardIcon(engine::GameObject* cell, const RewardData& r) {
  if (!cell) return;
  engine::GameObject* go = engine::ui::FindDescendant(*cell, "Image_Icon");
  auto* image = go ? go->GetComponent<engine::ui::Image>() : nullptr;
  AtlasManager* atlas = GameEntry::Atlas();
  if (image && atlas) image->sprite = atlas->LoadSprite(AtlasType::RewardAtlas, r.IconName);
}

// Uses the same split as Worth: type 1 is money, any other type is diamonds.
void Fly(const RewardData& r) {
  if (r.RewardType == 1) reward_payout::FlyMoney();
  else reward_payout::FlyDiamonds();
}

}  // namespace

// Static, so the main screen can ask without an open page. True while today's daily reward is
// untaken, or while an online reward is due and not all of them have been taken.
bool UIPage_DailyReward::HasRewardToCollect() {
  RewardManager* rewards = GameEntry::Reward();
  if (!rewards) return false;
  return !rewards->HasGetDailyReward || (!rewards->IsGetAllOnlineReward && rewards->CanGetOnlineReward);
}

void UIPage_DailyReward::OnInit(engine::ui::PanelDataPtr uiData) {
  UIBase::OnInit(uiData);
  mPrivateData = TakeData<UIPage_DailyRewardData>(uiData);
  panelData = mPrivateData;
  LocalizePageTexts(gameObject());
  Image_Mask = Bind<engine::ui::Image>("Image_Mask");
  if (auto* go = Bind<engine::GameObject>("Trans_Content")) Trans_Content = &go->transform();
  Btn_Close = Bind<engine::ui::Button>("Btn_Close");
  Btn_DailyClaim = Bind<engine::ui::Button>("Btn_DailyClaim");
  Btn_DailyClaimX2 = Bind<engine::ui::Button>("Btn_DailyClaimX2");
  Text_DailyCountdown = Bind<engine::ui::Text>("Text_DailyCountdown");
  Btn_OnlineClaim = Bind<engine::ui::Button>("Btn_OnlineClaim");
  Text_OnlineCountdown = Bind<engine::ui::Text>("Text_OnlineCountdown");
}

void UIPage_DailyReward::OnOpen(engine::ui::PanelDataPtr uiData) {
  UIBase::OnOpen(uiData);
  if (AudioManager* audio = GameEntry::Audio()) audio->PlaySound("TX_Sn_showPop");
  if (Trans_Content) Util::DoScaleWithMask(Image_Mask, *Trans_Content, 0.6f);
  close_.Bind(Btn_Close, [this] { CloseUI(); });
  daily_.Bind(Btn_DailyClaim, [this] { BtnDailyClaim(); });
  dailyX2_.Bind(Btn_DailyClaimX2, [this] { BtnDailyClaimX2(); });
  online_.Bind(Btn_OnlineClaim, [this] { BtnOnlineClaim(); });
  // Any pause left from an earlier opening is dropped; -1 lies before any clock reading, so the
  // online claim starts out unpaused.
  onlinePausedUntil_ = -1;
  // Starting at the full period makes the first fixed step refresh again instead of a second
  // later.
  timer = 1;
  Refresh();
}

void UIPage_DailyReward::DoEvent(EventID eventID, const EventArgs&) {
  if (eventID == EventID::RefreshDailyItem) RefreshDays();
  if (eventID == EventID::RefreshOnlineItem) RefreshOnline();
}

// Online rewards come due as time passes without a tap, so their cells and button are polled
// together with the countdowns.
void UIPage_DailyReward::FixedUpdate() {
  timer += engine::Time::fixedDeltaTime();
  if (timer < 1) return;
  timer = 0;
  RefreshOnline();
  RefreshCountdowns();
}

void UIPage_DailyReward::Refresh() {
  RefreshDays();
  RefreshOnline();
  RefreshCountdowns();
}

void UIPage_DailyReward::RefreshDays() {
  RewardManager* rewards = GameEntry::Reward();
  DataManager* data = GameEntry::Data();
  if (!rewards || !data) return;
  const int today = rewards->CurDayID();
  for (int day = 1; day <= kDays; ++day) {
    engine::GameObject* cell = Find<engine::GameObject>("Day_" + std::to_string(day));
    DailyRewardData* record = data->GetDailyRewardData("daily_" + std::to_string(day));
    const RewardData* reward = record ? rewards->GetDailyRewardData(*record) : nullptr;
    // A day that lacks its cell, record or reward is left as it is and the remaining days are
    // still drawn. Day 3 needs both "Day_3" in the layout and "daily_3" in the table.
    if (!cell || !reward) continue;
    SetRewardIcon(cell, *reward);
    SetText(cell, "Text_Num", WorthText(*reward));
    SetText(cell, "Text_Day", UtilExtension::AsLocalization(record->Des));
    SetActive(cell, "Image_Got", rewards->CheckHasGetDailyReward(record->ID));
    SetActive(cell, "Image_Today", day == today);
  }
  // Both daily buttons follow one condition because they spend the same reward. They are also
  // disabled while an advertisement is pending, so the plain claim cannot take the reward the
  // player is watching for.
  const bool canClaim = !rewards->HasGetDailyReward;
  for (engine::ui::Button* b : {Btn_DailyClaim, Btn_DailyClaimX2})
    if (b) b->SetInteractable(canClaim && !rewarded_ad::Pending(*this));
}

void UIPage_DailyReward::RefreshOnline() {
  RewardManager* rewards = GameEntry::Reward();
  DataManager* data = GameEntry::Data();
  if (!rewards || !data) return;
  for (int n = 1; n <= kOnline; ++n) {
    engine::GameObject* cell = Find<engine::GameObject>("Online_" + std::to_string(n));
    OnlineRewardData* record = data->GetOnlineRewardData("online_" + std::to_string(n));
    const RewardData* reward = record ? rewards->GetOnlineRewardData(*record) : nullptr;
    if (!cell || !reward) continue;
    SetRewardIcon(cell, *reward);
    SetText(cell, "Text_Num", WorthText(*reward));
    SetText(cell, "Text_Minutes", WithValue("xx分钟", std::to_string(record->TargetMinutes)));
    SetActive(cell, "Image_Got", rewards->CheckHasGetOnlineReward(record->ID));
  }
  // The pause is measured in unscaled time, so changing the game speed does not stretch it. After
  // a claim at 20.0 it lasts until about 21.1, and the button comes back at the first refresh
  // after that, up to about a second later.
  const bool paused = engine::Time::unscaledTime() < onlinePausedUntil_;
  if (Btn_OnlineClaim)
    Btn_OnlineClaim->SetInteractable(!rewards->IsGetAllOnlineReward && rewards->CanGetOnlineReward && !paused);
}

void UIPage_DailyReward::RefreshCountdowns() {
  RewardManager* rewards = GameEntry::Reward();
  if (!rewards) return;
  // LimitTimes is clamped at zero and cut to whole seconds, so 59.9 is shown as 59 and a passed
  // deadline never shows a negative time.
  if (Text_DailyCountdown)
    Text_DailyCountdown->text = WithValue("xx后刷新", Util::Second2TimesFull(static_cast<int>(std::max(0.0, rewards->LimitTimes))));
  if (!Text_OnlineCountdown) return;
  // The order matters: "all taken" wins over "can be claimed", and the waiting time is shown only
  // when neither holds.
  if (rewards->IsGetAllOnlineReward) Text_OnlineCountdown->text = UtilExtension::AsLocalization("今日在线奖励已全部领取");
  else if (rewards->CanGetOnlineReward) Text_OnlineCountdown->text = UtilExtension::AsLocalization("在线奖励可以领取！");
  else Text_OnlineCountdown->text = WithValue("xx后可领取", Util::Second2TimesFull(std::max(0, rewards->NextOnlineRewardCd)));
}

// Static and free of page members, so an advertisement's answer can still pay after the page has
// gone. The taken flag is checked here again because the state may have changed since the tap.
void UIPage_DailyReward::ClaimDaily(bool isAds) {
  RewardManager* rewards = GameEntry::Reward();
  DataManager* data = GameEntry::Data();
  if (!rewards || !data || rewards->HasGetDailyReward) return;
  DailyRewardData* record = data->GetDailyRewardData("daily_" + std::to_string(rewards->CurDayID()));
  const RewardData* reward = record ? rewards->GetDailyRewardData(*record) : nullptr;
  if (!reward) return;
  // Read before the payment so that the difference afterwards is what was really credited. It is
  // reported beside the expected amount: a worth of 6000 doubled by an advertisement expects
  // 12000. Diamonds are logged from the table figure alone.
  const double before = data->Money();
  rewards->GetDailyReward(*reward, isAds);
  const char* source = isAds ? "每日奖励双倍" : "每日奖励";
  if (reward->RewardType == 1)
    reward_payout::ReportMoney(source, Worth(*reward) * (isAds ? 2 : 1), data->Money() - before);
  else
    engine::Log::Info(std::string("奖励到账:") + source + " 钻石 +" + std::to_string(reward->RewardNum * (isAds ? 2 : 1)));
  Fly(*reward);
}

void UIPage_DailyReward::BtnDailyClaim() {
  if (!m_HandleAble || rewarded_ad::Pending(*this)) return;
  ClaimDaily(false);
  RefreshDays();
}

void UIPage_DailyReward::BtnDailyClaimX2() {
  RewardManager* rewards = GameEntry::Reward();
  if (!m_HandleAble || !rewards || rewards->HasGetDailyReward) return;
  engine::WeakRef<UIPage_DailyReward> self(this);
  // The taken flag is the guard: an answer that comes after the page has gone, or after the
  // plain claim, pays nothing twice.
  rewarded_ad::Request(
      *this, AdsType::JL_DailyReward,
      [self] {
        // The payment does not depend on the page; only the redraw needs it to be alive.
        ClaimDaily(true);
        if (UIPage_DailyReward* page = self.Get()) page->RefreshDays();
      },
      [self] {
        // This outcome pays nothing and redraws the days so that the buttons match the current
        // state.
        if (UIPage_DailyReward* page = self.Get()) page->RefreshDays();
      });
  // Redrawn right after the request so that both daily buttons go grey while it is pending,
  // without waiting for an event.
  RefreshDays();
}

void UIPage_DailyReward::BtnOnlineClaim() {
  RewardManager* rewards = GameEntry::Reward();
  DataManager* data = GameEntry::Data();
  if (!m_HandleAble || !rewards || !data) return;
  // The button is greyed out only by a refresh, so the pause, the due state and the taken state
  // are all checked again here.
  if (engine::Time::unscaledTime() < onlinePausedUntil_) return;
  if (rewards->IsGetAllOnlineReward || !rewards->CanGetOnlineReward) return;
  const int number = rewards->CurOnlineID();
  OnlineRewardData* record = data->GetOnlineRewardData("online_" + std::to_string(number));
  const RewardData* reward = record ? rewards->GetOnlineRewardData(*record) : nullptr;
  if (!reward || rewards->CheckHasGetOnlineReward(record->ID)) return;
  // Set before paying, so a second tap is refused even if the manager already has the next online
  // reward due.
  onlinePausedUntil_ = engine::Time::unscaledTime() + kOnlineClaimPause;
  const double before = data->Money();
  // Copied so that the payment, the log and the flying effect all use the same entry, even if the
  // manager moves on to another one during the call.
  const RewardData paid = *reward;
  rewards->GetOnlineReward(paid);
  if (paid.RewardType == 1) reward_payout::ReportMoney("在线奖励", Worth(paid), data->Money() - before);
  else engine::Log::Info("奖励到账:在线奖励 钻石 +" + std::to_string(paid.RewardNum));
  Fly(paid);
  RefreshOnline();
  RefreshCountdowns();
}

void UIPage_DailyReward::CloseUI() {
  if (!m_HandleAble) return;
  // Cleared before the closing starts, which blocks a second close and also new claims, since the
  // claim buttons test the same flag.
  m_HandleAble = false;
  ClosePopup(*this, Image_Mask, Trans_Content);
}

void UIPage_DailyReward::OnClose() {
  UIBase::OnClose();
  // The handlers capture this and must not outlive the open page; OnOpen binds them afresh.
  for (ButtonBinding* b : {&close_, &daily_, &dailyX2_, &online_}) b->Unbind();
}

void UIPage_DailyReward::ClearUIComponents() {
  UIBase::ClearUIComponents();
  Image_Mask = nullptr;
  Trans_Content = nullptr;
  Btn_Close = Btn_DailyClaim = Btn_DailyClaimX2 = Btn_OnlineClaim = nullptr;
  Text_DailyCountdown = Text_OnlineCountdown = nullptr;
  // Both pointers refer to the same data object, so both are reset to give up the page's hold on
  // it.
  mPrivateData.reset();
  panelData.reset();
}
