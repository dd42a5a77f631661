/*
 * Runs the main screen: the current task's bubble, the double-money bar, one hint bubble and three
 * ad panels that slide in and out. OnInit binds the controls and makes the panels due, and OnOpen
 * fills the screen. After that, changes arrive through DoEvent or through the periodic check in
 * FixedUpdate. A panel's state is split between adPlanelStateDict, which says whether it is out,
 * and a stored date, which says when it may return; ShowAdPanel and HideAdPanel keep these in step
 * with the button listeners.
 */
#include "ui/UIMain.h"

#include <algorithm>

#include "core/GameDataManager.h"
#include "core/GameEntry.h"
#include "core/Util.h"
#include "data/DataManager.h"
#include "data/TaskRecords.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/AuthoredAnimation.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UITweens.h"
#include "progression/TaskManager.h"
#include "ui/MyButton.h"
#include "ui/UIManager.h"
#include "ui/UIPageData.h"
#include "ui/UIPage_DailyReward.h"
#include "ui/UtilExtension.h"
#include "workers/HelpYunDaoStaff.h"
#include "world/Aircraft.h"
#include "world/CameraManager.h"
#include "world/MapManager.h"

SW_REGISTER_PAGE(UIMain);

namespace {

// FixedUpdate gathers time up to this value before it checks panels, bar and badge, which spares
// that work on the steps between.
constexpr float kRefreshSeconds = 0.4f;
// The step after the last one of the task table: no task is left.
constexpr int kStepAfterLast = 36;
constexpr const char* kAllTasksDoneKey = "完成所有任务获得奖励";
constexpr const char* kTickAnimation = "Tick";
constexpr const char* kPopAnimation = "Pop";
constexpr const char* kRewardLoop = "MiniRewardMin";
// Where the camera stands to look at a world object of a hint.
const glm::vec3 kTipCameraOffset{-48.18f, 75.0f, 53.54f};

// Without a UIManager the request is silently dropped, so button handlers can call this at any
// time.
void OpenPopUp(const char* page, engine::ui::PanelDataPtr data = nullptr) {
  if (UIManager* ui = GameEntry::UI()) ui->OpenUI(page, PageLayer::PopUI, std::move(data));
}

}  // namespace

void UIMain::OnInit(engine::ui::PanelDataPtr uiData) {
  UIBase::OnInit(uiData);
  panelData = TakeData<UIMainData>(uiData);
  HelpYunDaoStaff::Instance();

  Task = Bind<engine::GameObject>("Task");
  TaskBubble = Bind<engine::GameObject>("TaskBubble");
  Text_TaskName = Bind<engine::ui::Text>("Text_TaskName");
  Slider_TaskProgress = Bind<engine::ui::Slider>("Slider_TaskProgress");
  Text_TaskProgress = Bind<engine::ui::Text>("Text_TaskProgress");
  Btn_Go = Bind<MyButton>("Btn_Go");
  Btn_Claim = Bind<engine::ui::Button>("Btn_Claim");
  Image_CompleteIcon = Bind<engine::ui::Image>("Image_CompleteIcon");
  Particle_Star = Bind<engine::ParticleSystem>("Particle_Star");
  Tran_RewardBox = Bind<engine::ui::RectTransform>("Tran_RewardBox");
  Spin_Reward = Bind<engine::SkeletonAnimation>("Spin_Reward");
  TipsBubble = Bind<engine::GameObject>("TipsBubble");
  Text_Tips = Bind<engine::ui::Text>("Text_Tips");
  Btn_Task = Bind<engine::ui::Button>("Btn_Task");
  Btn_DoubleReward = Bind<engine::ui::Button>("Btn_DoubleReward");
  Slider_DoubleReward = Bind<engine::ui::Slider>("Slider_DoubleReward");
  Text_DoubleMoneyRemainTime = Bind<engine::ui::Text>("Text_DoubleMoneyRemainTime");
  Btn_DailyReward = Bind<engine::ui::Button>("Btn_DailyReward");
  Image_DailyBadge = Bind<engine::GameObject>("Image_DailyBadge");
  Trans_AdCake = Bind<engine::ui::RectTransform>("Trans_AdCake");
  Btn_AdCake = Bind<engine::ui::Button>("Btn_AdCake");
  Trans_AdHelp = Bind<engine::ui::RectTransform>("Trans_AdHelp");
  Btn_AdHelp = Bind<engine::ui::Button>("Btn_AdHelp");
  Trans_AdShip = Bind<engine::ui::RectTransform>("Trans_AdShip");
  Btn_AdShip = Bind<engine::ui::Button>("Btn_AdShip");
  Trans_End_Yoffest = Bind<engine::ui::RectTransform>("Trans_End_Yoffest");
  Trans_Start_Yoffest = Bind<engine::ui::RectTransform>("Trans_Start_Yoffest");

  // Only the x of the two markers is used: panels slide to the first when shown and to the second
  // when hidden.
  if (Trans_End_Yoffest) EndAdXoffest = Trans_End_Yoffest->anchoredPosition().x;
  if (Trans_Start_Yoffest) StartAdXoffest = Trans_Start_Yoffest->anchoredPosition().x;
  BindButton(Btn_Go, [this] { BtnTaskGoClick(); });
  BindButton(Btn_Claim, [this] { BtnTaskClaim(); });
  BindButton(Btn_DoubleReward, [this] { BtnDoubleMoney(); });
  // The authored position is remembered here so that OnOpen can put the box back on every opening.
  if (Tran_RewardBox) originalV2 = Tran_RewardBox->anchoredPosition();
  // The operations the template's buttons carry.
  BindButton(Btn_Task, [this] { BtnTaskOnClick(); });
  BindButton(Bind<engine::ui::Button>("Btn_Research"), [this] { BtnResearchOnClick(); });
  BindButton(Bind<engine::ui::Button>("Btn_Setting"), [this] { SettingBtnOnClick(); });
  BindButton(Btn_DailyReward, [this] { BtnDailyRewardOnClick(); });
  // The reward's button sits on the same object as its skeleton. If either is missing, null is
  // passed and BindButton ignores it.
  BindButton(Spin_Reward ? Spin_Reward->gameObject().GetComponent<engine::ui::Button>() : nullptr,
       [this] { BtnCompleteTask(); });
  BindButton(TipsBubble ? TipsBubble->GetComponent<engine::ui::Button>() : nullptr, [this] { BtnMoveToTipsObj(); });

  // Only panels that were found go into the list, so the loops over it need no null test.
  AdPlanelist.clear();
  for (engine::ui::RectTransform* panel : {Trans_AdCake, Trans_AdHelp, Trans_AdShip})
    if (panel) AdPlanelist.push_back(panel);
  GameDataManager* store = GameEntry::GameData();
  DataManager* data = GameEntry::Data();
  // Every panel counts as ready once the main screen exists: the stored moment is put back
  // by AdRefreshTime (taken as a number of days, far enough in any case).
  if (store && data)
    for (engine::ui::RectTransform* panel : AdPlanelist)
      store->SetDouble(kAdDataKey + panel->gameObject().name(), engine::Clock::Now().ToOADate() - data->AdRefreshTime);
  adPlanelStateDict.clear();
  // Every panel starts as not shown; otherwise RefreshAdPanel would skip it.
  for (engine::ui::RectTransform* panel : AdPlanelist) adPlanelStateDict[panel] = false;
  MapManager* map = GameEntry::Map();
  // The cast gives null if the building is missing or of another type, and the ship's panel then
  // stays hidden.
  aircraftManager = map ? dynamic_cast<AircraftManager*>(map->GetBuildingBase(static_cast<int>(SweetBuildingID::飞艇装货区)))
                        : nullptr;
}

void UIMain::OnOpen(engine::ui::PanelDataPtr uiData) {
  UIBase::OnOpen(uiData);
  TaskManager* task = GameEntry::Task();
  // With no task left the whole task area is hidden on opening; the CompleteAllTask event hides
  // Task when this happens while the screen is open.
  if (task && task->curSteptID == kStepAfterLast) {
    if (Task) Task->SetActive(false);
    if (TaskBubble) TaskBubble->SetActive(false);
  }
  // The reward is hidden before UpdateTaskBubbleInfo runs, which shows it again if a finished step
  // is waiting to be claimed.
  if (Spin_Reward) Spin_Reward->gameObject().SetActive(false);
  if (Tran_RewardBox) Tran_RewardBox->SetAnchoredPosition(originalV2);
  InitInfo();
  UpdateTaskBubbleInfo();
  // Opening calls ShowAdPanel directly, without the waiting-time test that RefreshAdPanel makes;
  // the conditions inside ShowAdPanel still apply.
  for (engine::ui::RectTransform* panel : AdPlanelist) ShowAdPanel(panel);
}

void UIMain::DoEvent(EventID eventID, const EventArgs& param) {
  switch (eventID) {
    case EventID::RefreshDataUI: InitInfo(); break;
    case EventID::RefreshTaskUI: UpdateTaskBubbleInfo(); break;
    case EventID::CompleteAllTask:
      if (Task) Task->SetActive(false);
      break;
    case EventID::CompleteAdTask: {
      // The first argument chooses the panel: 1 is the cake, 2 the ship, 3 the help. An event
      // without arguments gives 0 and ends in the error branch.
      const int kind = param.size() > 0 ? param[0].AsInt() : 0;
      const bool accepted = param.size() > 1 && param[1].AsBool();
      if (kind == 1) {
        HideAdPanel(Trans_AdCake, true);
      } else if (kind == 2) {
        HideAdPanel(Trans_AdShip, true);
        // The ship's panel and the aircraft in the world belong together, so the aircraft is sent
        // away along with the panel and told whether the offer was accepted.
        if (aircraftManager) aircraftManager->LeaveMoneyAircraft(accepted);
      } else if (kind == 3) {
        HideAdPanel(Trans_AdHelp, true);
      } else {
        engine::Log::Error("不存在该广告");
      }
      break;
    }
    case EventID::CompleteOneStepTask: OpenPopUp("UIPage_HaoPing"); break;
    case EventID::HideUIMainAd:
      // Panels hidden here pass completed as false, so their stored dates stay as they are. When
      // the flag drops, RefreshAdPanel brings back at once those already due instead of waiting
      // for the next periodic check.
      isOpenUpgradeAndStaffUI = param.size() > 0 && param[0].AsBool();
      if (isOpenUpgradeAndStaffUI) {
        for (engine::ui::RectTransform* panel : AdPlanelist) HideAdPanel(panel, false);
      } else {
        RefreshAdPanel();
      }
      break;
    case EventID::RefreshTipsBubbleUI:
      if (param.size() >= 2) PopTipsBubble(param[0].AsInt(), param[1].AsString());
      break;
    case EventID::CompleteTipsBubbleUI:
      if (param.size() >= 1) HideTipsBubble(param[0].AsInt());
      break;
    default: break;
  }
}

void UIMain::InitInfo() {
  // The reward box's view keeps playing what it played; the progress bar reads 0..1.
  if (Spin_Reward && Spin_Reward->gameObject().activeInHierarchy() && Spin_Reward->CurrentAnimation().empty())
    Spin_Reward->SetAnimation(0, kRewardLoop, true);
  if (Slider_TaskProgress) {
    Slider_TaskProgress->SetWholeNumbers(false);
    Slider_TaskProgress->SetMaxValue(1);
  }
}

void UIMain::UpdateTaskBubbleInfo() {
  TaskManager* task = GameEntry::Task();
  if (!task) return;
  // Three cases follow: an open task fills the bubble, a finished step with no open task shows the
  // reward, and with neither the bubble is left as it stands.
  if (SweetTaskData* first = task->GetFirstTaskData()) {
    const int cur = first->CurCount();
    const int need = first->NeedCount;
    if (Text_TaskName) Text_TaskName->text = UtilExtension::AsLocalization(first->Des);
    if (Slider_TaskProgress) {
      Slider_TaskProgress->gameObject().SetActive(true);
      // A task at 3 of 4 gives 0.75. A need of 0 counts as full, which also avoids a division by
      // zero.
      Slider_TaskProgress->SetValue(need > 0 ? static_cast<float>(cur) / static_cast<float>(need) : 1.0f);
    }
    if (Text_TaskProgress) Text_TaskProgress->text = std::to_string(cur) + "/" + std::to_string(need);
    const bool ready = first->IsReady2Complete();
    // Go and Claim share the same test with opposite signs, so exactly one of them is offered for
    // an open task.
    if (Btn_Go) Btn_Go->gameObject().SetActive(!ready);
    if (Btn_Claim) Btn_Claim->gameObject().SetActive(ready);
    if (Spin_Reward) Spin_Reward->gameObject().SetActive(false);
    if (Image_CompleteIcon) Image_CompleteIcon->gameObject().SetActive(ready);
    // Clearing the flag while the task is unfinished lets the tick play again once it becomes
    // ready.
    if (ready) PlayCompleteTaskAni();
    else isPlayTaskTickAni = false;
    return;
  }
  if (!task->IsReady2CompleteStateTask()) return;
  if (Btn_Go) Btn_Go->gameObject().SetActive(false);
  if (Btn_Claim) Btn_Claim->gameObject().SetActive(false);
  if (Spin_Reward) {
    Spin_Reward->gameObject().SetActive(true);
    Spin_Reward->SetAnimation(0, kRewardLoop, true);
  }
  if (Text_TaskName) Text_TaskName->text = UtilExtension::AsLocalization(kAllTasksDoneKey);
  if (Slider_TaskProgress) Slider_TaskProgress->gameObject().SetActive(false);
  if (Text_TaskProgress) Text_TaskProgress->text.clear();
  if (Image_CompleteIcon) Image_CompleteIcon->gameObject().SetActive(true);
  PlayCompleteTaskAni();
}

void UIMain::PlayCompleteTaskAni() {
  // UpdateTaskBubbleInfo runs on every task event, so without this flag the stars and the tick
  // would start over each time while the task waits to be claimed.
  if (isPlayTaskTickAni) return;
  isPlayTaskTickAni = true;
  if (Particle_Star) Particle_Star->Play();
  if (!Image_CompleteIcon) return;
  if (auto* anim = Image_CompleteIcon->gameObject().GetComponent<engine::ui::AuthoredAnimation>())
    anim->Restart(kTickAnimation);
}

void UIMain::FixedUpdate() {
  timer += engine::Time::deltaTime();
  // At steps of 0.02 s this lets through about one call in twenty. The timer restarts from 0, so
  // any excess over the interval is dropped.
  if (timer < kRefreshSeconds) return;
  timer = 0;
  RefreshAdPanel();
  UpdateDoubleMoney();
  if (Image_DailyBadge) Image_DailyBadge->SetActive(UIPage_DailyReward::HasRewardToCollect());
}

void UIMain::UpdateDoubleMoney() {
  DataManager* data = GameEntry::Data();
  if (!data) return;
  const int remaining = data->DoubleMoneyRemainingTime();
  if (remaining <= 0) {
    // This is sent on each pass while no time is left, not just on the first, so listeners must
    // bear being called repeatedly.
    if (EventManager* bus = GameEntry::Event()) bus->Send(EventID::RefreshDataUI);
    if (Slider_DoubleReward) Slider_DoubleReward->gameObject().SetActive(false);
    return;
  }
  if (!Slider_DoubleReward) return;
  Slider_DoubleReward->gameObject().SetActive(true);
  // Both sides are cast before dividing, since whole numbers would give 0 until the bar is full:
  // 90 of 360 gives 0.25.
  Slider_DoubleReward->SetValue(static_cast<float>(remaining) / static_cast<float>(data->DoubleMoneyMaxTime));
  if (Text_DoubleMoneyRemainTime) Text_DoubleMoneyRemainTime->text = Util::Second2Times(remaining);
}

// A panel is due when the whole seconds since its stored date reach AdRefreshTime. With 120, a
// date 100 s old leaves 20 and is not due. The date OnInit writes lies 120 days back, which is
// 10,368,000 s, and is due at once. Passing now as the fallback makes the elapsed time about 0.
bool UIMain::IsShowAdPanel(engine::ui::RectTransform* panel) const {
  GameDataManager* store = GameEntry::GameData();
  DataManager* data = GameEntry::Data();
  if (!panel || !store || !data) return false;
  const engine::DateTime now = engine::Clock::Now();
  const double stored = AdDateOf(panel, *store, now.ToOADate());
  const auto elapsed = static_cast<long long>(now.SecondsSince(engine::DateTime::FromOADate(stored)));
  return data->AdRefreshTime - elapsed <= 0;
}

// Keeps one entry per panel name with its finished key, so the frequent checks do not build the
// string again. The key comes from the object's name, so renaming a panel in the template also
// moves its stored date.
double UIMain::AdDateOf(const engine::ui::RectTransform* panel, const GameDataManager& store, double fallback) const {
  const std::string& name = panel->gameObject().name();
  auto memo = std::find_if(adDates_.begin(), adDates_.end(), [&](const StoredAdDate& d) { return d.panelName == name; });
  if (memo == adDates_.end()) memo = adDates_.insert(adDates_.end(), StoredAdDate{name, kAdDataKey + name});
  return store.ReadThrough(memo->oaDate, memo->key, fallback);
}

// Uses find so that asking about an unknown panel answers false without adding it to the map.
bool UIMain::IsAdPanelShown(engine::ui::RectTransform* panel) const {
  auto it = adPlanelStateDict.find(panel);
  return it != adPlanelStateDict.end() && it->second;
}

void UIMain::RefreshAdPanel() {
  if (isOpenUpgradeAndStaffUI) return;
  // The shown test matters as much as the date: a panel already out stays due, and without the
  // test it would be bound and slid in again at every check.
  for (engine::ui::RectTransform* panel : AdPlanelist)
    if (IsShowAdPanel(panel) && !IsAdPanelShown(panel)) ShowAdPanel(panel);
}

void UIMain::ShowAdPanel(engine::ui::RectTransform* panel) {
  GameDataManager* store = GameEntry::GameData();
  // While the stored step is 1 or lower no panel appears. Since the panel is not marked as shown,
  // later checks try again.
  if (!panel || !store || store->GetInt("TaskStateID", 1) <= 1) return;
  HelpYunDaoStaff* staff = HelpYunDaoStaff::Instance();
  if (panel == Trans_AdHelp) {
    // The helper is created if that is allowed at the moment, but the panel slides in either way.
    // The cake branch works the same.
    if (staff->CanCreateYunDaoStaff()) staff->CreateYunDaoSpirte();
    BindButton(Btn_AdHelp, [this] { BtnAdHelpEvent(); });
  } else if (panel == Trans_AdCake) {
    if (staff->CanCreateDanGaoStaff()) staff->CreateDanGaoSpirte();
    BindButton(Btn_AdCake, [this] { BtnAdCakeEvent(); });
  } else if (panel == Trans_AdShip) {
    if (!aircraftManager) return;
    if (aircraftManager->CanCreateMoneyAircraft()) {
      engine::WeakRef<UIMain> self(this);
      // The ship's panel waits for the aircraft: binding and sliding happen in this callback, and
      // until then the panel does not count as shown. The page may be closed in the meantime, so
      // the callback checks both the weak reference and the panel pointer, which ClearUIComponents
      // nulls.
      aircraftManager->CreateMoneyAircraft([self] {
        UIMain* page = self.Get();
        if (!page || !page->Trans_AdShip) return;
        page->BindButton(page->Btn_AdShip, [page] { page->BtnAdShipEvent(); });
        page->MarkShownAndSlideIn(page->Trans_AdShip);
      });
      return;
    }
    // With no aircraft to create and none ready for its panel, the method leaves without marking
    // anything, and the next check asks again.
    if (!aircraftManager->CanShowMoneyAircraftUI()) return;
    BindButton(Btn_AdShip, [this] { BtnAdShipEvent(); });
  }
  MarkShownAndSlideIn(panel);
}

void UIMain::MarkShownAndSlideIn(engine::ui::RectTransform* panel) {
  adPlanelStateDict[panel] = true;
  // A slide out may still be running; left alive, it would pull the same x position against the
  // new tween.
  engine::Tweens::Kill(panel);
  engine::ui::DoAnchorPosX(*panel, EndAdXoffest, sliderAD_duration)->SetEase(engine::Ease::OutQuart);
}

void UIMain::HideAdPanel(engine::ui::RectTransform* panel, bool completed) {
  if (!panel) return;
  // The listener goes first, so a tap on the panel while it slides away opens nothing.
  UnbindButton(ButtonOf(panel));
  adPlanelStateDict[panel] = false;
  // Only a completed offer restarts the wait. A panel hidden for another reason keeps its old date
  // and may return as soon as panels are allowed.
  if (completed)
    if (GameDataManager* store = GameEntry::GameData())
      store->SetDouble(kAdDataKey + panel->gameObject().name(), engine::Clock::Now().ToOADate());
  engine::Tweens::Kill(panel);
  engine::ui::DoAnchorPosX(*panel, StartAdXoffest, sliderAD_duration)->SetEase(engine::Ease::InOutQuart);
}

engine::ui::Button* UIMain::ButtonOf(engine::ui::RectTransform* panel) const {
  if (panel == Trans_AdCake) return Btn_AdCake;
  if (panel == Trans_AdHelp) return Btn_AdHelp;
  if (panel == Trans_AdShip) return Btn_AdShip;
  return nullptr;
}

engine::ui::AuthoredAnimation* UIMain::TipsAnimation() const {
  return TipsBubble ? TipsBubble->GetComponent<engine::ui::AuthoredAnimation>() : nullptr;
}

// The callback runs only for a hint that was accepted, and right after its animation is started
// rather than when it ends.
void UIMain::PopTipsBubble(int id, const std::string& text, std::function<void()> callback) {
  for (const auto& [key, shown] : TipsBubbleDic)
    if (shown) return;  // one hint at a time; the request is dropped
  TipsBubbleDic[id] = true;
  if (Text_Tips) Text_Tips->text = text;
  if (auto* anim = TipsAnimation()) {
    // Only the first hint restarts the animation from its beginning; later ones call Play, after
    // HideTipsBubble has run it backwards.
    if (isfisrt) anim->Restart(kPopAnimation);
    else anim->Play(kPopAnimation);
  }
  isfisrt = false;
  if (callback) callback();
}

void UIMain::HideTipsBubble(int id) {
  auto it = TipsBubbleDic.find(id);
  // A request for a hint that is not the one showing is ignored, so a late call cannot close
  // another object's hint.
  if (it == TipsBubbleDic.end() || !it->second) return;
  it->second = false;
  if (auto* anim = TipsAnimation()) anim->PlayBackwards(kPopAnimation);
}

void UIMain::BtnTaskGoClick() {
  if (TaskManager* task = GameEntry::Task()) task->OnTaskGoAction(task->GetFirstTaskData());
  UpdateTaskBubbleInfo();
}

void UIMain::BtnTaskClaim() {
  TaskManager* task = GameEntry::Task();
  if (!task) return;
  SweetTaskData* first = task->GetFirstTaskData();
  // Readiness is tested again at the tap, because the button shows the state of the last update
  // and the task may have changed since.
  if (first && first->IsReady2Complete()) task->CompleteTask(first);
  UpdateTaskBubbleInfo();
}

void UIMain::BtnDoubleMoney() { OpenPopUp("UIPage_DoubleMoney"); }
void UIMain::BtnAdCakeEvent() { OpenPopUp("UIPage_Cake"); }
void UIMain::BtnAdShipEvent() { OpenPopUp("UIPage_AirShip"); }

void UIMain::BtnAdHelpEvent() {
  CameraManager* camera = GameEntry::Camera();
  if (!camera) return;
  // The page opens once the camera has finished its move. The callback captures nothing, so it
  // does not depend on this screen still existing.
  camera->Move2Pos(HelpYunDaoStaff::Instance()->GetHelpStaffPosition(), [] { OpenPopUp("UIPage_Help"); });
}

void UIMain::BtnTaskOnClick() { OpenPopUp("UIPage_Task", std::make_shared<engine::ui::PanelData>()); }
void UIMain::BtnResearchOnClick() { OpenPopUp("UIPage_ResearchCentre", std::make_shared<engine::ui::PanelData>()); }
void UIMain::SettingBtnOnClick() { OpenPopUp("UIPage_Setting", std::make_shared<engine::ui::PanelData>()); }

void UIMain::BtnDailyRewardOnClick() { OpenPopUp(UIPage_DailyReward::Name); }

void UIMain::BtnCompleteTask() {
  TaskManager* task = GameEntry::Task();
  if (!task) return;
  // Hiding the reward at the tap keeps it from being tapped a second time while the reward page is
  // open. The step itself is completed later, when that page runs ClaimAction.
  if (Spin_Reward) Spin_Reward->gameObject().SetActive(false);
  auto data = std::make_shared<UIPage_PopRewardData>();
  data->SweetTaskData = task->GetTaskStepTaskData();
  data->rewardBoxStartForm = RewardBoxStartForm::TaskBubble;
  data->ClaimAction = [] {
    if (TaskManager* t = GameEntry::Task()) t->CompleteStateTask();
  };
  OpenPopUp("UIPage_PopReward", data);
}

void UIMain::BtnMoveToTipsObj() {
  int id = 0;
  bool any = false;
  // PopTipsBubble lets one hint show at a time, so the first shown entry is the one the player
  // tapped. Hidden hints stay in the map as false and are passed over.
  for (const auto& [key, shown] : TipsBubbleDic)
    if (shown) {
      id = key;
      any = true;
      break;
    }
  if (!any) return;
  engine::GameObject* target = engine::Runtime::Current().scene().FindByInstanceID(id);
  CameraManager* camera = GameEntry::Camera();
  if (!target || !camera) return;
  auto cached = tempTipObjV3.find(id);
  // The view point is worked out on the first tap and then reused, so it does not follow an object
  // that moves later. The height is fixed and not added to the object's: a target at (10, 2, 20)
  // gives (-38.18, 75, 73.54).
  if (cached == tempTipObjV3.end()) {
    const glm::vec3 p = target->transform().position();
    cached = tempTipObjV3.emplace(id, glm::vec3(p.x + kTipCameraOffset.x, kTipCameraOffset.y, p.z + kTipCameraOffset.z)).first;
  }
  camera->Move2PosWithDefaultSize(cached->second, nullptr);
}

// Keeps at most one listener per button by removing the earlier one. ShowAdPanel binds again
// whenever a panel returns, and without this a single tap would open the page several times.
void UIMain::BindButton(engine::ui::Button* button, std::function<void()> action) {
  if (!button) return;
  UnbindButton(button);
  listeners_[button] = button->onClick.AddListener(std::move(action));
}

// The button is looked up before it is used, so null or an unbound button simply finds no entry.
void UIMain::UnbindButton(engine::ui::Button* button) {
  auto it = listeners_.find(button);
  if (it == listeners_.end()) return;
  button->onClick.RemoveListener(it->second);
  listeners_.erase(it);
}

void UIMain::ClearUIComponents() {
  UIBase::ClearUIComponents();
  // The listeners capture this page by plain pointer, so they must be off the buttons before the
  // page lets go of them.
  for (auto& [button, id] : listeners_) button->onClick.RemoveListener(id);
  listeners_.clear();
  Task = TaskBubble = TipsBubble = nullptr;
  Text_TaskName = Text_TaskProgress = Text_Tips = Text_DoubleMoneyRemainTime = nullptr;
  Slider_TaskProgress = Slider_DoubleReward = nullptr;
  Btn_Go = nullptr;
  Btn_DailyReward = nullptr;
  Image_DailyBadge = nullptr;
  Btn_Claim = Btn_Task = Btn_DoubleReward = Btn_AdCake = Btn_AdHelp = Btn_AdShip = nullptr;
  Image_CompleteIcon = nullptr;
  Particle_Star = nullptr;
  Tran_RewardBox = Trans_AdCake = Trans_AdHelp = Trans_AdShip = Trans_End_Yoffest = Trans_Start_Yoffest = nullptr;
  Spin_Reward = nullptr;
  // The list and the state map hold the panel pointers nulled above, so they are emptied with
  // them; OnInit fills them again.
  AdPlanelist.clear();
  adPlanelStateDict.clear();
  adDates_.clear();
  aircraftManager = nullptr;
  TipsBubbleDic.clear();
  tempTipObjV3.clear();
  panelData.reset();
}
