/*
 * Offers the income earned while the game was not running, once as it is or doubled for an
 * advertisement. Fill computes the offer, merges in one left from an earlier run, saves the result
 * and shows it. Collecting, doubling and declining all compete for one RewardClaim, and the winner
 * deletes the saved offer. If the game ends before that, the saved keys survive and
 * HasPendingOffer reports them at the next start.
 */
#include "ui/UIPage_OffLine.h"

#include <algorithm>

#include "core/AudioManager.h"
#include "core/GameDataManager.h"
#include "core/GameEntry.h"
#include "core/Util.h"
#include "data/DataManager.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "ui/PageTexts.h"
#include "ui/PopupClose.h"
#include "ui/RewardedAd.h"
#include "ui/UIManager.h"

SW_REGISTER_PAGE(UIPage_OffLine);

namespace {

// An offer shown and not yet taken or declined: it is owed at the next start if the game
// ends meanwhile (the exit time then only covers the new absence).
constexpr const char* kPendingMoney = "OffLineOfferMoney";
constexpr const char* kPendingTime = "OffLineOfferTime";

// Forgotten before the money is added: a crash right after the payment must not offer it
// again (the time away itself is covered by the heartbeat's mended exit time).
void MarkOfflinePaid() { UIPage_OffLine::DropPendingOffer(); }

}  // namespace

bool UIPage_OffLine::HasPendingOffer() {
  GameDataManager* store = GameEntry::GameData();
  // The money key alone marks an offer. Fill writes both keys together and DropPendingOffer
  // deletes both, so the time key needs no test of its own.
  return store && store->HasKey(kPendingMoney);
}

void UIPage_OffLine::DropPendingOffer() {
  GameDataManager* store = GameEntry::GameData();
  if (!store || !store->HasKey(kPendingMoney)) return;
  store->DeleteKey(kPendingMoney);
  store->DeleteKey(kPendingTime);
}

void UIPage_OffLine::OnInit(engine::ui::PanelDataPtr uiData) {
  UIBase::OnInit(uiData);
  mPrivateData = TakeData<UIPage_OffLineData>(uiData);
  panelData = mPrivateData;
  LocalizePageTexts(gameObject());
  Image_Mask = Bind<engine::ui::Image>("Image_Mask");
  if (auto* go = Bind<engine::GameObject>("Trans_Content")) Trans_Content = &go->transform();
  Btn_Close = Bind<engine::ui::Button>("Btn_Close");
  Slider_OfflineDuration = Bind<engine::ui::Slider>("Slider_OfflineDuration");
  Text_OffLineTimes = Bind<engine::ui::Text>("Text_OffLineTimes");
  Text_NormalMoneyNum = Bind<engine::ui::Text>("Text_NormalMoneyNum");
  Text_DoubleMoneyNum = Bind<engine::ui::Text>("Text_DoubleMoneyNum");
  Btn_Boost = Bind<engine::ui::Button>("Btn_Boost");
  Btn_Get = Bind<engine::ui::Button>("Btn_Get");
}

void UIPage_OffLine::OnOpen(engine::ui::PanelDataPtr uiData) {
  UIBase::OnOpen(uiData);
  // Opened again while open, it keeps its offer (counting it anew would add the kept offer to
  // itself).
  const bool first = !reward_;
  if (first) reward_ = std::make_shared<RewardClaim>();
  if (AudioManager* audio = GameEntry::Audio()) audio->PlaySound("TX_Sn_showPop");
  if (Trans_Content) Util::DoScaleWithMask(Image_Mask, *Trans_Content, 0.6f);
  close_.Bind(Btn_Close, [this] { CloseUI(); });
  get_.Bind(Btn_Get, [this] { GetOffLineReward(); });
  boost_.Bind(Btn_Boost, [this] { GetDoubleLineReward(); });
  if (first) Fill();
}

void UIPage_OffLine::Fill() {
  DataManager* economy = GameEntry::Data();
  if (!economy) return;
  const int max = economy->MaxOffLineTime;
  const bool due = economy->CanShowOffLineReward();
  // When nothing is due for this absence both values start at zero, and a saved offer can still
  // fill them below.
  offLineTime = due ? economy->OffLineCountedTime() : 0;
  offLineMoney = due ? economy->OffLineReward() : 0;
  GameDataManager* store = GameEntry::GameData();
  if (store && store->HasKey(kPendingMoney)) {
    // Time is held to the maximum while money is added in full. With a maximum of 7200, a saved
    // 5000 seconds and 100 money plus a new 4000 seconds and 80 money become 7200 seconds and 180
    // money.
    offLineTime = std::min(offLineTime + store->GetInt(kPendingTime, 0), max);
    offLineMoney += store->GetDouble(kPendingMoney, 0);
  }
  // The merged sum overwrites the old one at once, so a second interruption loses neither part. A
  // zero offer is not written, because the key's presence alone would count as an offer.
  if (store && offLineMoney > 0) {
    store->SetDouble(kPendingMoney, offLineMoney);
    store->SetInt(kPendingTime, offLineTime);
  }
  // The cast comes before the division, as whole numbers would give 0 for anything below the
  // maximum: 1800 of 7200 must give 0.25. A maximum of zero gives an empty bar instead of a
  // division by zero.
  if (Slider_OfflineDuration) Slider_OfflineDuration->SetValue(max > 0 ? static_cast<float>(offLineTime) / max : 0.0f);
  if (Text_OffLineTimes) Text_OffLineTimes->text = Util::Second2Times(offLineTime) + "/" + Util::Second2Times(max);
  if (Text_NormalMoneyNum) Text_NormalMoneyNum->text = Util::Num2String(offLineMoney);
  if (Text_DoubleMoneyNum) Text_DoubleMoneyNum->text = Util::Num2String(offLineMoney * 2);
  engine::Log::Info("离线收益: " + std::to_string(offLineTime) + "秒, " + Util::Num2String(offLineMoney) + " (双倍 " +
                    Util::Num2String(offLineMoney * 2) + ")");
}

void UIPage_OffLine::GetOffLineReward() {
  get_.Unbind();
  // Fails when the doubled reward or a decline has already used the claim; the saved offer and the
  // money are then left alone.
  if (!reward_->Take()) return;
  MarkOfflinePaid();
  reward_payout::Money("离线收益", offLineMoney, true);
  reward_payout::FlyMoney();
  Close();
}

void UIPage_OffLine::GetDoubleLineReward() {
  // The claim is only inspected here and is taken in the callback, so the plain reward stays
  // available while the advertisement runs.
  if (reward_->taken()) return;
  boost_.Unbind();
  // Copied into the callback, which can then pay the doubled sum without the page.
  const double amount = offLineMoney * 2;
  engine::WeakRef<UIPage_OffLine> self(this);
  auto reward = reward_;
  rewarded_ad::Request(*this, AdsType::ad_offLine, [self, reward, amount] {
    // If the plain reward was collected or the offer declined in the meantime, this fails and
    // nothing is paid on top.
    if (!reward->Take()) return;
    MarkOfflinePaid();
    reward_payout::Money("离线收益双倍", amount, true);
    reward_payout::FlyMoney();
    // The page is needed only for closing; the payment above is made even when it no longer
    // exists.
    if (UIPage_OffLine* page = self.Get()) page->Close();
  });
}

void UIPage_OffLine::CloseUI() {
  if (!m_HandleAble) return;
  // Declined: the offer is not kept for later.
  if (reward_->Take()) DropPendingOffer();
  Close();
}

// Shared by the decline and both payments. It does not test m_HandleAble, so a caller must have
// settled the claim or the flag first; clearing the flag makes a later CloseUI return at once.
void UIPage_OffLine::Close() {
  m_HandleAble = false;
  ClosePopup(*this, Image_Mask, Trans_Content);
}

void UIPage_OffLine::OnClose() {
  UIBase::OnClose();
  // Released here as well as in the handlers, since a page can close with some of its buttons
  // never pressed.
  close_.Unbind();
  get_.Unbind();
  boost_.Unbind();
}

void UIPage_OffLine::ClearUIComponents() {
  UIBase::ClearUIComponents();
  Image_Mask = nullptr;
  Trans_Content = nullptr;
  Btn_Close = Btn_Boost = Btn_Get = nullptr;
  Slider_OfflineDuration = nullptr;
  Text_OffLineTimes = Text_NormalMoneyNum = Text_DoubleMoneyNum = nullptr;
  mPrivateData.reset();
  panelData.reset();
}
