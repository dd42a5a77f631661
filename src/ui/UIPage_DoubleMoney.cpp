/*
 * Shows how much of the double-income period is left and starts a new one after an advertisement.
 * OnOpen decides whether the boost button is offered, and FixedUpdate redraws the remaining time
 * once a second. The period itself lives in DataManager, so it goes on whether or not the page is
 * open. A successful start notifies the data displays and then closes the page.
 */
#include "ui/UIPage_DoubleMoney.h"

#include <algorithm>

#include "core/AudioManager.h"
#include "core/EventManager.h"
#include "core/GameEntry.h"
#include "core/Util.h"
#include "data/DataManager.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "ui/PageTexts.h"
#include "ui/PopupClose.h"
#include "ui/RewardedAd.h"
#include "ui/UIManager.h"

SW_REGISTER_PAGE(UIPage_DoubleMoney);

void UIPage_DoubleMoney::OnInit(engine::ui::PanelDataPtr uiData) {
  UIBase::OnInit(uiData);
  mPrivateData = TakeData<UIPage_DoubleMoneyData>(uiData);
  panelData = mPrivateData;
  LocalizePageTexts(gameObject());
  Image_Mask = Bind<engine::ui::Image>("Image_Mask");
  if (auto* go = Bind<engine::GameObject>("Trans_Content")) Trans_Content = &go->transform();
  Btn_Close = Bind<engine::ui::Button>("Btn_Close");
  Slider_BoostTime = Bind<engine::ui::Slider>("Slider_BoostTime");
  Text_BoostTime = Bind<engine::ui::Text>("Text_BoostTime");
  Btn_Boost = Bind<engine::ui::Button>("Btn_Boost");
  if (Trans_Content) Util::DoScaleWithMask(Image_Mask, *Trans_Content, 0.6f);
}

void UIPage_DoubleMoney::OnOpen(engine::ui::PanelDataPtr uiData) {
  UIBase::OnOpen(uiData);
  if (AudioManager* audio = GameEntry::Audio()) audio->PlaySound("TX_Sn_showPop");
  close_.Bind(Btn_Close, [this] { CloseUI(); });
  DataManager* economy = GameEntry::Data();
  const bool canStart = economy && economy->CanStartDoubleMoney();
  // The offer is decided once per opening: when no period can be started, the button is hidden and
  // its handler removed too.
  if (Btn_Boost) Btn_Boost->gameObject().SetActive(canStart);
  if (canStart) boost_.Bind(Btn_Boost, [this] { BtnADDoubleMoney_OnClick(); });
  else boost_.Unbind();
  // A full period on the timer makes the first fixed step redraw the time straight away.
  timer = 1;
  RefreshTime();
  if (economy) engine::Log::Info("双倍收益: 剩余" + std::to_string(std::max(0, economy->DoubleMoneyRemainingTime())) + "秒");
}

void UIPage_DoubleMoney::FixedUpdate() {
  timer += engine::Time::fixedDeltaTime();
  if (timer < 1) return;
  timer = 0;
  RefreshTime();
}

void UIPage_DoubleMoney::RefreshTime() {
  DataManager* economy = GameEntry::Data();
  if (!economy) return;
  const int remaining = economy->DoubleMoneyRemainingTime();
  // An ended or never started period shows zero on both clock and bar, and returns before the
  // division below.
  if (remaining <= 0) {
    if (Text_BoostTime) Text_BoostTime->text = Util::Second2Times(0);
    if (Slider_BoostTime) Slider_BoostTime->SetValue(0);
    return;
  }
  if (Text_BoostTime) Text_BoostTime->text = Util::Second2Times(remaining);
  // The cast keeps the fraction: 900 seconds left of 3600 gives 0.25, where whole-number division
  // would give 0.
  if (Slider_BoostTime) Slider_BoostTime->SetValue(static_cast<float>(remaining) / economy->DoubleMoneyMaxTime);
}

void UIPage_DoubleMoney::BtnADDoubleMoney_OnClick() {
  // One advertisement per open: a second tap in the same frame would buy a second period.
  if (!m_HandleAble) return;
  DataManager* economy = GameEntry::Data();
  if (!economy || !economy->CanStartDoubleMoney()) return;
  // The handler is removed before the request goes out and comes back only when OnOpen runs again.
  boost_.Unbind();
  engine::WeakRef<UIPage_DoubleMoney> self(this);
  rewarded_ad::Request(*this, AdsType::ad_doubleMoney, [self] {
    DataManager* data = GameEntry::Data();
    // The start can still be refused when the answer arrives; then nothing is announced and the
    // page stays open.
    if (!data || !data->StartDoubleMoney()) return;
    engine::Log::Info("双倍收益: 剩余" + std::to_string(data->DoubleMoneyRemainingTime()) + "秒");
    // Sent before the page is looked up, so other displays learn of the new period even if this
    // page has gone.
    if (EventManager* bus = GameEntry::Event()) bus->Send(EventID::RefreshDataUI);
    UIPage_DoubleMoney* page = self.Get();
    if (!page) return;
    page->RefreshTime();
    page->CloseUI();
  });
}

void UIPage_DoubleMoney::CloseUI() {
  if (!m_HandleAble) return;
  // Taps during the closing animation are ignored, including one on the boost button, which tests
  // the same flag.
  m_HandleAble = false;
  ClosePopup(*this, Image_Mask, Trans_Content);
}

void UIPage_DoubleMoney::OnClose() {
  UIBase::OnClose();
  close_.Unbind();
  // Needed for a page closed without using the offer; otherwise the handler would keep pointing at
  // it.
  boost_.Unbind();
}

void UIPage_DoubleMoney::ClearUIComponents() {
  UIBase::ClearUIComponents();
  Image_Mask = nullptr;
  Trans_Content = nullptr;
  Btn_Close = Btn_Boost = nullptr;
  Slider_BoostTime = nullptr;
  Text_BoostTime = nullptr;
  mPrivateData.reset();
  panelData.reset();
}
