#pragma once
// The short floating notice (not enough money or diamonds, task and order notices): it rises
// from below the middle of the screen, fades in and out on game time and closes itself.
// While one plays, opening the page again changes nothing.

#include "engine/tween/Tween.h"
#include "ui/UIBase.h"
#include "ui/UIPageData.h"

namespace engine::ui {
class Text;
}

class UIPage_NoEnough : public UIBase {
 public:
  static constexpr const char* Name = "UIPage_NoEnough";

  engine::Transform* Trans_Content = nullptr;
  engine::ui::Text* Text_NoEnough = nullptr;
  engine::TweenHandle mSequence;
  bool isPlay = false;
  std::shared_ptr<UIPage_NoEnoughData> mPrivateData;

  // Opens the notice on the pop-up layer.
  static void Open(TipsType tipsType);

  void OnInit(engine::ui::PanelDataPtr uiData) override;
  void OnOpen(engine::ui::PanelDataPtr uiData) override;
  void OnClose() override;
  void ClearUIComponents() override;

  void ShowNotEnoughResourcesTips(TipsType tipsType);
  // The text key of a notice kind; empty for another value.
  static const char* TextKey(TipsType tipsType);
};
