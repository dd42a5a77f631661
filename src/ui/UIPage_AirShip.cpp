/*
 * Offers money for a watched advertisement and makes sure the offer is settled once, whether
 * accepted or declined. OnOpen shows the amount, and BindButtons connects the buttons only after
 * the pop-in. The advertisement's callback and the decline handler compete for the same
 * RewardClaim: the one that takes it decides the outcome, and Finish then closes the page and
 * reports the result.
 */
#include "ui/UIPage_AirShip.h"

#include "core/AudioManager.h"
#include "core/GameEntry.h"
#include "core/Util.h"
#include "data/DataManager.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "ui/MyButton.h"
#include "ui/PageTexts.h"
#include "ui/PopupClose.h"
#include "ui/RewardedAd.h"
#include "ui/UIManager.h"

SW_REGISTER_PAGE(UIPage_AirShip);

namespace {
constexpr float kPopInSeconds = 0.01f + 0.18f + 0.22f + 0.13f;
}  // namespace

void UIPage_AirShip::OnInit(engine::ui::PanelDataPtr uiData) {
  UIBase::OnInit(uiData);
  mPrivateData = TakeData<UIPage_AirShipData>(uiData);
  panelData = mPrivateData;
  LocalizePageTexts(gameObject());
  Image_Mask = Bind<engine::ui::Image>("Image_Mask");
  if (auto* go = Bind<engine::GameObject>("Trans_Content")) Trans_Content = &go->transform();
  Btn_NoThanks = Bind<engine::ui::Button>("Btn_NoThanks");
  Btn_Reception = Bind<MyButton>("Btn_Reception");
  Text_MoneyNum = Bind<engine::ui::Text>("Text_MoneyNum");
  Btn_Close = Find<engine::ui::Button>("Btn_Close");
}

void UIPage_AirShip::OnOpen(engine::ui::PanelDataPtr uiData) {
  UIBase::OnOpen(uiData);
  reward_ = std::make_shared<RewardClaim>();
  isCanPlay = false;
  if (AudioManager* audio = GameEntry::Audio()) audio->PlaySound("TX_Sn_showPop");
  if (Trans_Content) Util::DoScaleWithMask(Image_Mask, *Trans_Content, 0.6f);
  engine::WeakRef<UIPage_AirShip> self(this);
  // The buttons do nothing until this fires after 0.54 seconds, and not at all if the page is
  // already closing. OnClose cancels it through the target.
  engine::Tweens::DelayedCall(
      kPopInSeconds,
      [self] {
        if (UIPage_AirShip* page = self.Get(); page && page->m_HandleAble) page->BindButtons();
      },
      true)
      ->SetTarget(this);
  DataManager* economy = GameEntry::Data();
  getMoney = economy ? economy->OnceAdGetMoney() : 0;
  if (Text_MoneyNum) Text_MoneyNum->text = Util::Num2String(getMoney);
}

void UIPage_AirShip::BindButtons() {
  isCanPlay = true;
  reception_.Bind(Btn_Reception, [this] { BtnReceptionOnClick(); });
  noThanks_.Bind(Btn_NoThanks, [this] { BtnNoThanksOnClick(); });
  close_.Bind(Btn_Close, [this] { BtnNoThanksOnClick(); });
}

void UIPage_AirShip::BtnReceptionOnClick() {
  if (!isCanPlay) return;
  // Blocks a second request while the first is pending; declining stays possible, because that
  // handler does not look at isCanPlay.
  isCanPlay = false;
  if (Btn_Reception) Btn_Reception->SetInteractable(false);
  const double amount = getMoney;
  engine::WeakRef<UIPage_AirShip> self(this);
  auto reward = reward_;
  rewarded_ad::Request(*this, AdsType::JL_AdAircraftMoeny, [self, reward, amount] {
    // Fails if the player declined in the meantime, so a late advertisement pays nothing.
    if (!reward->Take()) return;
    reward_payout::Money("钞票飞艇", amount, true);
    reward_payout::FlyMoney();
    // A living page reports the offer's end through Finish. If it has gone, the report is made
    // directly below, since otherwise the offer would stay open.
    if (UIPage_AirShip* page = self.Get()) return page->Finish(true);
    reward_payout::CompleteAdTask(kOffer, true);
  });
}

void UIPage_AirShip::BtnNoThanksOnClick() {
  // The claim is tested last: a tap on a closing page is refused before it can use the claim up.
  if (!m_HandleAble || !reward_->Take()) return;
  Finish(false);
}

void UIPage_AirShip::Finish(bool accepted) {
  m_HandleAble = false;
  isCanPlay = false;
  // Unbound at once, so no tap lands during the fade-out; OnClose repeats this for a page closed
  // by another route.
  reception_.Unbind();
  noThanks_.Unbind();
  close_.Unbind();
  // The report waits for ClosePopup's callback, which captures only the flag and needs nothing
  // from the page.
  ClosePopup(*this, Image_Mask, Trans_Content, [accepted] { reward_payout::CompleteAdTask(kOffer, accepted); });
}

void UIPage_AirShip::OnClose() {
  UIBase::OnClose();
  reception_.Unbind();
  noThanks_.Unbind();
  close_.Unbind();
  engine::Tweens::Kill(this);
}

void UIPage_AirShip::ClearUIComponents() {
  UIBase::ClearUIComponents();
  Image_Mask = nullptr;
  Trans_Content = nullptr;
  Btn_NoThanks = Btn_Close = nullptr;
  Btn_Reception = nullptr;
  Text_MoneyNum = nullptr;
  mPrivateData.reset();
  panelData.reset();
}
