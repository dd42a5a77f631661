/*
 * Runs a popup that pays a fixed amount of money or diamonds for a watched advertisement. Open
 * builds the record and shows the page, OnOpen works out the amount and enables the claim button
 * once the pop-in is over, and the advertisement's callback pays and then closes. Each opening has
 * its own RewardClaim, shared with that callback, so the payout does not depend on the page still
 * being there. The close button and a paid claim both leave through CloseUI, which runs the
 * caller's action.
 */
#include "ui/UIPage_AdGetReward.h"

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
#include "ui/UtilExtension.h"

SW_REGISTER_PAGE(UIPage_AdGetReward);

namespace {
// DoScaleWithMask's pop-in, from its start to its last step.
constexpr float kPopInSeconds = 0.01f + 0.18f + 0.22f + 0.13f;
}  // namespace

void UIPage_AdGetReward::Open(AdRewardType rewardType, std::function<void()> getRewardAction) {
  UIManager* ui = GameEntry::UI();
  // While the page is up a further request is dropped, its getRewardAction included, so a caller
  // cannot count on the action running.
  if (!ui || ui->GetUI<UIPage_AdGetReward>()) return;
  auto data = std::make_shared<UIPage_AdGetRewardData>();
  data->rewardType = rewardType;
  data->getRewardAction = std::move(getRewardAction);
  ui->OpenUI<UIPage_AdGetReward>(PageLayer::PopUI, data);
}

void UIPage_AdGetReward::OnInit(engine::ui::PanelDataPtr uiData) {
  UIBase::OnInit(uiData);
  mPrivateData = TakeData<UIPage_AdGetRewardData>(uiData);
  panelData = mPrivateData;
  LocalizePageTexts(gameObject());
  Image_Mask = Bind<engine::ui::Image>("Image_Mask");
  if (auto* go = Bind<engine::GameObject>("Trans_Content")) Trans_Content = &go->transform();
  Btn_Close = Bind<engine::ui::Button>("Btn_Close");
  Image_Money = Bind<engine::GameObject>("Image_Money");
  Image_Diamond = Bind<engine::GameObject>("Image_Diamond");
  Image_MoneyIcon = Bind<engine::GameObject>("Image_MoneyIcon");
  Image_DiamondIcon = Bind<engine::GameObject>("Image_DiamondIcon");
  Text_RewardName = Bind<engine::ui::Text>("Text_RewardName");
  Text_YourReward = Bind<engine::ui::Text>("Text_YourReward");
  Btn_Claim = Bind<MyButton>("Btn_Claim");
  Text_RewardNum = Bind<engine::ui::Text>("Text_RewardNum");
}

void UIPage_AdGetReward::OnOpen(engine::ui::PanelDataPtr uiData) {
  UIBase::OnOpen(uiData);
  // Without a new record the page keeps the one OnInit took.
  if (uiData) {
    mPrivateData = TakeData<UIPage_AdGetRewardData>(uiData);
    panelData = mPrivateData;
  }
  // A callback left over from an earlier opening holds its own claim and cannot use up this one.
  reward_ = std::make_shared<RewardClaim>();
  Fill(mPrivateData->rewardType);
  SetClaimable(false);
  if (AudioManager* audio = GameEntry::Audio()) audio->PlaySound("TX_Sn_showPop");
  if (Trans_Content) Util::DoScaleWithMask(Image_Mask, *Trans_Content, 0.6f);
  engine::WeakRef<UIPage_AdGetReward> self(this);
  // Claiming opens after 0.01 + 0.18 + 0.22 + 0.13 = 0.54 seconds. The page may be closing by
  // then, hence the m_HandleAble test; the target is what lets OnClose cancel the call.
  engine::Tweens::DelayedCall(
      kPopInSeconds,
      [self] {
        if (UIPage_AdGetReward* page = self.Get(); page && page->m_HandleAble) page->SetClaimable(true);
      },
      true)
      ->SetTarget(this);
  close_.Bind(Btn_Close, [this] { CloseUI(); });
  claim_.Bind(Btn_Claim, [this] { BtnClaimOnClick(); });
}

void UIPage_AdGetReward::Fill(AdRewardType type) {
  DataManager* economy = GameEntry::Data();
  const bool money = type == AdRewardType::Money;
  const bool diamond = type == AdRewardType::Diamond;
  // Any other type leaves the texts and icons as they were; BtnClaimOnClick turns such a type away
  // as well.
  if (!economy || (!money && !diamond)) {
    getAdRewardNum = 0;
    return;
  }
  getAdRewardNum = money ? economy->OnceAdGetMoney() : economy->OnceGetDiamond();
  if (Text_RewardName) Text_RewardName->text = UtilExtension::AsLocalization(money ? "获取钞票" : "获取钻石");
  // Diamonds are cut to a whole number first, so 20.0 shows as "+20" and not with the decimals
  // std::to_string gives a double.
  if (Text_RewardNum)
    Text_RewardNum->text = "+" + (money ? Util::Num2String(getAdRewardNum) : std::to_string(static_cast<long long>(getAdRewardNum)));
  for (engine::GameObject* go : {Image_Money, Image_MoneyIcon})
    if (go) go->SetActive(money);
  for (engine::GameObject* go : {Image_Diamond, Image_DiamondIcon})
    if (go) go->SetActive(diamond);
}

void UIPage_AdGetReward::SetClaimable(bool on) {
  isCanPlayAd = on;
  if (Btn_Claim) Btn_Claim->SetInteractable(on);
}

void UIPage_AdGetReward::BtnClaimOnClick() {
  if (!isCanPlayAd) return;
  const AdRewardType type = mPrivateData->rewardType;
  if (type != AdRewardType::Money && type != AdRewardType::Diamond) return;
  // Switched off before the request, so a double tap does not ask for two advertisements.
  SetClaimable(false);
  // The callback can outlive the page, so it gets copies of the amount, type and claim and reaches
  // the page only through the weak reference.
  const double amount = getAdRewardNum;
  engine::WeakRef<UIPage_AdGetReward> self(this);
  auto reward = reward_;
  rewarded_ad::Request(*this, type == AdRewardType::Money ? AdsType::ad_getmoney : AdsType::ad_getdiamond,
                       [self, reward, type, amount] {
                         if (!reward->Take()) return;
                         if (type == AdRewardType::Money) {
                           reward_payout::FlyMoney();
                           reward_payout::Money("广告奖励", amount, true);
                         } else {
                           reward_payout::FlyDiamonds();
                           reward_payout::Diamonds("广告奖励", amount);
                         }
                         // The payout is done by now; a page that has gone only means there is
                         // nothing to close.
                         if (UIPage_AdGetReward* page = self.Get()) page->CloseUI();
                       });
}

void UIPage_AdGetReward::CloseUI() {
  if (!m_HandleAble) return;
  // Cleared before the action runs, so a second close cannot run it again.
  m_HandleAble = false;
  if (mPrivateData && mPrivateData->getRewardAction) mPrivateData->getRewardAction();
  ClosePopup(*this, Image_Mask, Trans_Content);
}

void UIPage_AdGetReward::OnClose() {
  UIBase::OnClose();
  close_.Unbind();
  claim_.Unbind();
  engine::Tweens::Kill(this);
}

void UIPage_AdGetReward::ClearUIComponents() {
  UIBase::ClearUIComponents();
  Image_Mask = nullptr;
  Trans_Content = nullptr;
  Btn_Close = nullptr;
  Image_Money = Image_Diamond = Image_MoneyIcon = Image_DiamondIcon = nullptr;
  Text_RewardName = Text_YourReward = Text_RewardNum = nullptr;
  Btn_Claim = nullptr;
  mPrivateData.reset();
  panelData.reset();
}
