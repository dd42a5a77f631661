/*
 * Connects the settings controls to the audio managers and the vibration switch. Each opening
 * drops old listeners, copies the stored values into the controls without notifying, then
 * registers listeners that write the player's changes straight through, with no separate confirm
 * step. Repeated taps on one button open the GM panel. Listener ids are kept so that Unbind can
 * remove exactly this page's own, both on hiding and on closing.
 */
#include "ui/UIPage_Setting.h"

#include "core/AudioManager.h"
#include "core/GameEntry.h"
#include "core/Gu_AudioManager.h"
#include "core/Util.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "ui/UIGM.h"
#include "ui/UIManager.h"

SW_REGISTER_PAGE(UIPage_Setting);

void UIPage_Setting::OnInit(engine::ui::PanelDataPtr uiData) {
  UIBase::OnInit(uiData);
  Image_Mask = Bind<engine::ui::Image>("Image_Mask");
  if (auto* content = Bind<engine::GameObject>("Trans_Content")) Trans_Content = &content->transform();
  Btn_Close = Bind<engine::ui::Button>("Btn_Close");
  GMSetting = Bind<engine::ui::Button>("GMSetting");
  Slider_Music = Bind<engine::ui::Slider>("Slider_Music");
  Slider_Sound = Bind<engine::ui::Slider>("Slider_Sound");
  Toggle_Vibrate = Bind<engine::ui::Toggle>("Toggle_Vibrate");
  // The sliders pass their values on unscaled, so 1 is full volume.
  if (Slider_Music) Slider_Music->SetMaxValue(1);
  if (Slider_Sound) Slider_Sound->SetMaxValue(1);
}

void UIPage_Setting::OnOpen(engine::ui::PanelDataPtr uiData) {
  UIBase::OnOpen(uiData);
  // Opening again without a hide or close in between would otherwise register every listener
  // twice.
  Unbind();
  engine::WeakRef<UIPage_Setting> self(this);
  GMClickTimes = 0;
  if (GMSetting) gmListener_ = GMSetting->onClick.AddListener([self] {
    if (auto* page = self.Get()) page->OnSettingGMClock();
  });
  if (Trans_Content) Util::DoScaleWithMask(Image_Mask, *Trans_Content, 0.4f);
  AudioManager* audio = GameEntry::Audio();
  if (audio) audio->PlaySound("TX_Sn_showPop");
  // Set without notifying, as showing the stored value is not a change by the player. For the
  // toggle, a notification would also set off a vibration.
  if (Slider_Music && audio) Slider_Music->SetValueWithoutNotify(audio->BGMVolume());
  if (Slider_Sound && audio) Slider_Sound->SetValueWithoutNotify(audio->SoundVolume());
  if (Toggle_Vibrate && GameEntry::Util()) Toggle_Vibrate->SetIsOnWithoutNotify(GameEntry::Util()->IsEnableVibrate());
  if (Slider_Music) musicListener_ = Slider_Music->onValueChanged.AddListener([self](float v) {
    if (auto* page = self.Get()) page->MusicSliderOnChange(v);
  });
  if (Slider_Sound) soundListener_ = Slider_Sound->onValueChanged.AddListener([self](float v) {
    if (auto* page = self.Get()) page->SoundSliderOnChange(v);
  });
  if (Toggle_Vibrate) vibrateListener_ = Toggle_Vibrate->onValueChanged.AddListener([self](bool on) {
    if (auto* page = self.Get()) page->VibrateToggleOnChange(on);
  });
  if (Btn_Close) closeListener_ = Btn_Close->onClick.AddListener([self] {
    if (auto* page = self.Get()) page->CloseBtnOnClick();
  });
}

void UIPage_Setting::MusicSliderOnChange(float v) {
  if (AudioManager* audio = GameEntry::Audio()) audio->SetBGMVolume(v);
}

void UIPage_Setting::SoundSliderOnChange(float v) {
  if (AudioManager* audio = GameEntry::Audio()) audio->SetSoundVolume(v);
  // Ambient sounds have a manager of their own but no slider, so they follow the sound slider.
  if (Gu_AudioManager* ambient = GameEntry::GuAudio()) ambient->SettEnvSoundVolume(v);
}

void UIPage_Setting::VibrateToggleOnChange(bool on) {
  Util* util = GameEntry::Util();
  if (!util) return;
  util->SetIsEnableVibrate(on);
  if (on) util->Vibrate(VibrateType::Tap);  // so the player feels what was switched on
}

void UIPage_Setting::OnSettingGMClock() {
  // Counted before comparing, so tap number kGMTaps already opens the panel. The count is reset
  // only in OnOpen, so every further tap in the same opening passes as well.
  if (++GMClickTimes < kGMTaps) return;
  if (UIGM* gm = UIGM::Create()) {
    gm->ShowGMPanel();
    gm->ActivateButton();
  }
}

void UIPage_Setting::CloseBtnOnClick() {
  // The first tap clears m_HandleAble, so tapping again during the hide animation neither repeats
  // the sound nor starts a second close.
  if (!m_HandleAble || !Trans_Content) return;
  m_HandleAble = false;
  PlayButtonSound();
  engine::WeakRef<UIPage_Setting> self(this);
  Util::DoHideWithMask(Image_Mask, *Trans_Content)->OnComplete([self] {
    UIManager* ui = GameEntry::UI();
    // Checked when the animation ends, because page or manager may have gone in the meantime.
    if (auto* page = self.Get(); page && ui) ui->CloseUI(page);
  });
}

void UIPage_Setting::Unbind() {
  if (Btn_Close && closeListener_) Btn_Close->onClick.RemoveListener(closeListener_);
  if (GMSetting && gmListener_) GMSetting->onClick.RemoveListener(gmListener_);
  if (Slider_Music && musicListener_) Slider_Music->onValueChanged.RemoveListener(musicListener_);
  if (Slider_Sound && soundListener_) Slider_Sound->onValueChanged.RemoveListener(soundListener_);
  if (Toggle_Vibrate && vibrateListener_) Toggle_Vibrate->onValueChanged.RemoveListener(vibrateListener_);
  // Zero means not registered. It makes a second call harmless, such as OnClose after OnHide.
  closeListener_ = gmListener_ = musicListener_ = soundListener_ = vibrateListener_ = 0;
}

void UIPage_Setting::OnHide() {
  UIBase::OnHide();
  Unbind();
}

void UIPage_Setting::OnClose() {
  UIBase::OnClose();
  Unbind();
}

// Unbind reaches the controls through these pointers, so it has to run before they are cleared;
// afterwards it could only reset the ids.
void UIPage_Setting::ClearUIComponents() {
  UIBase::ClearUIComponents();
  Image_Mask = nullptr;
  Trans_Content = nullptr;
  Btn_Close = nullptr;
  GMSetting = nullptr;
  Slider_Music = nullptr;
  Slider_Sound = nullptr;
  Toggle_Vibrate = nullptr;
}
