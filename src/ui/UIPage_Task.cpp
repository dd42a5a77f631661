/*
 * Shows the tasks of the current step with a progress bar and offers the step's reward box once it
 * can be claimed. OnInit finds the widgets; OnOpen fetches the task list, draws it through Refresh
 * and attaches the button handlers; DoEvent repeats the fetch and the redraw on RefreshTaskUI. The
 * task pointers are borrowed from TaskManager and kept between refreshes, so both paths fetch them
 * again before drawing. Claiming goes through the reward popup, which is handed the completion
 * step as a callback.
 */
#include "ui/UIPage_Task.h"

#include "core/AtlasManager.h"
#include "core/AudioManager.h"
#include "core/GameEntry.h"
#include "core/Util.h"
#include "data/TaskRecords.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "progression/TaskManager.h"
#include "ui/UIManager.h"
#include "ui/UI_TaskItem.h"

SW_REGISTER_PAGE(UIPage_Task);

void UIPage_Task::OnInit(engine::ui::PanelDataPtr uiData) {
  UIBase::OnInit(uiData);
  // The Bind() declared in this class hides the base template of the same name, so these lookups
  // have to spell out UIBase::Bind.
  Image_Mask = UIBase::Bind<engine::ui::Image>("Image_Mask");
  if (auto* content = UIBase::Bind<engine::GameObject>("Trans_Content")) Trans_Content = &content->transform();
  Text_Title = UIBase::Bind<engine::ui::Text>("Text_Title");
  Btn_Close = UIBase::Bind<engine::ui::Button>("Btn_Close");
  Slider_TaskProgess = UIBase::Bind<engine::ui::Slider>("Slider_TaskProgess");
  Text_Progress = UIBase::Bind<engine::ui::Text>("Text_Progress");
  Btn_CanGetRewardBox = UIBase::Bind<engine::ui::Button>("Btn_CanGetRewardBox");
  Btn_CantGetRewardBox = UIBase::Bind<engine::ui::Button>("Btn_CantGetRewardBox");
  Image_RewardIcon = UIBase::Bind<engine::ui::Image>("Image_RewardIcon");
  Text_RewardNumbers = UIBase::Bind<engine::ui::Text>("Text_RewardNumbers");
  uI_TaskItems = gameObject().GetComponentsInChildren<UI_TaskItem>(true);
}

void UIPage_Task::OnOpen(engine::ui::PanelDataPtr uiData) {
  UIBase::OnOpen(uiData);
  if (AudioManager* audio = GameEntry::Audio()) audio->PlaySound("TX_Sn_showPop");
  if (Trans_Content) Util::DoMoveUpWithMask(Image_Mask, *Trans_Content, 0.4f);
  if (TaskManager* tasks = GameEntry::Task()) sweetTaskDatas = tasks->GetStateTaskDatas();
  Refresh();
  Bind();
}

void UIPage_Task::Refresh() {
  // Rows are hidden first so that those left from a longer list do not stay on screen. A task
  // without a row still counts in the totals below.
  for (UI_TaskItem* row : uI_TaskItems) row->gameObject().SetActive(false);
  int completed = 0;
  for (std::size_t i = 0; i < sweetTaskDatas.size(); ++i) {
    SweetTaskData* task = sweetTaskDatas[i];
    if (i < uI_TaskItems.size()) uI_TaskItems[i]->Init(task);
    completed += task->IsCompleted();
  }
  const int total = static_cast<int>(sweetTaskDatas.size());
  if (Slider_TaskProgess) {
    // The range goes in before the value, so the value is set against the new total. With three of
    // five tasks done the bar stands at 3 of 5 and the text reads 3/5.
    Slider_TaskProgess->SetWholeNumbers(true);
    Slider_TaskProgess->SetMaxValue(static_cast<float>(total));
    Slider_TaskProgess->SetValueWithoutNotify(static_cast<float>(completed));
  }
  if (Text_Progress) Text_Progress->text = std::to_string(completed) + "/" + std::to_string(total);
  TaskManager* tasks = GameEntry::Task();
  if (SweetTaskData* step = tasks ? tasks->GetTaskStepTaskData() : nullptr) {
    if (Text_RewardNumbers) Text_RewardNumbers->text = Util::Num2String(step->StepReward);
    AtlasManager* atlas = GameEntry::Atlas();
    if (Image_RewardIcon && atlas)
      Image_RewardIcon->sprite = atlas->LoadSprite(AtlasType::UIAtlas, step->StepRewardType == 2 ? "Icon_Diamond" : "Icon_Money");
  }
  // After the last step there is no step reward to offer.
  const bool ready = tasks && !tasks->IsCompleteAllTask() && tasks->IsReady2CompleteStateTask();
  if (Btn_CanGetRewardBox) Btn_CanGetRewardBox->gameObject().SetActive(ready);
  if (Btn_CantGetRewardBox) Btn_CantGetRewardBox->gameObject().SetActive(!ready);
}

void UIPage_Task::DoEvent(EventID eventID, const EventArgs&) {
  if (eventID != EventID::RefreshTaskUI) return;
  if (TaskManager* tasks = GameEntry::Task()) sweetTaskDatas = tasks->GetStateTaskDatas();
  Refresh();
}

void UIPage_Task::Bind() {
  // Dropping earlier handlers first keeps a second open from stacking them, which would make one
  // click act twice.
  Unbind();
  engine::WeakRef<UIPage_Task> self(this);
  if (Btn_Close) closeListener_ = Btn_Close->onClick.AddListener([self] {
    if (UIPage_Task* page = self.Get()) page->CloseUI();
  });
  if (Btn_CanGetRewardBox) rewardListener_ = Btn_CanGetRewardBox->onClick.AddListener([self] {
    if (UIPage_Task* page = self.Get()) page->GetStepTaskReward();
  });
}

void UIPage_Task::Unbind() {
  if (Btn_Close && closeListener_) Btn_Close->onClick.RemoveListener(closeListener_);
  if (Btn_CanGetRewardBox && rewardListener_) Btn_CanGetRewardBox->onClick.RemoveListener(rewardListener_);
  // A zero id means nothing is attached, so OnHide and OnClose can both come through here without
  // removing a listener twice.
  closeListener_ = rewardListener_ = 0;
}

void UIPage_Task::CloseUI() {
  if (!m_HandleAble || !Trans_Content) return;
  // Clearing the flag turns away further close clicks while the panel slides out. The page is
  // closed when the tween completes, and the weak reference covers a page that is gone by then.
  m_HandleAble = false;
  PlayButtonSound();
  engine::WeakRef<UIPage_Task> self(this);
  Util::DoMoveUpBack(*Trans_Content)->OnComplete([self] {
    UIManager* ui = GameEntry::UI();
    if (UIPage_Task* page = self.Get(); page && ui) ui->CloseUI(page);
  });
}

void UIPage_Task::GetStepTaskReward() {
  TaskManager* tasks = GameEntry::Task();
  UIManager* ui = GameEntry::UI();
  if (!tasks || !ui || !tasks->GetTaskStepTaskData()) return;
  // Hidden before the popup opens, so a second click cannot open another one. A later Refresh
  // shows the button again if the step is still ready.
  if (Btn_CanGetRewardBox) Btn_CanGetRewardBox->gameObject().SetActive(false);
  auto data = std::make_shared<UIPage_PopRewardData>();
  data->rewardBoxStartForm = RewardBoxStartForm::TaskPage;
  data->SweetTaskData = tasks->GetTaskStepTaskData();
  engine::WeakRef<TaskManager> manager(tasks);
  // Nothing is granted here: the step completes when this action is run. It refers to the manager,
  // not to the page, so it does not depend on the page still being there.
  data->ClaimAction = [manager] {
    if (TaskManager* t = manager.Get()) t->CompleteStateTask();
  };
  ui->OpenUI("UIPage_PopReward", PageLayer::PopUI, data);
}

void UIPage_Task::OnHide() {
  UIBase::OnHide();
  Unbind();
}

void UIPage_Task::OnClose() {
  UIBase::OnClose();
  Unbind();
}

void UIPage_Task::ClearUIComponents() {
  UIBase::ClearUIComponents();
  Image_Mask = nullptr;
  Trans_Content = nullptr;
  Text_Title = nullptr;
  Btn_Close = nullptr;
  Slider_TaskProgess = nullptr;
  Text_Progress = nullptr;
  Btn_CanGetRewardBox = nullptr;
  Btn_CantGetRewardBox = nullptr;
  Image_RewardIcon = nullptr;
  Text_RewardNumbers = nullptr;
  uI_TaskItems.clear();
  sweetTaskDatas.clear();
}
