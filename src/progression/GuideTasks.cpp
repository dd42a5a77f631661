/*
 * Runs the steps of the tutorial: opening and closing its overlays, moving the camera, and setting
 * or waiting for stored flags. OnStart does a step's work once, and OnUpdate is then polled and
 * answers Running until the awaited state is seen. Steps share state through integers in the game
 * data store, so one task can wait for a value that another task or another system writes. Where a
 * service is absent the work that needs it is skipped, and a waiting task keeps answering Running.
 */
#include "progression/GuideTasks.h"

#include "core/EventManager.h"
#include "core/GameDataManager.h"
#include "core/GameEntry.h"
#include "core/UserData.h"
#include "engine/bt/TaskRegistry.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "progression/GuideManager.h"
#include "progression/GuideOperations.h"
#include "sdk/SDKManager.h"
#include "ui/UIDialog.h"
#include "ui/UIFinger.h"
#include "ui/UIGuideMask.h"
#include "ui/UIManager.h"
#include "world/CameraManager.h"
#include "world/TaskTarget.h"

using engine::bt::TaskFields;
using engine::bt::TaskStatus;

namespace {

GameDataManager* Store() { return GameEntry::GameData(); }

// A missing store and a missing key both read as 0, which the flag tasks treat as not set.
int StoredInt(std::string_view key) {
  GameDataManager* data = Store();
  return data ? data->GetInt(key, 0) : 0;
}

void StoreInt(std::string_view key, int value) {
  if (GameDataManager* data = Store()) data->SetInt(key, value);
}

void SendGuideEvent(const char* name, GuideID id) {
  if (SDKManager* sdk = GameEntry::SDK()) sdk->SendEvent(name, SDKParams{{"guideName", std::string(EnumName(id))}});
}

}  // namespace

// ---- the tutorial's start and end ----

void GuideStart::ReadFields(TaskFields& f) { f.Field("GuideID", GuideID, EnumParse<::GuideID>); }

void GuideStart::OnStart() {
  if (UIManager* ui = GameEntry::UI()) ui->OpenUI<UIGuideMask>(PageLayer::CanvasPanel);
  SendGuideEvent("guide_start", GuideID);
}

void CompleteGuide::ReadFields(TaskFields& f) { f.Field("GuideID", GuideID, EnumParse<::GuideID>); }

void CompleteGuide::OnStart() {
  if (GuideManager* guide = GameEntry::Guide()) guide->CompleteGuide(GuideID);
  if (UIManager* ui = GameEntry::UI()) ui->CloseUI<UIGuideMask>();
  SendGuideEvent("guide_complete", GuideID);
}

// Writes 1 under two keys: the milestone's own name, and the UserData::GuideID prefix joined to
// the name of the guide. Code that looks at either key sees the tutorial as finished.
void CompleteGuideTask::OnStart() {
  StoreInt(EnumName(GuideKey::CompleteGuide), 1);
  StoreInt(std::string(UserData::GuideID) + std::string(EnumName(GuideID::新手引导)), 1);
  done_ = true;
}

TaskStatus CompleteGuideTask::OnUpdate() { return done_ ? TaskStatus::Success : TaskStatus::Running; }

void OpenMainUI::OnStart() {
  UIManager* ui = GameEntry::UI();
  if (!ui) return;
  ui->OpenUI("UIMain", PageLayer::Common);
  // On the layer every later start gives it, below the pop-ups: above them it would cover their
  // close buttons for the rest of the session.
  ui->OpenUI("UIMian_TopResources", PageLayer::Common);
}

// ---- camera ----

void SetCameraSpeed::OnStart() {
  if (CameraManager* cam = GameEntry::Camera()) cam->SetCameraSpeed(static_cast<float>(TargetSpeed));
}

// A null target ends the following. The camera's present orthographic size is passed back in, so
// the call asks for no other zoom.
void CancelCameraFollow::OnStart() {
  if (CameraManager* cam = GameEntry::Camera()) cam->FollowObj(nullptr, glm::vec3(0.0f), cam->OrthographicSize());
}

void Move2Pos::ReadFields(TaskFields& f) {
  f.Field("targetObj", targetObj);
  f.Field("targetName", targetName);
  f.Field("offset", offset);
  f.Field("size", size);
  f.Field("onReachEventKey", onReachEventKey);
}

void Move2Pos::OnStart() {
  // A fresh flag per start: a flight begun by an earlier run may still land.
  reached_ = std::make_shared<bool>(false);
  // Without a target or a camera no flight begins, the flag stays false and OnUpdate goes on
  // answering Running.
  engine::GameObject* target = FindTaskTarget(targetObj, targetName);
  CameraManager* cam = GameEntry::Camera();
  if (!target || !cam) return;
  const glm::vec3 t = target->transform().position();
  std::shared_ptr<bool> reached = reached_;
  // The height is 75 plus the offset, whatever the target's own height: a target at (10, 3, -4)
  // with offset (1, 5, 2) gives (11, 80, -2). The callback holds its own copies of the flag
  // pointer and the key instead of the task, so it can still run after the task has been restarted
  // or destroyed.
  cam->Move2Pos({t.x + offset.x, 75 + offset.y, t.z + offset.z}, size, [reached, key = onReachEventKey] {
    // An empty key means no event, but the flag is set in either case. The event is sent first, so
    // it has gone out before OnUpdate can report Success.
    if (!key.empty())
      if (EventManager* bus = GameEntry::Event()) bus->Send(std::string_view(key));
    *reached = true;
  });
}

TaskStatus Move2Pos::OnUpdate() { return *reached_ ? TaskStatus::Success : TaskStatus::Running; }

// ---- flags ----

TaskStatus SetTrue::OnUpdate() {
  StoreInt(Key, 1);
  return TaskStatus::Success;
}

// Exactly 1 counts as true; any other stored number keeps the task running.
TaskStatus WaitTrue::OnUpdate() { return StoredInt(Key) == 1 ? TaskStatus::Success : TaskStatus::Running; }

void SetGuideBool::ReadFields(TaskFields& f) { f.Field("Key", Key, EnumParse<GuideKey>); }
// Resets the flag to 0, so that a WaitGuideTrue on the same key waits for a new 1 and does not
// pass on one left from earlier.
void SetGuideBool::OnStart() { StoreInt(EnumName(Key), 0); }

void SetGuideNumber::ReadFields(TaskFields& f) {
  f.Field("Key", Key, EnumParse<GuideKey>);
  f.Field("StartValue", StartValue);
}
void SetGuideNumber::OnStart() { StoreInt(EnumName(Key), StartValue); }

void WaitGuideTrue::ReadFields(TaskFields& f) { f.Field("Key", Key, EnumParse<GuideKey>); }
TaskStatus WaitGuideTrue::OnUpdate() {
  return StoredInt(EnumName(Key)) == 1 ? TaskStatus::Success : TaskStatus::Running;
}

void WaitGuideNumber::ReadFields(TaskFields& f) {
  f.Field("Key", Key, EnumParse<GuideKey>);
  f.Field("TargetNum", TargetNum);
}
// The target is a minimum: with TargetNum 3 a stored 2 keeps running, while 3 or 5 succeeds. A
// TargetNum of 0 succeeds at once, even if the key was never written.
TaskStatus WaitGuideNumber::OnUpdate() {
  return StoredInt(EnumName(Key)) < TargetNum ? TaskStatus::Running : TaskStatus::Success;
}

TaskStatus WaitActive::OnUpdate() {
  return engine::Runtime::Current().scene().Find(targetName) ? TaskStatus::Success : TaskStatus::Running;
}

// ---- overlays ----

void ShowDialog::OnStart() {
  // Counts the lines already finished. It restarts at 0 because the same task object may be
  // started again.
  count_ = 0;
  UIManager* ui = GameEntry::UI();
  if (!ui || Key.empty()) return;
  auto data = std::make_shared<UIDialogData>();
  data->Key = Key.front();
  ui->OpenUI<UIDialog>(PageLayer::CanvasPanel, data);
}

// Moves on by one line each time the dialog reports CanNext. With three lines, OnStart shows
// Key[0], the first two advances show Key[1] and Key[2], and the third brings count_ to 3 and
// closes the dialog.
TaskStatus ShowDialog::OnUpdate() {
  UIManager* ui = GameEntry::UI();
  // Tested before the dialog is looked up: with no lines OnStart opened none, and the task would
  // otherwise wait for it without end.
  if (Key.empty()) return TaskStatus::Success;
  UIDialog* dialog = ui ? ui->GetUI<UIDialog>() : nullptr;
  if (!dialog || !dialog->CanNext) return TaskStatus::Running;
  if (++count_ >= static_cast<int>(Key.size())) {
    ui->CloseUI(dialog);
    return TaskStatus::Success;
  }
  dialog->ShowMsg(Key[static_cast<std::size_t>(count_)]);
  return TaskStatus::Running;
}

void ShowUIFinger::ReadFields(TaskFields& f) {
  f.Field("targetObj", targetObj);
  f.Field("targetName", targetName);
  f.Field("maskType", maskType, EnumParse<UIFingerType>);
  f.Field("offset", offset);
  f.Field("isWorldPoint", isWorldPoint);
  f.Field("className", className);
  f.Field("apiName", apiName);
  f.Field("clickTimes", clickTimes);
}

// Checks everything the tap will need before opening the finger: target, class, operation,
// component and UI manager. If one is missing, ready_ stays false and OnUpdate keeps answering
// Running, so the tutorial does not move past a step that was never shown.
void ShowUIFinger::OnStart() {
  ready_ = false;
  raisedCanvas_.Reset();
  engine::GameObject* target = FindTaskTarget(targetObj, targetName);
  if (!target) return;
  const GuideOperations& ops = GuideOperations::Global();
  if (!ops.HasClass(className)) {
    engine::Log::Error("不存在名为:" + className + "的类");
    return;
  }
  const GuideOperations::Operation* op = ops.FindOperation(className, apiName);
  if (!op) {
    engine::Log::Error(className + "中不存在名为:" + apiName + "的接口");
    return;
  }
  engine::Component* component = ops.FindComponent(className, *target);
  if (!component) {
    engine::Log::Error("不存在包含" + className + "的对象");
    return;
  }
  UIManager* ui = GameEntry::UI();
  if (!ui) return;
  ready_ = true;
  auto data = std::make_shared<UIFingerData>();
  data->Pos = target->transform().position();
  data->Offset = {offset.x, offset.y, 0.0f};
  data->ClickTimes = clickTimes;
  data->IsWorldPoint = isWorldPoint;
  data->MaskType = maskType;
  // The component may be destroyed while the finger is on screen. The weak reference then yields
  // null and the tap does nothing.
  engine::WeakRef<engine::Component> found(component);
  // A copy, so that the callback does not depend on the registry's entry.
  const GuideOperations::Operation call = *op;
  data->OnClick = [found, call] {
    if (engine::Component* c = found.Get()) call(*c);
  };
  // A UIItem target is lifted by a canvas with its own sorting order. A canvas the target already
  // has is used as it is found; one added here is remembered in raisedCanvas_ so that OnUpdate can
  // remove it.
  if (maskType == UIFingerType::UIItem) {
    auto* canvas = target->GetComponent<engine::ui::Canvas>();
    if (!canvas) {
      canvas = target->AddComponent<engine::ui::Canvas>();
      raisedCanvas_ = engine::WeakRef<engine::Component>(canvas);
    }
    canvas->overrideSorting = true;
    canvas->sortingOrder = 550;
  }
  ui->OpenUI<UIFinger>(PageLayer::CanvasPanel, data);
}

// The finger page being gone is the sign that the step is over. The canvas is removed only then,
// as the target has to stay raised while the finger is shown.
TaskStatus ShowUIFinger::OnUpdate() {
  if (!ready_) return TaskStatus::Running;
  UIManager* ui = GameEntry::UI();
  if (ui && ui->GetUI<UIFinger>()) return TaskStatus::Running;
  if (engine::Component* canvas = raisedCanvas_.Get()) engine::GameObject::Destroy(canvas);
  raisedCanvas_.Reset();
  return TaskStatus::Success;
}

SW_REGISTER_TASK(GuideStart);
SW_REGISTER_TASK(CompleteGuide);
SW_REGISTER_TASK(CompleteGuideTask);
SW_REGISTER_TASK(OpenMainUI);
SW_REGISTER_TASK(SetCameraSpeed);
SW_REGISTER_TASK(CancelCameraFollow);
SW_REGISTER_TASK(Move2Pos);
// MoveScale2Pos adds nothing to Move2Pos but is a type of its own, so it needs its own
// registration.
SW_REGISTER_TASK(MoveScale2Pos);
SW_REGISTER_TASK(SetTrue);
SW_REGISTER_TASK(WaitTrue);
SW_REGISTER_TASK(SetGuideBool);
SW_REGISTER_TASK(SetGuideNumber);
SW_REGISTER_TASK(WaitGuideTrue);
SW_REGISTER_TASK(WaitGuideNumber);
SW_REGISTER_TASK(WaitActive);
SW_REGISTER_TASK(ShowDialog);
SW_REGISTER_TASK(ShowUIFinger);
