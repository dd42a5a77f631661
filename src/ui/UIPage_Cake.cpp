/*
 * Plays a small baking game for a money reward. The player picks the apprentice or, for an
 * advertisement, the master; the result is drawn before the bar starts, FixedUpdate fills the bar,
 * and BakeDone shows the good or the burnt cake. A good one is paid by OKCloseUI, a burnt one can
 * be retried as the master or given up. The flag busy_ blocks a second choice while a bake or
 * advertisement is running, and the RewardClaim keeps the cake from being paid twice.
 */
#include "ui/UIPage_Cake.h"

#include "core/AudioManager.h"
#include "core/GameEntry.h"
#include "core/Util.h"
#include "data/DataManager.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "ui/PageTexts.h"
#include "ui/PopupClose.h"
#include "ui/RewardedAd.h"
#include "ui/UIManager.h"
#include "ui/UtilExtension.h"
#include "workers/HelpYunDaoStaff.h"

SW_REGISTER_PAGE(UIPage_Cake);

namespace {

// The master's bake always succeeds: when its advertisement answers after the page has gone,
// the cake is still owed.
void PayOwedCake(RewardClaim& reward, double money) {
  if (reward.Take()) reward_payout::Money("蛋糕", money, true);
}

}  // namespace

void UIPage_Cake::OnInit(engine::ui::PanelDataPtr uiData) {
  UIBase::OnInit(uiData);
  mPrivateData = TakeData<UIPage_CakeData>(uiData);
  panelData = mPrivateData;
  LocalizePageTexts(gameObject());
  auto node = [this](const char* name) -> engine::Transform* {
    // UIBase is named explicitly because this class has its own Bind for buttons, which hides the
    // inherited one.
    auto* go = UIBase::Bind<engine::GameObject>(name);
    return go ? &go->transform() : nullptr;
  };
  Trans_Mask = node("Trans_Mask");
  Trans_Content = node("Trans_Content");
  Trans_CakeOrder = node("Trans_CakeOrder");
  Text_OrderMessage = UIBase::Bind<engine::ui::Text>("Text_OrderMessage");
  Btn_Close = UIBase::Bind<engine::ui::Button>("Btn_Close");
  Btn_AdMaster = UIBase::Bind<engine::ui::Button>("Btn_AdMaster");
  Btn_Apprentic = UIBase::Bind<engine::ui::Button>("Btn_Apprentic");
  Trans_Baking = node("Trans_Baking");
  Slider_Baking = UIBase::Bind<engine::ui::Slider>("Slider_Baking");
  Text_Baking = UIBase::Bind<engine::ui::Text>("Text_Baking");
  Trans_Delicious = node("Trans_Delicious");
  Text_MoneyNum = UIBase::Bind<engine::ui::Text>("Text_MoneyNum");
  Btn_OK = UIBase::Bind<engine::ui::Button>("Btn_OK");
  Trans_Bad = node("Trans_Bad");
  Trans_WhiteGuang = node("Trans_WhiteGuang");
  Text_BadCakeDes = UIBase::Bind<engine::ui::Text>("Text_BadCakeDes");
  Btn_Agin = UIBase::Bind<engine::ui::Button>("Btn_Agin");
  Btn_GiveUp = UIBase::Bind<engine::ui::Button>("Btn_GiveUp");
  if (Text_OrderMessage) Text_OrderMessage->text = UtilExtension::AsLocalization("我想要一个美味的蛋糕，你能帮我烤一个吗？");
  if (Text_Baking) Text_Baking->text = UtilExtension::AsLocalization("烘焙中……");
  if (Text_BadCakeDes) Text_BadCakeDes->text = UtilExtension::AsLocalization("蛋糕烤糊了……要再试一次吗？");
}

void UIPage_Cake::Bind(ButtonBinding& binding, engine::ui::Button* button, void (UIPage_Cake::*action)()) {
  // The member pointer is called on this page at the click; OnClose unbinds the buttons so that no
  // call reaches a closed page.
  binding.Bind(button, [this, action] { (this->*action)(); });
}

engine::ui::Graphic* UIPage_Cake::MaskGraphic() const {
  return Trans_Mask ? Trans_Mask->gameObject().GetComponent<engine::ui::Graphic>() : nullptr;
}

void UIPage_Cake::OnOpen(engine::ui::PanelDataPtr uiData) {
  UIBase::OnOpen(uiData);
  reward_ = std::make_shared<RewardClaim>();
  busy_ = false;
  timer = 0;
  startBake = false;
  DataManager* economy = GameEntry::Data();
  getMoney = economy ? economy->OnceAdGetMoney() : 0;
  if (Text_MoneyNum) Text_MoneyNum->text = Util::Num2String(getMoney);
  if (auto* offer = Find<engine::ui::Text>("Text_Reward")) offer->text = Util::Num2String(getMoney);
  if (AudioManager* audio = GameEntry::Audio()) audio->PlaySound("TX_Sn_showPop");
  Bind(apprentic_, Btn_Apprentic, &UIPage_Cake::BtnApprenticEvent);
  Bind(adMaster_, Btn_AdMaster, &UIPage_Cake::BtnAdMasterEvent);
  Bind(ok_, Btn_OK, &UIPage_Cake::OKCloseUI);
  Bind(agin_, Btn_Agin, &UIPage_Cake::BtnAginBake);
  Bind(giveUp_, Btn_GiveUp, &UIPage_Cake::BtnGiveUpBake);
  Bind(close_, Btn_Close, &UIPage_Cake::CloseUI);
  if (Trans_CakeOrder) Trans_CakeOrder->gameObject().SetActive(true);
  // A page opened again may still show the result panels of its last visit, so it is put back to
  // the order panel. Btn_OK is switched separately from Trans_Delicious here and in BakeDone.
  for (engine::Transform* t : {Trans_Bad, Trans_Delicious, Trans_Baking})
    if (t) t->gameObject().SetActive(false);
  if (Btn_OK) Btn_OK->gameObject().SetActive(false);
  if (Trans_CakeOrder) Util::DoScaleWithMask(MaskGraphic(), *Trans_CakeOrder, 0.6f);
}

bool UIPage_Cake::BakeCakeResult(int chance) {
  const int r = engine::Random::Range(0, 101);
  // A draw equal to the chance still succeeds: with a chance of 40, a draw of 40 is a good cake
  // and 41 a burnt one.
  BakeResult = chance >= r;
  engine::Log::Info("蛋糕烘焙: 概率" + std::to_string(chance) + " 抽到" + std::to_string(r) + (BakeResult ? " 成功" : " 失败"));
  return BakeResult;
}

void UIPage_Cake::BtnApprenticEvent() {
  if (busy_ || !m_HandleAble) return;
  busy_ = true;
  // Decided here and kept in BakeResult; the bar that follows has no influence on it.
  BakeCakeResult(NormalBake);
  if (Trans_CakeOrder) Util::DoHide(*Trans_CakeOrder, false);
  StartBaking();
}

void UIPage_Cake::BtnAdMasterEvent() { BakeAsMasterByAd(&UIPage_Cake::Trans_CakeOrder); }

// The master's bake after a watched advertisement; the panel it was offered on goes away.
void UIPage_Cake::BakeAsMasterByAd(engine::Transform* UIPage_Cake::*offeredOn) {
  if (busy_ || !m_HandleAble) return;
  busy_ = true;
  engine::WeakRef<UIPage_Cake> self(this);
  rewarded_ad::Request(
      *this, AdsType::JL_AdCakeMoney,
      [self, offeredOn, reward = reward_, money = getMoney] {
        UIPage_Cake* page = self.Get();
        // A page that is closing can no longer show the bake, so the cake is paid straight away.
        // That covers a player who pressed close while the advertisement was pending.
        if (!page || !page->m_HandleAble) return PayOwedCake(*reward, money);
        page->BakeCakeResult(page->PrefectBake);
        if (engine::Transform* panel = page->*offeredOn) {
          Util::DoHide(*panel, false);
          panel->gameObject().SetActive(false);
        }
        page->StartBaking();
      },
      [self] {
        // Without an advertisement there is no bake, so the choices open up again.
        if (UIPage_Cake* page = self.Get()) page->busy_ = false;
      });
}

void UIPage_Cake::StartBaking() {
  if (Trans_Baking) {
    auto* group = UtilExtension::GetOrAddComponent<engine::ui::CanvasGroup>(Trans_Baking->gameObject());
    // On a second try this panel was hidden by BakeDone, and that animation may still be running.
    // It is stopped first, then opacity and scale are restored; in the other order it could
    // overwrite them.
    engine::Tweens::Kill(group);
    group->SetAlpha(1);
    engine::Tweens::Kill(Trans_Baking);
    Trans_Baking->SetLocalScale(glm::vec3(1.0f));
    Trans_Baking->gameObject().SetActive(true);
  }
  if (Slider_Baking) Slider_Baking->SetValue(0);
  // From here FixedUpdate carries the bake on.
  startBake = true;
}

void UIPage_Cake::FixedUpdate() {
  if (!startBake) return;
  timer += engine::Time::fixedDeltaTime();
  if (timer <= 0.01f || !Slider_Baking) {
    // With no bar to fill, the bake ends at once instead of never finishing.
    if (!Slider_Baking) BakeDone();
    return;
  }
  // Progress counts steps, not seconds: about 100 steps from 0 to 1, so roughly 2 seconds at a
  // 0.02 second step.
  Slider_Baking->SetValue(Slider_Baking->value() + 0.01f);
  if (Slider_Baking->value() >= 1.0f) BakeDone();
}

void UIPage_Cake::BakeDone() {
  startBake = false;
  if (Slider_Baking) Slider_Baking->SetValue(1);
  if (Trans_Baking) Util::DoHide(*Trans_Baking, false);
  // After a good cake busy_ stays set, which keeps the other choices blocked; OKCloseUI tests
  // BakeResult instead.
  if (BakeResult) {
    if (Trans_Delicious) Trans_Delicious->gameObject().SetActive(true);
    if (Btn_OK) Btn_OK->gameObject().SetActive(true);
    return;
  }
  // Released so that the retry and give-up buttons respond.
  busy_ = false;
  if (Trans_Bad) Trans_Bad->gameObject().SetActive(true);
  if (Trans_WhiteGuang) {
    // A second burnt cake would otherwise add another rotation on top of the first. The turn is
    // even, 360 degrees in 10 seconds or 36 a second, and repeats until it is killed.
    engine::Tweens::Kill(Trans_WhiteGuang);
    Trans_WhiteGuang->SetLocalEulerAngles({0, 0, 0});
    engine::DoLocalRotate(*Trans_WhiteGuang, {0, 0, 360}, 10.0f, engine::RotateMode::FastBeyond360)
        ->SetEase(engine::Ease::Linear)
        ->SetLoops(-1);
  }
}

void UIPage_Cake::OKCloseUI() {
  // Take comes last, so a click refused by the earlier tests leaves the claim unused.
  if (!BakeResult || !m_HandleAble || !reward_->Take()) return;
  reward_payout::Money("蛋糕", getMoney, true);
  reward_payout::FlyMoney();
  if (Btn_OK) Btn_OK->gameObject().SetActive(false);
  Leave(Trans_Delicious, true);
}

void UIPage_Cake::BtnAginBake() { BakeAsMasterByAd(&UIPage_Cake::Trans_Bad); }

void UIPage_Cake::BtnGiveUpBake() {
  // Refused while a retry's advertisement is pending; the close button has no such test.
  if (!m_HandleAble || busy_) return;
  Leave(Trans_Bad, false);
}

void UIPage_Cake::CloseUI() {
  if (!m_HandleAble) return;
  if (Trans_WhiteGuang) engine::Tweens::Kill(Trans_WhiteGuang);
  Leave(Trans_Content, false);
}

void UIPage_Cake::Leave(engine::Transform* panel, bool accepted) {
  // Besides blocking clicks, this sends a late advertisement answer to PayOwedCake instead of
  // starting a bake on a closing page.
  m_HandleAble = false;
  startBake = false;
  // Reported before the fade-out begins, so the offer has ended even if the animation is cut
  // short.
  reward_payout::CompleteAdTask(kOffer, accepted);
  ClosePopup(*this, MaskGraphic(), panel);
}

void UIPage_Cake::OnClose() {
  UIBase::OnClose();
  for (ButtonBinding* b : {&apprentic_, &adMaster_, &ok_, &agin_, &giveUp_, &close_}) b->Unbind();
  if (Trans_WhiteGuang) engine::Tweens::Kill(Trans_WhiteGuang);
  startBake = false;
  // The visitor is removed here and not in Leave, so it also goes when the page is closed by
  // another route. The instance may already be gone, for which InstanceOrNull allows.
  if (HelpYunDaoStaff* staff = HelpYunDaoStaff::InstanceOrNull()) {
    staff->RemoveDanGaoStaff();
    engine::Log::Info("访客离开:蛋糕师");
  }
}

void UIPage_Cake::ClearUIComponents() {
  UIBase::ClearUIComponents();
  Trans_Mask = Trans_Content = Trans_CakeOrder = Trans_Baking = Trans_Delicious = Trans_Bad = Trans_WhiteGuang = nullptr;
  Text_OrderMessage = Text_Baking = Text_MoneyNum = Text_BadCakeDes = nullptr;
  Btn_Close = Btn_AdMaster = Btn_Apprentic = Btn_OK = Btn_Agin = Btn_GiveUp = nullptr;
  Slider_Baking = nullptr;
  mPrivateData.reset();
  panelData.reset();
}
