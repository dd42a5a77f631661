/*
 * Fills one task row and keeps its buttons in step with the task. Init binds the child widgets
 * once, writes what stays fixed for the task and hands over to UpdateItem, which picks one of
 * three states and attaches a click listener just to the button it shows. Claiming ends in
 * UpdateItem again, so the row redraws from the task itself. Going to the building can outlast the
 * row, so that path holds on to the building and not to the row.
 */
#include "ui/UI_TaskItem.h"

#include "core/GameEntry.h"
#include "core/Util.h"
#include "data/SweetBuildingData.h"
#include "data/TaskRecords.h"
#include "engine/log/Log.h"
#include "engine/res/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PanelKit.h"
#include "engine/ui/Selectable.h"
#include "progression/TaskManager.h"
#include "ui/UIManager.h"
#include "ui/UIPage_Task.h"
#include "ui/UtilExtension.h"
#include "world/BuildingBase.h"
#include "world/CameraManager.h"
#include "world/MapManager.h"
#include "world/WorldHooks.h"

namespace {

// A missing child is logged and comes back null, so the row's methods test each widget before use
// and the rest of the row still works.
template <typename T>
T* BindChild(engine::GameObject& row, std::string_view name) {
  T* found = engine::ui::FindDescendantAs<T>(row, name);
  if (!found) engine::Log::Error("UI_TaskItem " + row.name() + ": 缺少子节点 " + std::string(name));
  return found;
}

engine::Component* MakeTaskItem(engine::GameObject& go, const nlohmann::json&, engine::FieldContext&) {
  return go.AddComponent<UI_TaskItem>();
}

}  // namespace

SW_REGISTER_COMPONENT(UI_TaskItem, MakeTaskItem);

// bound_ is set before the lookups, so a missing child is reported once and not searched for again
// by later Init calls.
void UI_TaskItem::BindChildren() {
  if (bound_) return;
  bound_ = true;
  engine::GameObject& row = gameObject();
  Text_TaskDes = BindChild<engine::ui::Text>(row, "Text_TaskDes");
  Text_RewardMoneyNumbers = BindChild<engine::ui::Text>(row, "Text_RewardMoneyNumbers");
  Image_ReswardIcon_Money = BindChild<engine::ui::Image>(row, "Image_ReswardIcon_Money");
  Image_ReswardIcon_Diamond = BindChild<engine::ui::Image>(row, "Image_ReswardIcon_Diamond");
  if (auto* done = BindChild<engine::GameObject>(row, "Trans_Compeleted")) Trans_Compeleted = &done->transform();
  Slider_TaskProgress = BindChild<engine::ui::Slider>(row, "Slider_TaskProgress");
  Text_TaskProgress = BindChild<engine::ui::Text>(row, "Text_TaskProgress");
  Btn_Claim = BindChild<engine::ui::Button>(row, "Btn_Claim");
  Btn_GoTo = BindChild<engine::ui::Button>(row, "Btn_GoTo");
}

void UI_TaskItem::Init(SweetTaskData* task) {
  BindChildren();
  sweetTaskData = task;
  if (!task) return;
  // RewardType 2 shows the diamond icon, and every other value shows the money icon.
  const bool diamond = task->RewardType == 2;
  if (Image_ReswardIcon_Diamond) Image_ReswardIcon_Diamond->gameObject().SetActive(diamond);
  if (Image_ReswardIcon_Money) Image_ReswardIcon_Money->gameObject().SetActive(!diamond);
  gameObject().SetActive(true);
  if (Trans_Compeleted) Trans_Compeleted->gameObject().SetActive(false);
  if (Text_TaskDes) Text_TaskDes->text = UtilExtension::AsLocalization(task->Des);
  if (Text_TaskProgress)
    Text_TaskProgress->text = std::to_string(task->CurCount()) + "/" + std::to_string(task->NeedCount);
  if (Text_RewardMoneyNumbers) Text_RewardMoneyNumbers->text = Util::Num2String(task->Reward);
  // The maximum is set before UpdateItem writes the count, so 7 of 10 is drawn against this task's
  // range and not that of a task the row held before.
  if (Slider_TaskProgress) {
    Slider_TaskProgress->SetWholeNumbers(true);
    Slider_TaskProgress->SetMaxValue(static_cast<float>(task->NeedCount));
  }
  UpdateItem();
}

// Call it again whenever the task changes: it reads the count and the state afresh and keeps
// nothing from the last call but the listener ids.
void UI_TaskItem::UpdateItem() {
  SweetTaskData* task = sweetTaskData;
  if (!task) return;
  const int count = task->CurCount();
  if (Slider_TaskProgress) Slider_TaskProgress->SetValueWithoutNotify(static_cast<float>(count));
  if (Text_TaskProgress) Text_TaskProgress->text = std::to_string(count) + "/" + std::to_string(task->NeedCount);
  // The old listeners go first. Otherwise a second update in the ready state would add a second
  // listener, and one click would claim twice.
  Unbind();
  auto show = [](engine::ui::Button* b, bool on) {
    if (b) b->gameObject().SetActive(on);
  };
  // Tested before IsReady2Complete, so a collected task gets the done mark whatever its count
  // says. It returns with no listener attached.
  if (task->IsCompleted()) {
    if (Trans_Compeleted) Trans_Compeleted->gameObject().SetActive(true);
    show(Btn_Claim, false);
    show(Btn_GoTo, false);
    return;
  }
  if (Trans_Compeleted) Trans_Compeleted->gameObject().SetActive(false);
  // The listeners hold a weak reference, so a click that comes after the row is destroyed finds
  // null and does nothing.
  engine::WeakRef<UI_TaskItem> self(this);
  if (task->IsReady2Complete()) {
    show(Btn_Claim, true);
    show(Btn_GoTo, false);
    if (Btn_Claim) claimListener_ = Btn_Claim->onClick.AddListener([self] {
      if (UI_TaskItem* row = self.Get()) row->BtnCliamReward();
    });
  } else {
    show(Btn_Claim, false);
    show(Btn_GoTo, true);
    if (Btn_GoTo) goListener_ = Btn_GoTo->onClick.AddListener([self] {
      if (UI_TaskItem* row = self.Get()) row->BtnGoTo();
    });
  }
}

// An id of 0 stands for no listener, so repeated calls have no further effect.
void UI_TaskItem::Unbind() {
  if (Btn_Claim && claimListener_) Btn_Claim->onClick.RemoveListener(claimListener_);
  if (Btn_GoTo && goListener_) Btn_GoTo->onClick.RemoveListener(goListener_);
  claimListener_ = goListener_ = 0;
}

// Enabling the row does not bring the listeners back; UpdateItem, directly or through Init, has to
// run again before the buttons respond.
void UI_TaskItem::OnDisable() { Unbind(); }

void UI_TaskItem::BtnCliamReward() {
  if (!sweetTaskData) return;
  if (TaskManager* tasks = GameEntry::Task()) tasks->CompleteTask(sweetTaskData);
  UpdateItem();
}

// Closes the task page, flies to the task's building and opens its page there.
void UI_TaskItem::BtnGoTo() {
  // A null task, a missing map and an unknown BuildingID all end in the same warning.
  SweetTaskData* task = sweetTaskData;
  MapManager* map = GameEntry::Map();
  BuildingBase* building = task && map ? map->GetBuildingBase(task->BuildingID) : nullptr;
  if (!building) {
    engine::Log::Warning("UI_TaskItem: 找不到任务的建筑 " + (task ? task->BuildingID : std::string("(无任务)")));
    return;
  }
  engine::WeakRef<BuildingBase> target(building);
  // The page is closed before the building is checked, so it closes even if the building has gone
  // during the delay. The target is looked up again after the flight for the same reason.
  engine::Tweens::DelayedCall(0.1f, [target] {
    if (UIManager* ui = GameEntry::UI()) ui->CloseUI<UIPage_Task>();
    BuildingBase* b = target.Get();
    CameraManager* cam = GameEntry::Camera();
    if (!b || !cam) return;
    cam->Move2Building(b, CameraMoveType::LevelUp, [target] {
      BuildingBase* at = target.Get();
      if (!at || !at->Data) return;
      // The lock is tested first, so building 11 opens UIPage_Build while locked and
      // UIPage_Treasury only once unlocked.
      if (!at->Data->IsUnlock()) WorldHooks::Open("UIPage_Build", at);
      else if (at->ID == 11) WorldHooks::Open("UIPage_Treasury", at);
      else WorldHooks::Open("UIPage_UpgradeAndStaff", at);
    }, glm::vec3(0));
  });
}
