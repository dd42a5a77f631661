#pragma once
// The identifiers of the event bus. Every member counts in EventLength and gets a listener
// from each Component_Ex, also the ones no code sends. 16 is unused.

#include "core/NamedEnum.h"

#define SW_EVENT_IDS(X)            \
  X(None, 0)                       \
  X(EnableTestMode, 1)             \
  X(LanguageChanged, 2)            \
  X(RefreshDataUI, 3)              \
  X(RefreshTopRescoure, 4)         \
  X(RefreshBuildingUI, 5)          \
  X(RefreshBuildingItemUI, 6)      \
  X(RefreshStudyBuildItemUI, 7)    \
  X(RefreshStudyBuildsUI, 8)       \
  X(RefreshStudyItemUI, 9)         \
  X(RefreshStaffUI, 10)            \
  X(RefreshTaskUI, 11)             \
  X(RefreshStudyBtnProgress, 12)   \
  X(UnlockNewEquipment, 13)        \
  X(DoStudy, 14)                   \
  X(RefreshStudyUI, 15)            \
  X(AddReward, 17)                 \
  X(CompleteAllTask, 18)           \
  X(RefreshDailyItem, 19)          \
  X(RefreshOnlineItem, 20)         \
  X(PutBingShaProduct, 21)         \
  X(GetBingShaProduct, 22)         \
  X(OrderTask, 23)                 \
  X(StoreCarryProductTask, 24)     \
  X(TakeElevatorTask, 25)          \
  X(AddEmployee, 26)               \
  X(AddConveyorBelt, 27)           \
  X(AddFactoryProduceSpeed, 28)    \
  X(RefreshBuildingRewardUI, 29)   \
  X(CompleteAdTask, 30)            \
  X(UnlockBuilding, 31)            \
  X(CompleteOneStepTask, 32)       \
  X(HideUIMainAd, 33)              \
  X(AddOrderGratuity, 34)          \
  X(RefreshTipsBubbleUI, 35)       \
  X(CompleteTipsBubbleUI, 36)

// Argument lists (positional):
//   RefreshStudyItemUI      int kind (1 finished, 2 selection), string research ID
//   AddReward               int AdRewardType (1 Money, 2 Diamond), double amount
//   PutBingShaProduct, GetBingShaProduct   int
//   OrderTask               object airship, ProductID, int count
//   StoreCarryProductTask   int loads of 20, object first equipment, object second equipment
//   TakeElevatorTask        MoveDir
//   AddEmployee             string building Name, EmployeeType
//   AddConveyorBelt, AddFactoryProduceSpeed   string building Name
//   CompleteAdTask          int offer (1 cake, 2 airship, 3 help), bool accepted
//   UnlockBuilding          SweetBuildingID
//   HideUIMainAd            bool hide
//   RefreshTipsBubbleUI     int money-box instance id, string text
//   CompleteTipsBubbleUI    int money-box instance id
//   every other id          none
// Enumeration values travel as int (EventArg::AsEnum<E>() reads them back).
DECLARE_NAMED_ENUM(EventID, SW_EVENT_IDS)
