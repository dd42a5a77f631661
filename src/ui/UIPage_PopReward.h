#pragma once
// The reward box of a finished task step: it flies in from the task bubble or the task page,
// the page is revealed 1.4 s later, and the step's diamonds are claimed plainly or doubled by
// an advertisement. Claiming closes the step (the record's ClaimAction).

#include <memory>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "ui/ButtonBinding.h"
#include "ui/RewardPayout.h"
#include "ui/UIBase.h"
#include "ui/UIPageData.h"

namespace engine {
class SkeletonAnimation;
namespace ui {
class AuthoredAnimation;
class CanvasGroup;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class UIPage_PopReward : public UIBase {
 public:
  static constexpr const char* Name = "UIPage_PopReward";

  engine::ui::Image* Image_Mask = nullptr;
  engine::Transform* Trans_Content = nullptr;
  engine::ui::CanvasGroup* contentCanvasGroup = nullptr;
  engine::Transform* Trans_TaskBubbleStartPos = nullptr;
  engine::Transform* Trans_TaskPageStartPos = nullptr;
  engine::Transform* Trans_Reward = nullptr;
  engine::SkeletonAnimation* Spin_RewardBox = nullptr;
  engine::Transform* Trans_TaskRewardIcon = nullptr;
  engine::ui::Text* Text_RewardNumbers = nullptr;
  engine::ui::Button* Btn_AdClaimX2 = nullptr;
  engine::ui::Button* Btn_Claim = nullptr;

  float RewarBoxMoveTime = 0.65f;
  float PopDealyTime = 1.4f;
  glm::vec2 RewardBoxEndPos{7, 124};
  glm::vec3 RewardBoxStartScale{0.5f, 0.5f, 0.5f};
  glm::vec3 RewardBoxEndScale{1, 1, 1};
  SweetTaskData* sweetTaskData = nullptr;
  std::shared_ptr<UIPage_PopRewardData> mPrivateData;

  // Opens the box for the current step when all its tasks are done (the step closes when the
  // reward is claimed); false when there is nothing to claim.
  static bool OpenStepReward(RewardBoxStartForm from);

  void OnInit(engine::ui::PanelDataPtr uiData) override;
  void OnOpen(engine::ui::PanelDataPtr uiData) override;
  void OnClose() override;
  void ClearUIComponents() override;

  void SpinTaskReward();
  void OpenUI();
  void BtnClaimReward();
  void BtnClaimX2Reward();
  void GetTaskReward(bool isDouble);

 private:
  void StopAnimations();
  // The box's animation on the skeleton view and its drawn look.
  void PlayBox(const char* name, bool loop);
  void Close();

  engine::ui::AuthoredAnimation* boxLooks_ = nullptr;
  ButtonBinding claim_, claimX2_;
  std::shared_ptr<RewardClaim> reward_;
};
