#pragma once
// One of the three stage rewards of a building level on the upgrade page: its amount, and
// whether it was taken. Taking it pays money or diamonds and flies the icons to the top bar.

#include "core/Component_Ex.h"

struct BuildStageRewardData;
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class UI_BuildingRewardItem : public Component_Ex {
 public:
  const BuildStageRewardData* rewardData = nullptr;
  engine::ui::Text* Text_BuildingRewardNum = nullptr;
  engine::GameObject* GetRewardObj = nullptr;
  engine::GameObject* NoGetRewardObj = nullptr;
  engine::ui::Image* Image_RewardType = nullptr;  // money or diamonds, beside the amount

  void Awake() override;
  void Init(const BuildStageRewardData* data);
  void GetReward();

 private:
  void BindChildren();
  void ShowTaken(bool taken);
  bool bound_ = false;
};
