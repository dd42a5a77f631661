#pragma once
// The request to rate the game, opened once when the first task step is done. Yes opens the
// game's store page; without a store address (a build that has none) it only thanks the
// player.

#include "ui/UIBase.h"

namespace engine {
class SkeletonAnimation;
namespace ui {
class Button;
class Image;
}  // namespace ui
}  // namespace engine

class UIPage_HaoPing : public UIBase {
 public:
  static constexpr const char* Name = "UIPage_HaoPing";

  engine::ui::Image* Image_Mask = nullptr;
  engine::Transform* Trans_Content = nullptr;
  engine::SkeletonAnimation* Spine_Staff = nullptr;
  engine::ui::Button* Btn_Yes = nullptr;
  engine::ui::Button* Btn_No = nullptr;
  engine::ui::Button* Btn_Close = nullptr;

  void OnInit(engine::ui::PanelDataPtr uiData) override;
  void OnOpen(engine::ui::PanelDataPtr uiData) override;
  void OnClose() override;
  void ClearUIComponents() override;

  void Btn_YesEvent();
  void Btn_NoEvent();
  void CloseUI();

 private:
  void Unbind();
  int yesListener_ = 0, noListener_ = 0, closeListener_ = 0;
};
