/*
 * Connects three buttons to a page that can be dismissed once: OnInit looks up the widgets, OnOpen
 * attaches the click listeners and starts the figure's animation, and OnClose detaches them. All
 * three buttons end in CloseUI, which clears m_HandleAble, runs the hide animation and asks
 * UIManager to close the page when that ends. The callbacks hold a weak reference, so one that
 * fires after the page is destroyed does nothing.
 */
#include "ui/UIPage_HaoPing.h"

#include "core/AudioManager.h"
#include "core/GameEntry.h"
#include "core/LocalizationManager.h"
#include "core/TipsManager.h"
#include "core/Util.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "sdk/SDKBundle.h"
#include "sdk/SDKBundleSettings.h"
#include "sdk/SDKManager.h"
#include "ui/UIManager.h"

SW_REGISTER_PAGE(UIPage_HaoPing);

namespace {
// A store page needs both the store's address and the game's identifier in it.
bool HasStorePage() {
  const auto& settings = SDKBundle::Settings();
  return !settings.storeAppDetailsUrl.empty() && !settings.applicationIdentifier.empty();
}
}  // namespace

void UIPage_HaoPing::OnInit(engine::ui::PanelDataPtr uiData) {
  UIBase::OnInit(uiData);
  Image_Mask = Bind<engine::ui::Image>("Image_Mask");
  if (auto* content = Bind<engine::GameObject>("Trans_Content")) Trans_Content = &content->transform();
  Spine_Staff = Bind<engine::SkeletonAnimation>("Spine_Staff");
  Btn_Yes = Bind<engine::ui::Button>("Btn_Yes");
  Btn_No = Bind<engine::ui::Button>("Btn_No");
  Btn_Close = Bind<engine::ui::Button>("Btn_Close");
}

void UIPage_HaoPing::OnOpen(engine::ui::PanelDataPtr uiData) {
  UIBase::OnOpen(uiData);
  // Opening twice without a close in between would otherwise leave two listeners on a button and
  // run its handler twice for a click.
  Unbind();
  engine::WeakRef<UIPage_HaoPing> self(this);
  if (Btn_Yes) yesListener_ = Btn_Yes->onClick.AddListener([self] {
    if (auto* page = self.Get()) page->Btn_YesEvent();
  });
  if (Btn_No) noListener_ = Btn_No->onClick.AddListener([self] {
    if (auto* page = self.Get()) page->Btn_NoEvent();
  });
  if (Btn_Close) closeListener_ = Btn_Close->onClick.AddListener([self] {
    if (auto* page = self.Get()) page->CloseUI();
  });
  if (Trans_Content) Util::DoScaleWithMask(Image_Mask, *Trans_Content, 0.4f);
  if (AudioManager* audio = GameEntry::Audio()) audio->PlaySound("TX_Sn_showPop");
  if (Spine_Staff) {
    // The first animation plays once and the second is queued behind it on track 0 as a loop.
    // Unscaled time keeps the figure moving while the game's time scale is zero.
    Spine_Staff->unscaledTime = true;
    Spine_Staff->SetAnimation("good_roleShow1", false);
    Spine_Staff->AddAnimation(0, "good_roleShow2", true);
  }
}

void UIPage_HaoPing::Btn_YesEvent() {
  // CloseUI makes the same test, but too late for this handler: a second click during the hide
  // animation would already have opened the store again.
  if (!m_HandleAble) return;
  if (HasStorePage()) {
    if (SDKManager* sdk = GameEntry::SDK()) sdk->Go2Store();
  } else if (TipsManager* tips = GameEntry::Tips()) {
    tips->ShowTips("评分页感谢");
  }
  CloseUI();
}

void UIPage_HaoPing::Btn_NoEvent() { CloseUI(); }

void UIPage_HaoPing::CloseUI() {
  if (!m_HandleAble || !Trans_Content) return;
  // Cleared before the animation starts, so further clicks during the hide return at the test
  // above instead of starting a second one.
  m_HandleAble = false;
  PlayButtonSound();
  engine::WeakRef<UIPage_HaoPing> self(this);
  Util::DoHideWithMask(Image_Mask, *Trans_Content)->OnComplete([self] {
    UIManager* ui = GameEntry::UI();
    if (auto* page = self.Get(); page && ui) ui->CloseUI(page);
  });
}

void UIPage_HaoPing::Unbind() {
  // An id of zero means that no listener is attached. The ids are zeroed afterwards, so calling
  // this again, as OnOpen does after a close, removes nothing twice.
  if (Btn_Yes && yesListener_) Btn_Yes->onClick.RemoveListener(yesListener_);
  if (Btn_No && noListener_) Btn_No->onClick.RemoveListener(noListener_);
  if (Btn_Close && closeListener_) Btn_Close->onClick.RemoveListener(closeListener_);
  yesListener_ = noListener_ = closeListener_ = 0;
}

void UIPage_HaoPing::OnClose() {
  UIBase::OnClose();
  if (Spine_Staff) Spine_Staff->ClearTracks();
  Unbind();
}

void UIPage_HaoPing::ClearUIComponents() {
  UIBase::ClearUIComponents();
  Image_Mask = nullptr;
  Trans_Content = nullptr;
  Spine_Staff = nullptr;
  Btn_Yes = nullptr;
  Btn_No = nullptr;
  Btn_Close = nullptr;
}
