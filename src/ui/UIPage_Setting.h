#pragma once
// Music and sound volume, the vibration switch, and the hidden corner that reveals the debug
// panel after kGMTaps taps while the page is open.

#include "ui/UIBase.h"

namespace engine::ui {
class Button;
class Image;
class Slider;
class Toggle;
}  // namespace engine::ui

class UIPage_Setting : public UIBase {
 public:
  static constexpr const char* Name = "UIPage_Setting";
  static constexpr int kGMTaps = 5;

  engine::ui::Image* Image_Mask = nullptr;
  engine::Transform* Trans_Content = nullptr;
  engine::ui::Button* Btn_Close = nullptr;
  engine::ui::Button* GMSetting = nullptr;
  engine::ui::Slider* Slider_Music = nullptr;
  engine::ui::Slider* Slider_Sound = nullptr;
  engine::ui::Toggle* Toggle_Vibrate = nullptr;
  int GMClickTimes = 0;

  void OnInit(engine::ui::PanelDataPtr uiData) override;
  void OnOpen(engine::ui::PanelDataPtr uiData) override;
  void OnHide() override;
  void OnClose() override;
  void ClearUIComponents() override;

  void MusicSliderOnChange(float v);
  void SoundSliderOnChange(float v);
  void VibrateToggleOnChange(bool on);
  void OnSettingGMClock();
  void CloseBtnOnClick();

 private:
  void Unbind();
  int closeListener_ = 0, musicListener_ = 0, soundListener_ = 0, vibrateListener_ = 0, gmListener_ = 0;
};
