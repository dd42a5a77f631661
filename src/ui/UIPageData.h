#pragma once
// The data records of the pages: the caller makes one, fills it and passes it to OpenUI; the
// page keeps it until it is closed. Pages whose record has no fields are not listed.

#include <functional>

#include "core/NamedEnum.h"
#include "data/DataEnums.h"
#include "engine/ui/PanelKit.h"

class BuildingBase;
struct SweetTaskData;
struct SweetResearchUIData;
struct Dependy;
struct ResearchSweetData;

// The short notices of UIPage_NoEnough; the value picks the text.
#define SW_TIPS_TYPES(X) X(Money, 0) X(Diamond, 1) X(CompleteOnceTask, 2) X(CompleteAllTask, 3) X(CompleteAirOrder, 4)
DECLARE_NAMED_ENUM(TipsType, SW_TIPS_TYPES)

// Where the reward box of a step task flies in from.
#define SW_REWARD_BOX_START_FORMS(X) X(TaskBubble, 0) X(TaskPage, 1)
DECLARE_NAMED_ENUM(RewardBoxStartForm, SW_REWARD_BOX_START_FORMS)

class UIPage_BuildData : public engine::ui::PanelData {
 public:
  ::BuildingBase* BuildingBase = nullptr;
};

class UIPage_UpgradeAndStaffData : public engine::ui::PanelData {
 public:
  bool IsUpgrade = true;
  ::SweetTaskData* gotoTaskData = nullptr;
  ::BuildingBase* BuildingBase = nullptr;
};

class UIPage_TreasuryData : public engine::ui::PanelData {
 public:
  ::BuildingBase* BuildingBase = nullptr;
};

class UIPage_ConstructionBusyData : public engine::ui::PanelData {
 public:
  int busyType = 1;  // 1: the builder is busy, 2: the researcher is busy
};

class UIPage_NoEnoughData : public engine::ui::PanelData {
 public:
  TipsType tipsType = TipsType::Money;
};

class UIPage_AdGetRewardData : public engine::ui::PanelData {
 public:
  AdRewardType rewardType = AdRewardType::None;
  std::function<void()> getRewardAction;  // run when the page closes, rewarded or not
};

class UIPage_PopRewardData : public engine::ui::PanelData {
 public:
  ::SweetTaskData* SweetTaskData = nullptr;
  RewardBoxStartForm rewardBoxStartForm = RewardBoxStartForm::TaskBubble;
  std::function<void()> ClaimAction;
};

class UIPage_ResearchData : public engine::ui::PanelData {
 public:
  SweetResearchUIData* ResearchUIData = nullptr;
  ::Dependy* Dependy = nullptr;
  ResearchSweetData* SelectResearchSweetData = nullptr;
};
