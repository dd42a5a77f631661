/*
 * Shows the reward box of a finished task step and pays its diamonds, plain or doubled by an
 * advertisement. OpenStepReward checks that the step can be claimed and packs it into a record
 * with the action that closes it; OnOpen then starts the box's flight and, after a delay, the
 * fade-in of the page. Both buttons lead to GetTaskReward, which takes the RewardClaim, pays
 * through PayStep and closes the page. The record and the claim are shared pointers, so the
 * callback of an advertisement can hold them after the page has gone.
 */
#include "ui/UIPage_PopReward.h"

#include <string_view>

#include "core/AudioManager.h"
#include "core/EventManager.h"
#include "core/GameEntry.h"
#include "core/Util.h"
#include "data/TaskRecords.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/AuthoredAnimation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"
#include "progression/TaskManager.h"
#include "ui/PageTexts.h"
#include "ui/PopupClose.h"
#include "ui/RewardedAd.h"
#include "ui/UIManager.h"
#include "ui/UtilExtension.h"

SW_REGISTER_PAGE(UIPage_PopReward);

namespace {

// The one StepRewardType that is paid here; both GetTaskReward and the advertisement's callback
// compare against it before paying.
constexpr int kDiamondReward = 2;
// PlayBox uses each name twice, for the skeleton and for the drawn look, so both must know all
// three.
constexpr const char* kBoxAnimations[] = {"RewardIdle", "RewardTask", "RewardStar"};
// Seconds from the start of the flight to the reward icon. With the default times the box is full
// size after 0.95 * 0.65 = 0.6175 s and starts RewardTask, so the icon comes about 0.8 s into that
// animation; RewardStar follows at 1.42 + 0.6 = 2.02 s.
constexpr float kIconDelay = 1.42f;

// Pays the step: closes it and adds its diamonds. Independent of the page, so that a doubling
// advertisement that answers after the page has gone still pays once.
void PayStep(const std::shared_ptr<UIPage_PopRewardData>& record, bool isDouble) {
  SweetTaskData* task = record ? record->SweetTaskData : nullptr;
  if (!task) return;
  if (record->ClaimAction) record->ClaimAction();
  // A step worth 5 pays 5 plainly and 10 doubled, each under its own label.
  reward_payout::Diamonds(isDouble ? "阶段奖励双倍" : "阶段奖励", isDouble ? task->StepReward * 2.0 : task->StepReward);
  reward_payout::FlyDiamonds(14);
  // Sent last, so that whatever redraws on these events finds the step closed and the diamonds
  // added.
  if (EventManager* bus = GameEntry::Event()) {
    bus->Send(EventID::RefreshDataUI);
    bus->Send(EventID::RefreshTaskUI);
  }
}

}  // namespace

bool UIPage_PopReward::OpenStepReward(RewardBoxStartForm from) {
  TaskManager* tasks = GameEntry::Task();
  UIManager* ui = GameEntry::UI();
  if (!tasks || !ui || tasks->IsCompleteAllTask() || !tasks->IsReady2CompleteStateTask()) return false;
  SweetTaskData* step = tasks->GetTaskStepTaskData();
  if (!step) return false;
  auto data = std::make_shared<UIPage_PopRewardData>();
  data->SweetTaskData = step;
  data->rewardBoxStartForm = from;
  // Called from PayStep, so merely opening the page leaves the step unclaimed. The manager is
  // looked up again at that moment rather than captured.
  data->ClaimAction = [] {
    if (TaskManager* t = GameEntry::Task()) t->CompleteStateTask();
  };
  return ui->OpenUI<UIPage_PopReward>(PageLayer::PopUI, data) != nullptr;
}

void UIPage_PopReward::OnInit(engine::ui::PanelDataPtr uiData) {
  UIBase::OnInit(uiData);
  mPrivateData = TakeData<UIPage_PopRewardData>(uiData);
  panelData = mPrivateData;
  LocalizePageTexts(gameObject());
  Image_Mask = Bind<engine::ui::Image>("Image_Mask");
  auto node = [this](const char* name) -> engine::Transform* {
    auto* go = Bind<engine::GameObject>(name);
    return go ? &go->transform() : nullptr;
  };
  Trans_Content = node("Trans_Content");
  Trans_TaskBubbleStartPos = node("Trans_TaskBubbleStartPos");
  Trans_TaskPageStartPos = node("Trans_TaskPageStartPos");
  Trans_Reward = node("Trans_Reward");
  Trans_TaskRewardIcon = node("Trans_TaskRewardIcon");
  Spin_RewardBox = Bind<engine::SkeletonAnimation>("Spin_RewardBox");
  boxLooks_ = Find<engine::ui::AuthoredAnimation>("Image_RewardBox");
  Text_RewardNumbers = Bind<engine::ui::Text>("Text_RewardNumbers");
  Btn_AdClaimX2 = Bind<engine::ui::Button>("Btn_AdClaimX2");
  Btn_Claim = Bind<engine::ui::Button>("Btn_Claim");
  if (Trans_Content) contentCanvasGroup = UtilExtension::GetOrAddComponent<engine::ui::CanvasGroup>(Trans_Content->gameObject());
}

void UIPage_PopReward::OnOpen(engine::ui::PanelDataPtr uiData) {
  UIBase::OnOpen(uiData);
  // Opening without data keeps the record the page already holds.
  if (uiData) {
    mPrivateData = TakeData<UIPage_PopRewardData>(uiData);
    panelData = mPrivateData;
  }
  // A new claim for each opening; a callback left from an earlier one still holds the claim it was
  // given.
  reward_ = std::make_shared<RewardClaim>();
  // Must come before the calls below: it kills every tween targeted at this page, which would
  // include the new delayed ones.
  StopAnimations();
  if (contentCanvasGroup) contentCanvasGroup->SetAlpha(0);
  sweetTaskData = mPrivateData->SweetTaskData;
  engine::WeakRef<UIPage_PopReward> self(this);
  // The content stays transparent until this fires. At the default 1.4 s the box, which flies for
  // 0.65 s, has already landed.
  engine::Tweens::DelayedCall(
      PopDealyTime,
      [self] {
        if (UIPage_PopReward* page = self.Get()) page->OpenUI();
      },
      true)
      ->SetTarget(this);
  SpinTaskReward();
  if (Text_RewardNumbers) Text_RewardNumbers->text = sweetTaskData ? std::to_string(sweetTaskData->StepReward) : "";
  claim_.Bind(Btn_Claim, [this] { BtnClaimReward(); });
  claimX2_.Bind(Btn_AdClaimX2, [this] { BtnClaimX2Reward(); });
}

void UIPage_PopReward::SpinTaskReward() {
  if (Trans_TaskRewardIcon) Trans_TaskRewardIcon->gameObject().SetActive(false);
  if (Spin_RewardBox) Spin_RewardBox->SetToSetupPose();
  PlayBox("RewardIdle", true);
  if (!Trans_Reward) return;
  engine::Transform& box = *Trans_Reward;
  box.SetLocalScale(RewardBoxStartScale);
  // Any start form other than TaskPage flies from the bubble. If the chosen marker is not bound,
  // the box starts from wherever it stands.
  engine::Transform* start =
      mPrivateData->rewardBoxStartForm == RewardBoxStartForm::TaskPage ? Trans_TaskPageStartPos : Trans_TaskBubbleStartPos;
  auto& rt = engine::ui::RectTransform::Of(box.gameObject());
  if (start) rt.SetAnchoredPosition(engine::ui::RectTransform::Of(start->gameObject()).anchoredPosition());
  engine::ui::DoAnchorPos(rt, RewardBoxEndPos, RewarBoxMoveTime)->SetUpdate(true);
  box.gameObject().SetActive(true);
  engine::WeakRef<UIPage_PopReward> self(this);
  // Growing takes 95% of the flight time, so the opening animation begins just before the box
  // comes to rest.
  engine::DoScale(box, RewardBoxEndScale, 0.95f * RewarBoxMoveTime)->SetUpdate(true)->OnComplete([self] {
    if (UIPage_PopReward* page = self.Get()) page->PlayBox("RewardTask", false);
  });
  engine::Tweens::DelayedCall(
      kIconDelay,
      [self] {
        UIPage_PopReward* page = self.Get();
        if (!page || !page->Trans_TaskRewardIcon) return;
        engine::Transform& icon = *page->Trans_TaskRewardIcon;
        icon.SetLocalScale(glm::vec3(0.1f));
        icon.gameObject().SetActive(true);
        // OutBack overshoots full size and settles back; the looping star animation waits for that
        // to end.
        engine::DoScale(icon, 1.0f, 0.6f)->SetEase(engine::Ease::OutBack)->SetUpdate(true)->OnComplete([self] {
          if (UIPage_PopReward* p = self.Get()) p->PlayBox("RewardStar", true);
        });
      },
      true)
      ->SetTarget(this);
}

void UIPage_PopReward::PlayBox(const char* name, bool loop) {
  if (Spin_RewardBox) Spin_RewardBox->SetAnimation(0, name, loop);
  if (!boxLooks_) return;
  // Compared as text, because name need not be the same pointer as the array's entry. The other
  // looks are rewound first so that they leave nothing behind under the one being restarted.
  for (const char* other : kBoxAnimations)
    if (std::string_view(other) != name) boxLooks_->Rewind(other);
  boxLooks_->Restart(name);
}

void UIPage_PopReward::OpenUI() {
  if (Image_Mask) {
    engine::Tweens::Kill(Image_Mask);
    Image_Mask->SetAlpha(0);
    engine::DoFade(*Image_Mask, 0.8f, 1.5f)->SetEase(engine::Ease::Linear)->SetUpdate(true);
  }
  if (contentCanvasGroup) engine::DoFade(*contentCanvasGroup, 1.0f, 1.5f)->SetUpdate(true);
  if (AudioManager* audio = GameEntry::Audio()) audio->PlaySound("TX_Sn_getReward");
}

void UIPage_PopReward::BtnClaimReward() { GetTaskReward(false); }

void UIPage_PopReward::BtnClaimX2Reward() {
  // Only looks at the claim without taking it, so the plain button keeps working if the
  // advertisement brings no reward.
  if (reward_->taken() || !sweetTaskData) return;
  engine::WeakRef<UIPage_PopReward> self(this);
  auto reward = reward_;
  auto record = mPrivateData;
  rewarded_ad::Request(*this, AdsType::ad_rewardx2, [self, reward, record] {
    // A live page takes the claim itself inside GetTaskReward. Once Close has cleared
    // m_HandleAble, the call falls through to the copies captured here.
    if (UIPage_PopReward* page = self.Get(); page && page->m_HandleAble) return page->GetTaskReward(true);
    // The page has gone while the advertisement ran: the doubled reward is still owed.
    if (record && record->SweetTaskData && record->SweetTaskData->StepRewardType == kDiamondReward && reward->Take())
      PayStep(record, true);
  });
}

void UIPage_PopReward::GetTaskReward(bool isDouble) {
  if (!sweetTaskData) return;
  // Another reward type is logged and the page closes without PayStep, so ClaimAction does not run
  // and the step stays open.
  if (sweetTaskData->StepRewardType != kDiamondReward) {
    engine::Log::Error("UIPage_PopReward: " + sweetTaskData->ID + " 的阶段奖励类型不是钻石(" +
                       std::to_string(sweetTaskData->StepRewardType) + "),不发放");
    if (reward_->Take()) Close();
    return;
  }
  // Whichever of the two buttons gets here first wins; a later call leaves without paying.
  if (!reward_->Take()) return;
  claim_.Unbind();
  claimX2_.Unbind();
  PayStep(mPrivateData, isDouble);
  Close();
}

void UIPage_PopReward::Close() {
  // Set before the closing animation, so an advertisement that answers during it goes to the
  // fallback branch, where the claim already taken stops a second payment.
  m_HandleAble = false;
  engine::WeakRef<UIPage_PopReward> self(this);
  ClosePopup(*this, Image_Mask, Trans_Content, [self] {
    UIPage_PopReward* page = self.Get();
    if (page && page->contentCanvasGroup) page->contentCanvasGroup->SetAlpha(0);
  });
}

// Tweens are killed by target, and this page spreads them over several: the delayed calls on the
// page, the scale on the box's transform, the move on its RectTransform, the fades on the content
// and the mask. A tween added on a new target needs its own line here.
void UIPage_PopReward::StopAnimations() {
  engine::Tweens::Kill(this);
  if (Trans_Reward) engine::Tweens::Kill(Trans_Reward);
  if (Trans_Reward) engine::Tweens::Kill(&engine::ui::RectTransform::Of(Trans_Reward->gameObject()));
  if (Trans_TaskRewardIcon) engine::Tweens::Kill(Trans_TaskRewardIcon);
  if (contentCanvasGroup) engine::Tweens::Kill(contentCanvasGroup);
  if (Image_Mask) engine::Tweens::Kill(Image_Mask);
}

void UIPage_PopReward::OnClose() {
  UIBase::OnClose();
  claim_.Unbind();
  claimX2_.Unbind();
  StopAnimations();
}

void UIPage_PopReward::ClearUIComponents() {
  UIBase::ClearUIComponents();
  Image_Mask = nullptr;
  Trans_Content = Trans_TaskBubbleStartPos = Trans_TaskPageStartPos = Trans_Reward = Trans_TaskRewardIcon = nullptr;
  contentCanvasGroup = nullptr;
  Spin_RewardBox = nullptr;
  boxLooks_ = nullptr;
  Text_RewardNumbers = nullptr;
  Btn_AdClaimX2 = Btn_Claim = nullptr;
  sweetTaskData = nullptr;
  // Gives up only the page's share; a pending advertisement keeps the record alive through its own
  // copy.
  mPrivateData.reset();
  panelData.reset();
}
