#pragma once
// The task list of the current step, with the step's progress and its reward box. The rows
// (UI_TaskItem) are part of the template; row i shows task i of the step.

#include <vector>

#include "ui/UIBase.h"
#include "ui/UIPageData.h"

struct SweetTaskData;
class UI_TaskItem;
namespace engine::ui {
class Button;
class Image;
class Slider;
class Text;
}  // namespace engine::ui

class UIPage_Task : public UIBase {
 public:
  static constexpr const char* Name = "UIPage_Task";

  engine::ui::Image* Image_Mask = nullptr;
  engine::Transform* Trans_Content = nullptr;
  engine::ui::Text* Text_Title = nullptr;
  engine::ui::Button* Btn_Close = nullptr;
  engine::ui::Slider* Slider_TaskProgess = nullptr;
  engine::ui::Text* Text_Progress = nullptr;
  engine::ui::Button* Btn_CanGetRewardBox = nullptr;
  engine::ui::Button* Btn_CantGetRewardBox = nullptr;
  engine::ui::Image* Image_RewardIcon = nullptr;
  engine::ui::Text* Text_RewardNumbers = nullptr;
  std::vector<UI_TaskItem*> uI_TaskItems;
  std::vector<SweetTaskData*> sweetTaskDatas;

  void OnInit(engine::ui::PanelDataPtr uiData) override;
  void OnOpen(engine::ui::PanelDataPtr uiData) override;
  void OnHide() override;
  void OnClose() override;
  void ClearUIComponents() override;
  void DoEvent(EventID eventID, const EventArgs& param) override;

  void Refresh();
  void CloseUI();
  void GetStepTaskReward();

 private:
  void Bind();
  void Unbind();
  int closeListener_ = 0, rewardListener_ = 0;
};
