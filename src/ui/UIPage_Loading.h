#pragma once
// The loading screen of the start-up: a progress bar that fills at a fixed pace (slow to 0.3,
// a 2 s pause, fast to 1, a 0.2 s pause; about 8.4 s at 60 frames a second), then the page
// fades out and closes. Closing starts the music and either the tutorial (a new player) or
// the main screen and the top bar, with the offline earnings 0.3 s later when they are due.

#include "engine/routine/Routine.h"
#include "ui/UIBase.h"

namespace engine::ui {
class Image;
class Slider;
}  // namespace engine::ui

class UIPage_LoadingData : public engine::ui::PanelData {};

class UIPage_Loading : public UIBase {
 public:
  static constexpr const char* Name = "UIPage_Loading";

  engine::ui::Image* Image_LoadingRollBg = nullptr;
  engine::ui::Slider* Slider_Loading = nullptr;
  bool isCompleteLoading = false;
  std::shared_ptr<UIPage_LoadingData> mPrivateData;

  void OnInit(engine::ui::PanelDataPtr uiData) override;
  void OnOpen(engine::ui::PanelDataPtr uiData) override;
  void OnClose() override;
  void ClearUIComponents() override;

  engine::Routine LoadingCoroutine();

 private:
  void CloseLoading();
};
