/*
 * Shows the money vault's level and capacity and lets the player upgrade it, finish a running
 * upgrade with diamonds, or go to the research it lacks. UpdateInfo is the centre: it reads the
 * building record, shows the panel for the current state and attaches that state's button
 * handlers. OnOpen, the RefreshDataUI event and the upgrade and finish handlers all end in it.
 * While isBuilding is set, Update redraws the countdown and closes the page once construction is
 * over. Spending and the building change it pays for run inside one store batch.
 */
#include "ui/UIPage_Treasury.h"

#include "core/AudioManager.h"
#include "core/GameDataManager.h"
#include "core/GameEntry.h"
#include "core/Util.h"
#include "data/DataManager.h"
#include "engine/scene/GameObject.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "ui/ResearchViews.h"
#include "ui/UIManager.h"
#include "world/BuildingBase.h"
#include "world/MapManager.h"

SW_REGISTER_PAGE(UIPage_Treasury);

using namespace research_views;

namespace {
std::string LevelText(int level) { return "Level " + std::to_string(level); }

engine::KeyValueStore* SaveStore() {
  GameDataManager* data = GameEntry::GameData();
  return data ? data->Store() : nullptr;
}
}  // namespace

void UIPage_Treasury::OnInit(engine::ui::PanelDataPtr uiData) {
  UIBase::OnInit(uiData);
  Image_Mask = Bind<engine::ui::Image>("Image_Mask");
  if (auto* content = Bind<engine::GameObject>("Trans_Content")) Trans_Content = &content->transform();
  Btn_Close = Bind<engine::ui::Button>("Btn_Close");
  Text_CurMoneyLimit = Bind<engine::ui::Text>("Text_CurMoneyLimit");
  Image_JinkuIcon = Bind<engine::ui::Image>("Image_JinkuIcon");
  Trans_Upgrade = Bind<engine::GameObject>("Trans_Upgrade");
  Text_UpgradeCurLevel = Bind<engine::ui::Text>("Text_UpgradeCurLevel");
  Text_UpgradeNextLevel = Bind<engine::ui::Text>("Text_UpgradeNextLevel");
  Btn_Upgrade = Bind<engine::ui::Button>("Btn_Upgrade");
  Btn_CantUpgrade = Bind<engine::ui::Button>("Btn_CantUpgrade");
  Text_UpgradeMoneyNum = Bind<engine::ui::Text>("Text_UpgradeMoneyNum");
  Trans_UnLock = Bind<engine::GameObject>("Trans_UnLock");
  Text_UnLockCurLevel = Bind<engine::ui::Text>("Text_UnLockCurLevel");
  Text_UnLockNextLevel = Bind<engine::ui::Text>("Text_UnLockNextLevel");
  Btn_UnLock = Bind<engine::ui::Button>("Btn_UnLock");
  Text_UnlockTips = Bind<engine::ui::Text>("Text_UnlockTips");
  Trans_Uping = Bind<engine::GameObject>("Trans_Uping");
  Text_UpingCurLevel = Bind<engine::ui::Text>("Text_UpingCurLevel");
  Text_UpingNextLevel = Bind<engine::ui::Text>("Text_UpingNextLevel");
  Btn_Finish = Bind<engine::ui::Button>("Btn_Finish");
  Text_FinishDiamondNum = Bind<engine::ui::Text>("Text_FinishDiamondNum");
  Slider_Uping = Bind<engine::ui::Slider>("Slider_Uping");
  Text_UpingRemianTime = Bind<engine::ui::Text>("Text_UpingRemianTime");
  Trans_Max = Bind<engine::GameObject>("Trans_Max");
  Trans_MAxLevel = Bind<engine::GameObject>("Trans_MAxLevel");
  Trans_NextLevel = Bind<engine::GameObject>("Trans_NextLevel");
  Text_NextLevelCapacityNum = Bind<engine::ui::Text>("Text_NextLevelCapacityNum");
  if (Trans_Content) Util::DoMoveUpWithMask(Image_Mask, *Trans_Content, 0.4f);
}

void UIPage_Treasury::OnOpen(engine::ui::PanelDataPtr uiData) {
  UIBase::OnOpen(uiData);
  // Data passed with this call takes precedence; without it the page goes on with the panelData it
  // already holds.
  mPrivateData = TakeData<UIPage_TreasuryData>(uiData ? uiData : panelData);
  panelData = mPrivateData;
  DataManager* data = GameEntry::Data();
  sweetBuildingData = data ? data->GetSweetBuildingData(SweetBuildingID::金库) : nullptr;
  if (AudioManager* audio = GameEntry::Audio()) audio->PlaySound("TX_Sn_showPop");
  // Reset before UpdateInfo, which sets it again if the vault is under construction.
  isBuilding = false;
  UpdateInfo();
}

// Clears the four buttons whose handlers depend on the upgrade state. UpdateInfo runs many times
// while the page is open, and without this a button could keep a handler from an earlier state.
// The close button is not touched.
void UIPage_Treasury::UnbindActions() {
  for (engine::ui::Button* b : {Btn_Upgrade, Btn_CantUpgrade, Btn_Finish, Btn_UnLock})
    if (b) b->onClick.RemoveAllListeners();
}

void UIPage_Treasury::UpdateInfo() {
  DataManager* data = GameEntry::Data();
  SweetBuildingData* vault = sweetBuildingData;
  // Without the building record nothing is redrawn, so the widgets keep their previous content.
  if (!data || !vault) return;
  const int level = vault->Level();
  const bool max = vault->IsMaxLevel();
  SetText(Text_CurMoneyLimit, Util::Num2String(data->CurCapacity()));
  for (engine::ui::Text* t : {Text_UpgradeCurLevel, Text_UnLockCurLevel, Text_UpingCurLevel}) SetText(t, LevelText(level));
  // At the maximum there is no next level, so the next capacity is not asked for.
  if (!max) {
    SetText(Text_UpgradeNextLevel, LevelText(level + 1));
    SetText(Text_NextLevelCapacityNum, Util::Num2String(data->NextCapacity()));
  }
  SetText(Text_UnLockNextLevel, LevelText(level + 1));
  SetText(Text_UpingNextLevel, LevelText(level + 1));
  SetText(Text_UpgradeMoneyNum, Util::Num2String(vault->CurPrice()));
  SetText(Text_FinishDiamondNum, std::to_string(Util::Second2Diamond(std::max(0, vault->RemainingTime()))));
  // Everything is switched off first; the branches below then turn on what belongs to one state.
  // Their order matters: the maximum wins over a running construction, and that wins over the
  // research check.
  for (engine::GameObject* panel : {Trans_Max, Trans_Uping, Trans_UnLock, Trans_Upgrade}) SetActive(panel, false);
  SetActive(Trans_MAxLevel, false);
  SetActive(Trans_NextLevel, true);
  UnbindActions();
  // The namespace is needed because an unqualified Bind inside this class finds the UIBase member
  // first.
  research_views::Bind(Btn_Close, [this] { CloseUI(); });
  if (max) {
    SetActive(Trans_MAxLevel, true);
    SetActive(Trans_Max, true);
    SetActive(Trans_NextLevel, false);
  } else if (vault->InBuilding()) {
    isBuilding = true;
    timer = 0;
    SetActive(Trans_Uping, true);
    const int remaining = std::max(0, vault->RemainingTime());
    SetText(Text_UpingRemianTime, Util::Second2Times(remaining));
    // The bar shows the share of time still left, so it drains: 30 seconds left of 120 gives 0.25.
    // The lower bound of 1 avoids dividing by zero when the build time is 0.
    SetSlider(Slider_Uping, static_cast<float>(remaining) / static_cast<float>(std::max(vault->CurBuildTime(), 1)));
    research_views::Bind(Btn_Finish, [this] { BtnFinish(); });
  } else if (vault->CompleteDependyResearch()) {
    SetActive(Trans_Upgrade, true);
    // Exactly the price is enough. One of the two buttons is visible and has a handler: the paying
    // one, or the one that opens the money shortfall.
    const bool enough = data->Money() >= vault->CurPrice();
    SetActive(Btn_Upgrade ? &Btn_Upgrade->gameObject() : nullptr, enough);
    SetActive(Btn_CantUpgrade ? &Btn_CantUpgrade->gameObject() : nullptr, !enough);
    if (enough) research_views::Bind(Btn_Upgrade, [this] { BtnUpgrade(); });
    else research_views::Bind(Btn_CantUpgrade, [this] { BtnCantUpgrade(); });
  } else {
    std::string tip = Localized("Need research: xx");
    // Puts the research name in place of the first xx. A translation without that marker is shown
    // as it is.
    if (auto at = tip.find("xx"); at != std::string::npos) tip.replace(at, 2, Localized(vault->CurDependyResearchID()));
    SetText(Text_UnlockTips, tip);
    SetActive(Trans_UnLock, true);
    research_views::Bind(Btn_UnLock, [this] { BtnUnLock(); });
  }
}

// Every frame, whatever the time scale: the countdown reads the wall clock.
void UIPage_Treasury::Update() {
  // isBuilding keeps this idle unless UpdateInfo or BtnUpgrade has seen a construction start.
  if (!isBuilding || !sweetBuildingData || sweetBuildingData->IsMaxLevel()) return;
  const int remaining = sweetBuildingData->RemainingTime();
  SetText(Text_UpingRemianTime, Util::Second2Times(std::max(0, remaining)));
  SetSlider(Slider_Uping, static_cast<float>(std::max(0, remaining)) /
                              static_cast<float>(std::max(sweetBuildingData->CurBuildTime(), 1)));
  if (sweetBuildingData->InBuilding()) return;
  // Cleared before closing, so a further frame does not ask for the close again.
  isBuilding = false;
  if (UIManager* ui = GameEntry::UI()) ui->CloseUI(this);
}

void UIPage_Treasury::BtnUpgrade() {
  DataManager* data = GameEntry::Data();
  MapManager* map = GameEntry::Map();
  if (!data || !sweetBuildingData || sweetBuildingData->InBuilding() || sweetBuildingData->IsMaxLevel()) return;
  const int price = sweetBuildingData->CurPrice();
  if (data->Money() < price) return;
  // The building is looked up before any money moves, so a vault absent from the map costs the
  // player nothing.
  BuildingBase* vault = map ? map->GetBuildingBase(static_cast<int>(SweetBuildingID::金库)) : nullptr;
  if (!vault) return;
  isBuilding = true;
  {
    // The money and the construction it paid for are kept together or not at all.
    engine::StoreBatch batch(SaveStore());
    data->UseMoney(price);
    vault->DoBuild();
  }
  // Sent after the inner block has ended the batch, so listeners run outside it.
  if (EventManager* bus = GameEntry::Event()) bus->Send(EventID::RefreshTaskUI);
  UpdateInfo();
}

void UIPage_Treasury::BtnFinish() {
  DataManager* data = GameEntry::Data();
  MapManager* map = GameEntry::Map();
  if (!data || !sweetBuildingData || !sweetBuildingData->InBuilding()) return;  // finished already
  // The cost is worked out from the time left at the moment of the click, not read back from the
  // label, and an overdue timer counts as zero seconds.
  const int cost = Util::Second2Diamond(std::max(0, sweetBuildingData->RemainingTime()));
  if (data->Diamond() >= cost) {
    BuildingBase* vault = map ? map->GetBuildingBase(static_cast<int>(SweetBuildingID::金库)) : nullptr;
    if (!vault) return;
    {
      engine::StoreBatch batch(SaveStore());
      vault->OnBuildByDiamondComplete(cost);
    }
    UpdateInfo();
    return;
  }
  OpenShortfall(TipsType::Diamond, true);
}

void UIPage_Treasury::BtnCantUpgrade() { OpenShortfall(TipsType::Money, true, nullptr, false); }

void UIPage_Treasury::BtnUnLock() {
  if (!Trans_Content || !sweetBuildingData) return;
  // The handlers go before the slide starts, so a second tap during it cannot queue the same
  // navigation twice.
  UnbindActions();
  engine::WeakRef<UIPage_Treasury> self(this);
  Util::DoMoveUpBackWithMask(Image_Mask, *Trans_Content)->OnComplete([self] {
    UIPage_Treasury* page = self.Get();
    UIManager* ui = GameEntry::UI();
    DataManager* data = GameEntry::Data();
    if (!page || !ui || !data || !page->sweetBuildingData) return;
    // Copied before CloseUI, since closing can lead to ClearUIComponents, which nulls
    // sweetBuildingData.
    const std::string needed = page->sweetBuildingData->CurDependyResearchID();
    ui->CloseUI(page);
    ui->OpenUI("UIPage_ResearchCentre", PageLayer::PopUI);
    // The research page opens after the research centre, with the vault's research tree and the
    // missing research already selected.
    auto research = std::make_shared<UIPage_ResearchData>();
    research->ResearchUIData = data->GetSweetResearchUIData(SweetResearchUIID::金库);
    research->SelectResearchSweetData = data->GetResearchSweetData(needed);
    ui->OpenUI("UIPage_Research", PageLayer::PopUI, research);
  });
}

void UIPage_Treasury::CloseUI() {
  if (UIManager* ui = GameEntry::UI()) ui->CloseUI(this);
}

void UIPage_Treasury::DoEvent(EventID eventID, const EventArgs&) {
  if (eventID == EventID::RefreshDataUI) UpdateInfo();
}

void UIPage_Treasury::OnClose() {
  UIBase::OnClose();
  // The handlers capture the raw page pointer, so the state buttons must not keep them after the
  // page closes.
  UnbindActions();
  isBuilding = false;
}

void UIPage_Treasury::ClearUIComponents() {
  UIBase::ClearUIComponents();
  Image_Mask = Image_JinkuIcon = nullptr;
  Trans_Content = nullptr;
  Btn_Close = Btn_Upgrade = Btn_CantUpgrade = Btn_UnLock = Btn_Finish = nullptr;
  Text_CurMoneyLimit = Text_UpgradeCurLevel = Text_UpgradeNextLevel = Text_UpgradeMoneyNum = nullptr;
  Text_UnLockCurLevel = Text_UnLockNextLevel = Text_UnlockTips = nullptr;
  Text_UpingCurLevel = Text_UpingNextLevel = Text_FinishDiamondNum = Text_UpingRemianTime = nullptr;
  Text_NextLevelCapacityNum = nullptr;
  Slider_Uping = nullptr;
  Trans_Upgrade = Trans_UnLock = Trans_Uping = Trans_Max = Trans_MAxLevel = Trans_NextLevel = nullptr;
  // The building record is borrowed, so the pointer is just dropped. OnOpen looks it up again, and
  // until then UpdateInfo and the button handlers return early on null.
  sweetBuildingData = nullptr;
  mPrivateData.reset();
  panelData.reset();
}
