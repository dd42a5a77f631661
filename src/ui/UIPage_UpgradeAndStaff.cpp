/*
 * Drives the building page with its two tabs: upgrading the building through its items, and
 * upgrading its staff. Item levels add up to points; the points unlock three stage rewards and,
 * once every item is full, the offer to raise the building's own level. SwitchUpgradeState picks
 * one of four panels, and a coroutine counts down a running construction for as long as a stored
 * flag stays set. The data steps depend on each other and run as UpdateItemData, UpdateRewardData,
 * UpdateRewardInfo. Leaving for another page goes through ClosePanel, which runs its follow-up
 * after the slide.
 */
#include "ui/UIPage_UpgradeAndStaff.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/AudioManager.h"
#include "core/GameDataManager.h"
#include "core/GameEntry.h"
#include "core/Util.h"
#include "data/DataManager.h"
#include "data/ResearchSweetData.h"
#include "data/SweetBuildingData.h"
#include "data/SweetBuildingItemData.h"
#include "data/SweetStaffData.h"
#include "data/TaskRecords.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "ui/MyButton.h"
#include "ui/UIManager.h"
#include "ui/UIPage_NoEnough.h"
#include "ui/UI_BuildingItem.h"
#include "ui/UI_BuildingRewardItem.h"
#include "ui/UI_BuildingStaffItem.h"
#include "world/BuildingBase.h"
#include "world/MapManager.h"

SW_REGISTER_PAGE(UIPage_UpgradeAndStaff);

using namespace building_pages;

namespace {
// StartUping and StopUping must use the same key, or the countdown could not be stopped.
constexpr const char* kUpingRoutine = "UpingCo";

// Sent with true in OnOpen and with false in OnClose; the two must stay paired or the listeners
// keep the state of an open page.
void SendHideUIMainAd(bool hide) {
  if (EventManager* bus = GameEntry::Event()) bus->Send(EventID::HideUIMainAd, hide);
}
}  // namespace

// Covers levels 1 to 5. Other numbers give an empty string, so the level after V shows as blank.
std::string UIPage_UpgradeAndStaff::NumberToRomanNum(int number) {
  switch (number) {
    case 1: return "I";
    case 2: return "II";
    case 3: return "III";
    case 4: return "IV";
    case 5: return "V";
    default: return "";
  }
}

// Splits the points into thirds, rounded up by adding 2 before the integer division. For 10 points
// the stages fall at 4, 7 and 10: 12/3, 22/3 cut down to 7, and the full sum. With very few points
// stages coincide; for 1 point all three are 1.
std::array<int, 3> UIPage_UpgradeAndStaff::RewardThresholds(int allPoints) {
  return {(allPoints + 2) / 3, (2 * allPoints + 2) / 3, allPoints};
}

// Puts items that can still be upgraded before the full ones, and orders by IndexId within each
// group. If item 1 is full and items 2 and 3 are not, the result is 2, 3, 1.
void UIPage_UpgradeAndStaff::OrderByBuildItem(std::vector<SweetBuildingItemData*>& items) {
  std::stable_sort(items.begin(), items.end(), [](const SweetBuildingItemData* a, const SweetBuildingItemData* b) {
    const bool fullA = a->IsMaxLevel(), fullB = b->IsMaxLevel();
    if (fullA != fullB) return !fullA;
    return a->IndexId < b->IndexId;
  });
}

void UIPage_UpgradeAndStaff::OnInit(engine::ui::PanelDataPtr uiData) {
  UIBase::OnInit(uiData);
  mPrivateData = TakeData<UIPage_UpgradeAndStaffData>(uiData);
  panelData = mPrivateData;
  // The true argument also collects inactive rows, which matters because the page hides its rows
  // itself.
  BuildingItems = GetComponentsInChildren<UI_BuildingItem>(true);
  BuildingRewardItems = GetComponentsInChildren<UI_BuildingRewardItem>(true);
  StaffItems = GetComponentsInChildren<UI_BuildingStaffItem>(true);

  Image_Mask = Bind<engine::ui::Image>("Image_Mask");
  Transform_Content = NodeOf(Bind<engine::GameObject>("Transform_Content"));
  // Widgets inside a panel are looked up by path, so renaming or moving a node in the template
  // breaks the matching line here.
  Transform_Upgrade = Bind<engine::GameObject>("Transform_Content/Transform_Upgrade");
  Text_BuildName = Bind<engine::ui::Text>("Text_BuildName");
  Text_RANK = Bind<engine::ui::Text>("Text_RANK");
  Text_ProduceSpeed = Bind<engine::ui::Text>("Text_ProduceSpeed");
  Text_StaffNumber = Bind<engine::ui::Text>("Text_StaffNumber");
  Text_MoneyAndMin = Bind<engine::ui::Text>("Text_MoneyAndMin");
  Scroll_UpgradeItem = Bind<engine::ui::ScrollRect>("Scroll_UpgradeItem");
  Transform_NoUp = Bind<engine::GameObject>("Transform_NoUp");
  Text_CurrentLevelNumbers = Bind<engine::ui::Text>("Transform_NoUp/Text_CurrentLevelNumbers");
  Slider_RewardProgress = Bind<engine::ui::Slider>("Transform_NoUp/Slider_RewardProgress");
  Transform_CanUp = Bind<engine::GameObject>("Transform_CanUp");
  Text_AfterLevelNumber = Bind<engine::ui::Text>("Transform_CanUp/Text_AfterLevelNumber");
  Text_BeforeLevelNumber = Bind<engine::ui::Text>("Transform_CanUp/Text_BeforeLevelNumber");
  Text_CanUpDes = Bind<engine::ui::Text>("Transform_CanUp/Text_CanUpDes");
  Btn_UpgradeLevel = Bind<MyButton>("Transform_CanUp/Btn_UpgradeLevel");
  Text_BuildingUpgradeMoneyNum = Bind<engine::ui::Text>("Transform_CanUp/Text_BuildingUpgradeMoneyNum");
  Spin_DianJi = Bind<engine::SkeletonAnimation>("Transform_CanUp/Spin_DianJi");
  Transform_Uping = Bind<engine::GameObject>("Transform_Uping");
  Text_AfterLevelNumber_Uping = Bind<engine::ui::Text>("Transform_Uping/Text_AfterLevelNumber_Uping");
  Text_BeforeLevelNumber_Uping = Bind<engine::ui::Text>("Transform_Uping/Text_BeforeLevelNumber_Uping");
  Slider_UpgradingProgress = Bind<engine::ui::Slider>("Transform_Uping/Slider_UpgradingProgress");
  Text_RemainUpgradingTimes = Bind<engine::ui::Text>("Transform_Uping/Text_RemainUpgradingTimes");
  Btn_FinshBuild = Bind<engine::ui::Button>("Transform_Uping/Btn_FinshBuild");
  Text_DiamondNumbers = Bind<engine::ui::Text>("Transform_Uping/Text_DiamondNumbers");
  Transform_CantUp = Bind<engine::GameObject>("Transform_CantUp");
  Text_AfterLevelNumber_CantUp = Bind<engine::ui::Text>("Transform_CantUp/Text_AfterLevelNumber_CantUp");
  Text_BeforeLevelNumber_CantUp = Bind<engine::ui::Text>("Transform_CantUp/Text_BeforeLevelNumber_CantUp");
  Text_UnLockDes = Bind<engine::ui::Text>("Transform_CantUp/Text_UnLockDes");
  Btn_UnLock = Bind<engine::ui::Button>("Transform_CantUp/Btn_UnLock");
  Transform_Staff = Bind<engine::GameObject>("Transform_Staff");
  Image_StaffIcon = Bind<engine::ui::Image>("Transform_Staff/Image_StaffIcon");
  Text_StaffName = Bind<engine::ui::Text>("Transform_Staff/Text_StaffName");
  Text_StaffDes = Bind<engine::ui::Text>("Transform_Staff/Text_StaffDes");
  Text_StaffLevel = Bind<engine::ui::Text>("Transform_Staff/Text_StaffLevel");
  Btn_StaffUpgrade = Bind<engine::ui::Button>("Transform_Staff/Btn_StaffUpgrade");
  Text_StaffUpgrade = Bind<engine::ui::Text>("Transform_Staff/Text_StaffUpgrade");
  Text_CostDiamond = Bind<engine::ui::Text>("Transform_Staff/Text_CostDiamond");
  Btn_TabUpgrade = Bind<engine::ui::Button>("Btn_TabUpgrade");
  Btn_TabStaff = Bind<engine::ui::Button>("Btn_TabStaff");
  Image_TabUpgradeOn = Bind<engine::GameObject>("Image_TabUpgradeOn");
  Image_TabStaffOn = Bind<engine::GameObject>("Image_TabStaffOn");
  Btn_Close = Bind<engine::ui::Button>("Btn_Close");
}

void UIPage_UpgradeAndStaff::OnOpen(engine::ui::PanelDataPtr uiData) {
  UIBase::OnOpen(uiData);
  // Opened without data, the page keeps what OnInit took.
  if (uiData) {
    mPrivateData = TakeData<UIPage_UpgradeAndStaffData>(uiData);
    panelData = mPrivateData;
  }
  if (AudioManager* audio = GameEntry::Audio()) audio->PlaySound("TX_Sn_showPop");
  SendHideUIMainAd(true);
  ToogleSwitchUpgradeOrStaff(mPrivateData->IsUpgrade);
  if (Transform_Content) Util::DoMoveUpWithMask(Image_Mask, *Transform_Content, 0.4f);

  // Handlers are attached before the unlock check below, so the close button and the tabs work
  // even when the building is locked and the rest is skipped.
  upgradeLevel_.Bind(Btn_UpgradeLevel, [this] { UpgradeBtnOnClick(); });
  finishBuild_.Bind(Btn_FinshBuild, [this] { FinishBtnOnClick(); });
  staffUpgrade_.Bind(Btn_StaffUpgrade, [this] { UpgradeStaffBtn(); });
  unlock_.Bind(Btn_UnLock, [this] { BtnUnLockOnClick(); });
  tabUpgrade_.Bind(Btn_TabUpgrade, [this] { ToogleSwitchUpgradeOrStaff(true); });
  tabStaff_.Bind(Btn_TabStaff, [this] { ToogleSwitchUpgradeOrStaff(false); });
  close_.Bind(Btn_Close, [this] {
    if (m_HandleAble) OnCloseBtn();
  });

  BuildingBase* building = Building();
  SweetBuildingData* data = building ? building->Data : nullptr;
  if (!data || !data->IsUnlock()) return;
  // The order counts: the item list feeds the point total, the total feeds the reward stages, and
  // ChooseLevelPanel compares both sums.
  CommonUpdateInitInfo();
  UpdateItemData();
  UpdateRewardData();
  UpdateRewardInfo();

  ChooseLevelPanel();
  InitStaffInfo();
  // Comes last because CommonUpdateInitInfo hides the hint animation, and ChooseLevelPanel can
  // call it again.
  CanShowDianJiSpine(mPrivateData->gotoTaskData);
}

// Picks the panel from stored state. A running construction comes first, then items left to
// upgrade or a maximum level, then the research check. It relies on the point sums being up to
// date.
void UIPage_UpgradeAndStaff::ChooseLevelPanel() {
  BuildingBase* building = Building();
  SweetBuildingData* data = building ? building->Data : nullptr;
  if (!data) return;
  // A flag left set by a construction that has ended (its timer ran out a moment ago, or a
  // kill came between its last two writes) is cleared rather than counting down nothing.
  if (StateFlag() && !data->InBuilding()) SetStateFlag(false);
  if (StateFlag()) {
    SwitchUpgradeState(UpgradePlaneState::Uping);
  } else if (allItemUpgradePoints != curItemUpgradePoints || data->IsMaxLevel()) {
    SwitchUpgradeState(UpgradePlaneState::NoUp);
  } else if (data->CompleteDependyResearch()) {
    SwitchUpgradeState(UpgradePlaneState::CanUp);
  } else {
    SwitchUpgradeState(UpgradePlaneState::UnLock);
  }
}

// Reads the stored under-construction flag of this building. It answers false when the store or
// the building is not available, which also ends the countdown loop.
bool UIPage_UpgradeAndStaff::StateFlag() const {
  GameDataManager* store = GameEntry::GameData();
  BuildingBase* building = Building();
  return store && building && store->GetBool(building->BuildingStateKey());
}

void UIPage_UpgradeAndStaff::SetStateFlag(bool value) const {
  GameDataManager* store = GameEntry::GameData();
  BuildingBase* building = Building();
  if (store && building) store->SetBool(building->BuildingStateKey(), value);
}

// Both tabs are already filled, so switching just changes what is visible and reloads nothing.
void UIPage_UpgradeAndStaff::ToogleSwitchUpgradeOrStaff(bool isOn) {
  SetActive(Transform_Upgrade, isOn);
  SetActive(Image_TabUpgradeOn, isOn);
  SetActive(Transform_Staff, !isOn);
  SetActive(Image_TabStaffOn, !isOn);
}

void UIPage_UpgradeAndStaff::CommonUpdateInitInfo() {
  BuildingBase* building = Building();
  SweetBuildingData* data = building ? building->Data : nullptr;
  if (!data) return;
  if (Text_BuildName) Text_BuildName->text = Text(data->Name);
  const int id = building->ID;
  // Buildings 9 and 10 carry goods instead of producing them, so their speed and income come from
  // the carrying figures and their staff count from a separate building record.
  if (id == 9 || id == 10) {
    DataManager* economy = GameEntry::Data();
    SweetBuildingData* station = economy ? economy->GetSweetBuildingData(SweetBuildingID::甜品中转站) : nullptr;
    if (Text_ProduceSpeed) Text_ProduceSpeed->text = Util::Num2String(data->CurCarryNumberForMin()) + "/min";
    if (Text_StaffNumber) Text_StaffNumber->text = std::to_string(station ? station->CurFactoryStaff() : 0);
    if (Text_MoneyAndMin) Text_MoneyAndMin->text = Util::Num2String(data->CarryBoxMoneyForMin()) + "/min";
  } else {
    if (Text_ProduceSpeed) Text_ProduceSpeed->text = Util::Num2String(data->CurProduceTimeForMin()) + "/min";
    if (Text_StaffNumber) Text_StaffNumber->text = std::to_string(data->CurFactoryStaff());
    if (Text_MoneyAndMin) Text_MoneyAndMin->text = Util::Num2String(data->FactoryMoneyForMin()) + "/min";
  }
  // Remembers the level on display. DoEvent compares against it to tell whether this building has
  // risen since.
  shownLevel_ = data->Level();
  if (Text_RANK) Text_RANK->text = "Rank." + std::to_string(data->Level());
  if (Spin_DianJi) SetActive(&Spin_DianJi->gameObject(), false);
}

void UIPage_UpgradeAndStaff::UpdateItemData() {
  for (UI_BuildingItem* row : BuildingItems) SetActive(&row->gameObject(), false);
  BuildingBase* building = Building();
  DataManager* economy = GameEntry::Data();
  // Cleared before the early return, so a locked building leaves an empty list and a point total
  // of 0, not the previous items.
  buildItemDatas.clear();
  if (!building || !building->Data || !economy || !building->Data->IsUnlock()) return;
  buildItemNames = building->Data->CurBuildingItem();
  for (const std::string& name : buildItemNames)
    if (SweetBuildingItemData* item = economy->GetSweetBuildingItemData(name)) buildItemDatas.push_back(item);
  // Sorted before the rows are filled, because row i shows entry i. Rows past the end of the list
  // stay hidden.
  OrderByBuildItem(buildItemDatas);
  for (std::size_t i = 0; i < buildItemDatas.size() && i < BuildingItems.size(); ++i) {
    BuildingItems[i]->Init(buildItemDatas[i]);
    SetActive(&BuildingItems[i]->gameObject(), true);
  }
}

// Adds up the points the items can reach and hands each reward row its stage, or null where there
// is none. It must follow UpdateItemData, whose list it sums, and precede UpdateRewardInfo, which
// compares against the total.
void UIPage_UpgradeAndStaff::UpdateRewardData() {
  allItemUpgradePoints = 0;
  for (SweetBuildingItemData* item : buildItemDatas) allItemUpgradePoints += item->AllUpgradePoints();
  if (Slider_RewardProgress) {
    Slider_RewardProgress->SetWholeNumbers(true);
    Slider_RewardProgress->SetMaxValue(static_cast<float>(allItemUpgradePoints));
  }
  BuildingBase* building = Building();
  CurBuildingStageRewardDatas = nullptr;
  if (!building || !building->Data || !building->Data->IsUnlock()) return;
  // Points into the building's own data and is not owned here, so it is fetched again on each
  // call.
  CurBuildingStageRewardDatas = &building->Data->CurBuildStageRewardData();
  for (std::size_t i = 0; i < BuildingRewardItems.size(); ++i)
    BuildingRewardItems[i]->Init(i < CurBuildingStageRewardDatas->size() ? &(*CurBuildingStageRewardDatas)[i] : nullptr);
}

// Adds up the points reached and collects a stage whose threshold is hit exactly. With a total of
// 10, reaching 7 takes the second reward. Further refreshes at the same points call GetReward on
// that row again.
void UIPage_UpgradeAndStaff::UpdateRewardInfo() {
  BuildingBase* building = Building();
  if (!building || !building->Data) return;
  curItemUpgradePoints = 0;
  for (SweetBuildingItemData* item : buildItemDatas) curItemUpgradePoints += item->Level();
  if (Text_CurrentLevelNumbers) Text_CurrentLevelNumbers->text = NumberToRomanNum(building->Data->Level());
  if (Slider_RewardProgress) Slider_RewardProgress->SetValue(static_cast<float>(curItemUpgradePoints));
  const std::array<int, 3> due = RewardThresholds(allItemUpgradePoints);
  auto take = [this](std::size_t i) {
    if (i < BuildingRewardItems.size()) BuildingRewardItems[i]->GetReward();
  };
  if (due[0] == curItemUpgradePoints) take(0);
  if (due[1] == curItemUpgradePoints) take(1);
  if (due[2] == curItemUpgradePoints) {
    take(2);
    // A full set of items ends the item stage, so the page moves on by itself to the level-up
    // offer or to the missing research. SwitchUpgradeState(NoUp) calls this method, so the switch
    // can be nested.
    SwitchUpgradeState(building->Data->CompleteDependyResearch() ? UpgradePlaneState::CanUp
                                                                  : UpgradePlaneState::UnLock);
  }
}

// Compares each panel with the chosen one, so showing one hides the other three in the same pass.
void UIPage_UpgradeAndStaff::ShowOnly(engine::GameObject* panel) {
  for (engine::GameObject* p : {Transform_NoUp, Transform_CanUp, Transform_Uping, Transform_CantUp})
    SetActive(p, p == panel);
}

// The first text gets the current level and the second the next one; at level 3 they read III and
// IV. A missing building counts as level 0, which gives a blank and I.
void UIPage_UpgradeAndStaff::SetNumerals(engine::ui::Text* from, engine::ui::Text* to) {
  BuildingBase* building = Building();
  const int level = building && building->Data ? building->Data->Level() : 0;
  if (from) from->text = NumberToRomanNum(level);
  if (to) to->text = NumberToRomanNum(level + 1);
}

// Refreshes the data a state needs and then shows its panel. state_ is set before the refresh, so
// a nested switch made during it is the one that remains.
void UIPage_UpgradeAndStaff::SwitchUpgradeState(UpgradePlaneState state) {
  BuildingBase* building = Building();
  SweetBuildingData* data = building ? building->Data : nullptr;
  if (!data) return;
  switch (state) {
    case UpgradePlaneState::NoUp: {
      state_ = state;
      CommonUpdateInitInfo();
      UpdateItemData();
      UpdateRewardData();
      UpdateRewardInfo();
      // With every item full the reward step has already moved on to the level-up offer.
      if (state_ == UpgradePlaneState::NoUp) ShowOnly(Transform_NoUp);
      break;
    }
    case UpgradePlaneState::CanUp:
      // At the maximum there is nothing to offer, so the state and the visible panel stay as they
      // were.
      if (data->IsMaxLevel()) return;
      state_ = state;
      CommonUpdateInitInfo();
      SetNumerals(Text_AfterLevelNumber, Text_BeforeLevelNumber);
      if (Text_BuildingUpgradeMoneyNum) Text_BuildingUpgradeMoneyNum->text = Util::Num2String(data->CurPrice());
      if (Text_CanUpDes) Text_CanUpDes->text = Text("提高房间等级上限");
      ShowOnly(Transform_CanUp);
      break;
    case UpgradePlaneState::Uping:
      state_ = state;
      SetNumerals(Text_AfterLevelNumber_Uping, Text_BeforeLevelNumber_Uping);
      // Does nothing if the countdown already runs, as it does when UpgradeBtnOnClick has just
      // started it.
      StartUping(data->CurBuildTime(), data->RemainingTime());
      ShowOnly(Transform_Uping);
      break;
    case UpgradePlaneState::UnLock: {
      state_ = state;
      CommonUpdateInitInfo();
      SetNumerals(Text_AfterLevelNumber_CantUp, Text_BeforeLevelNumber_CantUp);
      if (Text_UnLockDes) {
        DataManager* economy = GameEntry::Data();
        const std::string id = data->CurDependyResearchID();
        ResearchSweetData* research = economy ? economy->GetResearchSweetData(id) : nullptr;
        std::string des = Text("研究 xxx 后解锁");
        // Replaces the marker with the research's translated name, or with its id when no record
        // is found. Text without the marker is left unchanged.
        if (auto at = des.find("xxx"); at != std::string::npos) des.replace(at, 3, Text(research ? research->Name : id));
        Text_UnLockDes->text = des;
      }
      ShowOnly(Transform_CantUp);
      break;
    }
  }
}

// Starts one countdown at most: uping_ is set here, and further calls return until the routine
// ends or StopUping clears it.
void UIPage_UpgradeAndStaff::StartUping(int maxCd, int curCd) {
  if (uping_) return;
  uping_ = true;
  // Sets a price right away, so the finish button has one to compare with before the routine's
  // next update.
  finishDiamondNum = Util::Second2Diamond(std::max(curCd, 0));
  StartRoutine(UpingRoutine(maxCd, curCd), kUpingRoutine);
}

// A stopped routine does not reach its own closing lines, so uping_ has to be cleared here or no
// later countdown could start.
void UIPage_UpgradeAndStaff::StopUping() {
  StopRoutine(kUpingRoutine);
  uping_ = false;
}

engine::Routine UIPage_UpgradeAndStaff::UpingRoutine(int maxCd, int curCd) {
  int cd = curCd;
  // The stored flag is the stop signal. Clearing it from elsewhere ends the loop when the routine
  // next wakes, and the lines after the loop take over.
  while (StateFlag()) {
    cd = std::max(cd - 1, 0);
    finishDiamondNum = Util::Second2Diamond(cd);
    if (Text_DiamondNumbers) Text_DiamondNumbers->text = std::to_string(finishDiamondNum);
    if (Text_RemainUpgradingTimes) Text_RemainUpgradingTimes->text = Util::Second2Times(cd);
    // The bar shows the share of time left: 30 of 120 seconds gives 0.25. A build time of 0 gives
    // an empty bar instead of a division by zero.
    if (Slider_UpgradingProgress)
      Slider_UpgradingProgress->SetValue(maxCd > 0 ? static_cast<float>(cd) / static_cast<float>(maxCd) : 0.0f);
    if (cd == 0) {
      // The flag and uping_ are cleared before the switch, so the refresh it triggers no longer
      // finds a running countdown.
      SetStateFlag(false);
      uping_ = false;
      SwitchUpgradeState(UpgradePlaneState::NoUp);
      co_return;
    }
    // Waits in real time, so a changed game time scale does not slow or stop the countdown.
    co_await engine::WaitForSecondsRealtime(1.0f);
  }
  // The building ended the upgrade itself (its timer ran out first): show the new level.
  uping_ = false;
  // Another path may have changed the panel during the last wait; then it is left alone.
  if (state_ == UpgradePlaneState::Uping) SwitchUpgradeState(UpgradePlaneState::NoUp);
}

void UIPage_UpgradeAndStaff::UpgradeBtnOnClick() {
  if (!m_HandleAble) return;
  BuildingBase* building = Building();
  MapManager* map = GameEntry::Map();
  DataManager* economy = GameEntry::Data();
  if (!building || !building->Data || !map || !economy) return;
  SweetBuildingData* data = building->Data;
  // The building slot is checked before money. When it is taken, the page closes and the busy page
  // explains why.
  if (!map->CanBuilding()) {
    ClosePanel([] {
      if (UIManager* ui = GameEntry::UI())
        ui->OpenUI("UIPage_ConstructionBusy", PageLayer::PopUI, std::make_shared<UIPage_ConstructionBusyData>());
    });
    return;
  }
  if (data->IsMaxLevel()) return;
  if (StartConstruction(*building)) {
    // Started before the switch; the second start inside SwitchUpgradeState returns at once. The
    // events follow when the new panel is already showing.
    StartUping(data->CurBuildTime(), data->RemainingTime());
    SwitchUpgradeState(UpgradePlaneState::Uping);
    if (EventManager* bus = GameEntry::Event()) {
      bus->Send(EventID::RefreshTaskUI);
      bus->Send(EventID::RefreshDataUI);
    }
  } else if (economy->CurCapacity() >= data->CurPrice()) {
    ShowShortfall(TipsType::Money, true);
  } else {
    ClosePanel([] { FlyToVault(); });
  }
}

void UIPage_UpgradeAndStaff::FinishBtnOnClick() {
  if (!m_HandleAble) return;
  BuildingBase* building = Building();
  DataManager* economy = GameEntry::Data();
  if (!building || !building->Data || !economy || building->Data->IsMaxLevel()) return;
  // An upgrade that already ended (its timer, or an earlier click) is not finished again.
  if (!building->Data->InBuilding()) return;
  // Uses the price last set by the countdown, so the player is charged what the label showed.
  if (economy->Diamond() < finishDiamondNum) {
    UIPage_NoEnough::Open(TipsType::Diamond);
    OpenAdGetReward(AdRewardType::Diamond, true);
    return;
  }
  // The countdown stops first. Otherwise it could wake to a cleared flag and switch the panel a
  // second time.
  StopUping();
  building->OnBuildByDiamondComplete(finishDiamondNum);
  SetStateFlag(false);
  SwitchUpgradeState(UpgradePlaneState::NoUp);
}

void UIPage_UpgradeAndStaff::BtnUnLockOnClick() {
  if (!m_HandleAble) return;
  BuildingBase* building = Building();
  if (!building || !building->Data) return;
  // Both ids are copied as strings, because the callback runs after the slide and must not rely on
  // the page or its building.
  const std::string buildingID = building->Data->ID;
  const std::string researchID = building->Data->CurDependyResearchID();
  ClosePanel([buildingID, researchID] {
    UIManager* ui = GameEntry::UI();
    DataManager* economy = GameEntry::Data();
    if (!ui || !economy) return;
    ui->OpenUI("UIPage_ResearchCentre", PageLayer::PopUI);
    auto data = std::make_shared<UIPage_ResearchData>();
    data->ResearchUIData = economy->GetSweetResearchUIData(buildingID);
    data->SelectResearchSweetData = economy->GetResearchSweetData(researchID);
    ui->OpenUI("UIPage_Research", PageLayer::PopUI, data);
  });
}

// Looks up the staff record again and fills the tab. Without a record the texts stay as they were;
// at the maximum level the upgrade button is hidden and no price is written.
void UIPage_UpgradeAndStaff::UpdateStaffInfo() {
  BuildingBase* building = Building();
  DataManager* economy = GameEntry::Data();
  sweetStaffDatas = building && building->Data && economy ? economy->GetSweetStaffData(building->Data->StaffID) : nullptr;
  SweetStaffData* staff = sweetStaffDatas;
  if (!staff) return;
  if (Btn_StaffUpgrade) SetActive(&Btn_StaffUpgrade->gameObject(), !staff->IsMaxLevel());
  if (Text_StaffLevel) Text_StaffLevel->text = "Lv." + std::to_string(staff->Level());
  if (Text_StaffDes) Text_StaffDes->text = Text(staff->Des);
  if (Text_StaffName) Text_StaffName->text = Text(staff->ID);
  SetIconSprite(Image_StaffIcon, staff->IconName, false);
  if (!staff->IsMaxLevel() && Text_CostDiamond) Text_CostDiamond->text = std::to_string(staff->CurPrice());
}

void UIPage_UpgradeAndStaff::InitStaffInfo() {
  UpdateStaffInfo();
  // The skill rows get the pointer as it is, including null when the building has no staff record.
  for (UI_BuildingStaffItem* skill : StaffItems) skill->Init(sweetStaffDatas);
}

void UIPage_UpgradeAndStaff::UpgradeStaffBtn() {
  if (!m_HandleAble) return;
  DataManager* economy = GameEntry::Data();
  SweetStaffData* staff = sweetStaffDatas;
  if (!economy || !staff || staff->IsMaxLevel()) return;
  const int price = staff->CurPrice();
  if (economy->Diamond() < price) {
    UIPage_NoEnough::Open(TipsType::Diamond);
    OpenAdGetReward(AdRewardType::Diamond);
    return;
  }
  // The level is stored before the diamonds are taken: a kill between them never loses any.
  staff->DoLevelUp();
  economy->UseDiamond(price);
  // Redraws this tab before the events go out to the other listeners.
  InitStaffInfo();
  if (EventManager* bus = GameEntry::Event()) {
    bus->Send(EventID::RefreshDataUI);
    bus->Send(EventID::RefreshTaskUI);
  }
}

// Plays the looping pointer animation and hides it on the fifth callback. The counter restarts on
// each call, so a repeated hint gets its full run.
void UIPage_UpgradeAndStaff::ShowPageHint() {
  if (!Spin_DianJi) return;
  SetActive(&Spin_DianJi->gameObject(), true);
  hintLoops_ = 0;
  engine::WeakRef<UIPage_UpgradeAndStaff> self(this);
  Spin_DianJi->SetAnimation("dianji_quan", true, [self] {
    UIPage_UpgradeAndStaff* page = self.Get();
    if (!page || ++page->hintLoops_ < 5) return;
    if (page->Spin_DianJi) SetActive(&page->Spin_DianJi->gameObject(), false);
  });
}

// Points the player at what a task asks for: type 3 marks the row of the target item, type 2 marks
// the page's own level-up hint. Other types, and a null task, show nothing.
void UIPage_UpgradeAndStaff::CanShowDianJiSpine(const SweetTaskData* task) {
  if (!task) return;
  if (task->Type == 3) {
    int walked = 0;
    for (UI_BuildingItem* row : BuildingItems) {
      ++walked;
      if (row->itemData && row->itemData->ID == task->TargetID) {
        row->ShowDianJiSpineAni();
        break;
      }
    }
    // walked includes the matching row, so a target in the fourth row gives 4 and scrolls the
    // list, while one in the first three rows leaves it in place.
    if (walked > 3 && Scroll_UpgradeItem) Scroll_UpgradeItem->SetNormalizedPosition({0, 0});
  } else if (task->Type == 2) {
    ShowPageHint();
  }
}

void UIPage_UpgradeAndStaff::DoEvent(EventID eventID, const EventArgs& param) {
  switch (eventID) {
    case EventID::RefreshBuildingRewardUI:
      // The total is unchanged when an item gains a level, so the points reached are counted again
      // without rebuilding the list. If they now equal the total, UpdateRewardInfo switches the
      // panel.
      CommonUpdateInitInfo();
      UpdateRewardInfo();
      break;
    case EventID::RefreshBuildingItemUI:
      UpdateItemData();
      break;
    case EventID::RefreshBuildingUI:
      // A level rose: when it was this building's upgrade, show the new level's items.
      if (Building() && Building()->Data && !Building()->Data->InBuilding() &&
          Building()->Data->Level() != shownLevel_) {
        StopUping();
        // This also updates shownLevel_, so a repeated event for the same level finds no
        // difference and is ignored.
        CommonUpdateInitInfo();
        UpdateItemData();
        UpdateRewardData();
        UpdateRewardInfo();
        ChooseLevelPanel();
      }
      break;
    default:
      break;
  }
  (void)param;
}

// Slides the page out, then runs the callback and closes the page. Clearing m_HandleAble first
// makes the guarded button handlers ignore clicks during the slide.
void UIPage_UpgradeAndStaff::ClosePanel(std::function<void()> callback) {
  m_HandleAble = false;
  engine::WeakRef<UIPage_UpgradeAndStaff> self(this);
  auto finish = [self, callback = std::move(callback)] {
    UIPage_UpgradeAndStaff* page = self.Get();
    if (page) {
      page->StopUping();
      page->upgradeLevel_.Unbind();
      page->finishBuild_.Unbind();
      page->unlock_.Unbind();
    }
    // Runs even if the page is gone by now, so callbacks must carry what they need by value.
    if (callback) callback();
    UIManager* ui = GameEntry::UI();
    // The callback may already have closed the page, so isOpen is checked before closing it.
    if (page && ui && page->isOpen()) ui->CloseUI(page);
  };
  // With no content node there is nothing to slide, and the same steps run at once.
  if (!Transform_Content) {
    finish();
    return;
  }
  Util::DoHideWithMask(Image_Mask, *Transform_Content)->OnComplete(std::move(finish));
}

void UIPage_UpgradeAndStaff::OnClose() {
  UIBase::OnClose();
  // The countdown works on this page's widgets, so it must not go on after the page closes.
  StopUping();
  SendHideUIMainAd(false);
  for (ClickBinding* b : {&upgradeLevel_, &finishBuild_, &staffUpgrade_, &unlock_, &tabUpgrade_, &tabStaff_, &close_})
    b->Unbind();
}

// Drops the borrowed pointers to widgets, rows and game data along with the page data. The methods
// test most widgets before use, so a late call skips them instead of touching a released template.
void UIPage_UpgradeAndStaff::ClearUIComponents() {
  UIBase::ClearUIComponents();
  BuildingItems.clear();
  BuildingRewardItems.clear();
  StaffItems.clear();
  buildItemDatas.clear();
  CurBuildingStageRewardDatas = nullptr;
  sweetStaffDatas = nullptr;
  Image_Mask = nullptr;
  Transform_Content = nullptr;
  Transform_Upgrade = Transform_NoUp = Transform_CanUp = Transform_Uping = Transform_CantUp = Transform_Staff = nullptr;
  Image_TabUpgradeOn = Image_TabStaffOn = nullptr;
  Text_BuildName = Text_RANK = Text_ProduceSpeed = Text_StaffNumber = Text_MoneyAndMin = nullptr;
  Text_CurrentLevelNumbers = Text_AfterLevelNumber = Text_BeforeLevelNumber = Text_CanUpDes = nullptr;
  Text_BuildingUpgradeMoneyNum = Text_AfterLevelNumber_Uping = Text_BeforeLevelNumber_Uping = nullptr;
  Text_RemainUpgradingTimes = Text_DiamondNumbers = Text_AfterLevelNumber_CantUp = nullptr;
  Text_BeforeLevelNumber_CantUp = Text_UnLockDes = Text_StaffName = Text_StaffDes = Text_StaffLevel = nullptr;
  Text_StaffUpgrade = Text_CostDiamond = nullptr;
  Scroll_UpgradeItem = nullptr;
  Slider_RewardProgress = Slider_UpgradingProgress = nullptr;
  Btn_UpgradeLevel = nullptr;
  Btn_FinshBuild = Btn_UnLock = Btn_StaffUpgrade = Btn_TabUpgrade = Btn_TabStaff = Btn_Close = nullptr;
  Spin_DianJi = nullptr;
  Image_StaffIcon = nullptr;
  mPrivateData.reset();
  panelData.reset();
}
