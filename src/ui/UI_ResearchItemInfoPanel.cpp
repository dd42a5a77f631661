/*
 * Shows the details of one research and offers the action its state allows. Init fills what
 * depends on the record alone, and UpdateResearchPanelUI chooses one of five sub-panels and binds
 * its button. The handlers start or finish the research, lead to a missing prerequisite, or open a
 * page where money, diamonds or vault space can be dealt with. After a change the panel is redrawn
 * through UpdateResearchPanelUI, which drops the old handlers first, so a button does not collect
 * several.
 */
#include "ui/UI_ResearchItemInfoPanel.h"

#include "core/GameEntry.h"
#include "core/Util.h"
#include "data/DataManager.h"
#include "data/ResearchActions.h"
#include "engine/res/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "ui/ResearchViews.h"
#include "ui/UIManager.h"
#include "ui/UIPageData.h"
#include "world/BuildingBase.h"
#include "world/CameraManager.h"
#include "world/MapManager.h"

using namespace research_views;

// Called from both Init and UpdateResearchPanelUI, so the panel may be refreshed before it was
// given a research; the lookups run just once.
void UI_ResearchItemInfoPanel::BindChildren() {
  if (bound_) return;
  bound_ = true;
  engine::GameObject& root = gameObject();
  Text_ResearchItemName = Find<engine::ui::Text>(root, "Text_ResearchItemName");
  Text_ReserachDes = Find<engine::ui::Text>(root, "Text_ReserachDes");
  Image_ReserachItemIcon = Find<engine::ui::Image>(root, "Image_ReserachItemIcon");
  Slider_ResearchingTime = Find<engine::ui::Slider>(root, "Slider_ResearchingTime");
  Text_ResearchingTime = Find<engine::ui::Text>(root, "Text_ResearchingTime");
  Text_ConstDiamondNum = Find<engine::ui::Text>(root, "Text_ConstDiamondNum");
  Text_UpgradeCostMoneyNum = Find<engine::ui::Text>(root, "Text_UpgradeCostMoneyNum");
  Text_DependyTips = Find<engine::ui::Text>(root, "Text_DependyTips");
  Text_NoEnoughMoneyNumbers = Find<engine::ui::Text>(root, "Text_NoEnoughMoneyNumbers");
  Trans_Reseraching = Find<engine::GameObject>(root, "Trans_Reseraching");
  Trans_Reserached = Find<engine::GameObject>(root, "Trans_Reserached");
  Trans_CanReserach = Find<engine::GameObject>(root, "Trans_CanReserach");
  Trans_CantReserach = Find<engine::GameObject>(root, "Trans_CantReserach");
  Trans_NoEnoughMoney = Find<engine::GameObject>(root, "Trans_NoEnoughMoney");
  Btn_UpgradeResearchItem = Find<engine::ui::Button>(root, "Btn_UpgradeResearchItem");
  Btn_FinishResearchingItem = Find<engine::ui::Button>(root, "Btn_FinishResearchingItem");
  Btn_CantReserach = Find<engine::ui::Button>(root, "Btn_CantReserach");
  Btn_NoEnoughMoney = Find<engine::ui::Button>(root, "Btn_NoEnoughMoney");
}

// A null research leaves the panel as it was.
void UI_ResearchItemInfoPanel::Init(ResearchSweetData* research) {
  BindChildren();
  if (!research) return;
  // Shown already: only its state may have changed (and its listeners went when it was hidden).
  if (research == researchSweetData) return UpdateResearchPanelUI();
  researchSweetData = research;
  SetSprite(Image_ReserachItemIcon, AtlasType::IconAtlas, research->IconName);
  SetText(Text_ResearchItemName, Localized(research->ID));
  SetText(Text_ReserachDes, Localized(research->Des));
  // The price goes to both the affordable and the too-expensive sub-panel, because which one is
  // shown is decided afterwards and may change while the panel is open.
  SetText(Text_UpgradeCostMoneyNum, Util::Num2String(research->Price));
  SetText(Text_NoEnoughMoneyNumbers, Util::Num2String(research->Price));
  UpdateResearchPanelUI();
}

// Starts from a blank panel and then tests in order: done, running, prerequisite missing, enough
// money, too little money. The order matters: a missing prerequisite is reported before a lack of
// money, so the player is not sent for money that would not unlock the research.
void UI_ResearchItemInfoPanel::UpdateResearchPanelUI() {
  BindChildren();
  isResearching = false;
  RemoveListeners();
  for (engine::GameObject* panel :
       {Trans_Reseraching, Trans_Reserached, Trans_CanReserach, Trans_CantReserach, Trans_NoEnoughMoney})
    SetActive(panel, false);
  if (!researchSweetData) return;
  ResearchSweetData& r = *researchSweetData;
  engine::GameObject* bar = Slider_ResearchingTime ? &Slider_ResearchingTime->gameObject() : nullptr;
  if (r.IsReserached()) {
    SetActive(bar, false);
    SetActive(Trans_Reserached, true);
  } else if (r.InResearch()) {
    isResearching = true;
    // The countdown is drawn here at once, and a timer of 1 has the next fixed step check it
    // again.
    timer = 1;
    SetActive(bar, true);
    ShowCountdown(std::max(0, r.RemainingTime()));
    research_views::Bind(Btn_FinishResearchingItem, [this] { BtnFinishResearchingOnClick(); });
    SetActive(Trans_Reseraching, true);
  } else if (const Dependy* missing = r.NoEnoughDependy()) {
    // The warning names the prerequisite that is missing, research or building.
    const bool research = missing->Type == 1;
    std::string tip = Localized(research ? "需要完成研究:xx" : "需要完成建筑:xx");
    std::string name = Localized(missing->ID);
    // Type 3 asks for a level as well, so a target of 5 adds " Lv.5" to the name.
    if (missing->Type == 3) name += " Lv." + std::to_string(missing->Target);
    // Only the first "xx" is replaced; a translation without it is shown without the name.
    if (auto at = tip.find("xx"); at != std::string::npos) tip.replace(at, 2, name);
    SetText(Text_DependyTips, tip);
    SetActive(bar, true);
    // Nothing has started yet, so the bar is full and the text gives the whole duration.
    SetSlider(Slider_ResearchingTime, 1);
    SetText(Text_ResearchingTime, Util::Second2Times(r.ResearchTime));
    research_views::Bind(Btn_CantReserach, [this] { BtnCantResearch(); });
    SetActive(Trans_CantReserach, true);
  } else {
    SetActive(bar, true);
    SetSlider(Slider_ResearchingTime, 1);
    SetText(Text_ResearchingTime, Util::Second2Times(r.ResearchTime));
    if (r.EnoughMoney()) {
      research_views::Bind(Btn_UpgradeResearchItem, [this] { BtnResearchitemOnClick(); });
      SetActive(Trans_CanReserach, true);
    } else {
      research_views::Bind(Btn_NoEnoughMoney, [this] { BtnNoEnoughMoneyOnClick(); });
      SetActive(Trans_NoEnoughMoney, true);
    }
  }
}

// Draws the bar, the price and the time from one value, so the three agree. With 90 seconds left
// of 360 the bar stands at 0.25.
void UI_ResearchItemInfoPanel::ShowCountdown(int remaining) {
  if (!researchSweetData) return;
  // Keeps a research with zero duration from dividing by zero.
  const int total = std::max(researchSweetData->ResearchTime, 1);
  SetSlider(Slider_ResearchingTime, static_cast<float>(remaining) / static_cast<float>(total));
  SetText(Text_ConstDiamondNum, std::to_string(Util::Second2Diamond(remaining)));
  SetText(Text_ResearchingTime, Util::Second2Times(remaining));
}

// Redraws the countdown about once a second while isResearching is set. At zero it draws the empty
// bar and schedules a full redraw 0.1 seconds later.
void UI_ResearchItemInfoPanel::FixedUpdate() {
  if (!isResearching || !researchSweetData) return;
  timer += engine::Time::fixedDeltaTime();
  if (timer < 1) return;
  timer = 0;
  const int remaining = researchSweetData->RemainingTime();
  ShowCountdown(std::max(0, remaining));
  if (remaining > 0) return;
  // Cleared before the delayed call, so further fixed steps do not schedule more of them. If the
  // research still counts as running at the redraw, UpdateResearchPanelUI sets the flag again.
  isResearching = false;
  engine::WeakRef<UI_ResearchItemInfoPanel> self(this);
  engine::Tweens::DelayedCall(0.1f, [self] {
    if (UI_ResearchItemInfoPanel* panel = self.Get()) panel->UpdateResearchPanelUI();
  })->SetTarget(this);
}

// Leaves the decision to research_actions::Start and only turns its result into what the player
// sees.
void UI_ResearchItemInfoPanel::BtnResearchitemOnClick() {
  if (!researchSweetData) return;
  DataManager* data = GameEntry::Data();
  UIManager* ui = GameEntry::UI();
  if (!data || !ui) return;
  switch (research_actions::Start(*researchSweetData)) {
    case ResearchStart::Busy: {
      // The list is tested before front(), which must not be called on an empty one.
      if (!data->GetResearchingSweetData().empty()) {
        const ResearchSweetData* running = data->GetResearchingSweetData().front();
        engine::Log::Info("研究员正在忙：" + running->ID + " 剩余 " + Util::Second2Times(std::max(0, running->RemainingTime())));
      }
      auto busy = std::make_shared<UIPage_ConstructionBusyData>();
      busy->busyType = 2;
      ui->OpenUI("UIPage_ConstructionBusy", PageLayer::PopUI, busy);
      return;
    }
    case ResearchStart::Started:
      // The research is now running, so the redraw swaps the start button for the countdown and
      // the finish button.
      UpdateResearchPanelUI();
      return;
    case ResearchStart::OverVault:
      GoToVault();
      return;
    // Both results leave the panel as it is, without a message.
    case ResearchStart::NoMoney:
    case ResearchStart::Locked:
      return;
  }
}

// Closes the pop-ups, moves the camera to the vault and opens its page from the move's callback.
// Everything needed is checked before the pop-ups close, so a missing vault does not leave the
// player without a page.
void UI_ResearchItemInfoPanel::GoToVault() {
  UIManager* ui = GameEntry::UI();
  CameraManager* camera = GameEntry::Camera();
  MapManager* map = GameEntry::Map();
  BuildingBase* vault = map ? map->GetBuildingBase(static_cast<int>(SweetBuildingID::金库)) : nullptr;
  if (!ui || !camera || !vault) return;
  ui->CloseAllPopUI();
  // Held weakly across the camera move; if the vault is gone by then, the page receives null.
  engine::WeakRef<BuildingBase> ref(vault);
  camera->Move2Building(vault, CameraMoveType::Unlock, [ref] {
    UIManager* pages = GameEntry::UI();
    if (!pages) return;
    auto page = std::make_shared<UIPage_TreasuryData>();
    page->BuildingBase = ref.Get();
    pages->OpenUI("UIPage_Treasury", PageLayer::PopUI, page);
  }, glm::vec3(0));
}

void UI_ResearchItemInfoPanel::BtnNoEnoughMoneyOnClick() {
  // More money than the vault holds cannot be saved up: the way on is raising the vault.
  DataManager* data = GameEntry::Data();
  // With a price of 5000 and a capacity of 3000 the player is led to the vault. A price equal to
  // the capacity can still be saved up and goes on to the shortfall page.
  if (researchSweetData && data && researchSweetData->Price > data->CurCapacity()) return GoToVault();
  // The panel may be destroyed while the shortfall page is open, so the callback checks that it
  // still exists before redrawing.
  engine::WeakRef<UI_ResearchItemInfoPanel> self(this);
  OpenShortfall(TipsType::Money, true, [self] {
    if (UI_ResearchItemInfoPanel* panel = self.Get()) panel->UpdateResearchPanelUI();
  }, false);
}

// Pays to end the running research at once and acts on the result.
void UI_ResearchItemInfoPanel::BtnFinishResearchingOnClick() {
  if (!researchSweetData) return;
  switch (research_actions::FinishNow(*researchSweetData)) {
    case ResearchFinish::Finished:
      if (EventManager* bus = GameEntry::Event()) {
        bus->Send(EventID::RefreshStudyUI);
        // Kind 1 with the ID makes the matching UI_ResearchItem redraw itself and play its burst;
        // nodes with other IDs ignore it.
        bus->Send(EventID::RefreshStudyItemUI, 1, researchSweetData->ID);
      }
      UpdateResearchPanelUI();
      return;
    case ResearchFinish::NoDiamonds:
      OpenShortfall(TipsType::Diamond, true);
      return;
    // The research may have ended by itself before the click, in which case nothing is opened
    // here.
    case ResearchFinish::NotRunning:
      return;
  }
}

// Asks for the missing prerequisite again instead of keeping the one shown, as it may have been
// met since the last redraw; the click then does nothing.
void UI_ResearchItemInfoPanel::BtnCantResearch() {
  if (!researchSweetData) return;
  const Dependy* missing = researchSweetData->NoEnoughDependy();
  if (!missing) return;
  if (missing->Type == 1) {
    DataManager* data = GameEntry::Data();
    ResearchSweetData* prerequisite = data ? data->GetResearchSweetData(missing->ID) : nullptr;
    if (!prerequisite) return;
    // Kind 2 selects the prerequisite's node in the tree, and the Init below turns this panel to
    // the same research. Repeated clicks can thus walk back along a chain of locked researches.
    if (EventManager* bus = GameEntry::Event()) bus->Send(EventID::RefreshStudyItemUI, 2, prerequisite->ID);
    Init(prerequisite);
    return;
  }
  // A building (or its level) is missing: fly to it and open its page.
  UIManager* ui = GameEntry::UI();
  CameraManager* camera = GameEntry::Camera();
  MapManager* map = GameEntry::Map();
  BuildingBase* building = map ? map->GetBuildingBase(std::string_view(missing->ID)) : nullptr;
  // Checked before the pop-ups close, so a building that cannot be found leaves the panel open.
  if (!ui || !camera || !building || !building->Data) return;
  ui->CloseAllPopUI();
  // Read before the camera moves and copied into the callback, which therefore does not need the
  // building to choose the page.
  const bool locked = !building->Data->IsUnlock();
  engine::WeakRef<BuildingBase> ref(building);
  camera->Move2Building(building, CameraMoveType::Unlock, [ref, locked] {
    UIManager* pages = GameEntry::UI();
    if (!pages) return;
    // A building not yet unlocked gets the build page. One that is unlocked but still short of the
    // demand, such as a level, gets the upgrade page.
    if (locked) {
      auto page = std::make_shared<UIPage_BuildData>();
      page->BuildingBase = ref.Get();
      pages->OpenUI("UIPage_Build", PageLayer::PopUI, page);
    } else {
      auto page = std::make_shared<UIPage_UpgradeAndStaffData>();
      page->BuildingBase = ref.Get();
      pages->OpenUI("UIPage_UpgradeAndStaff", PageLayer::PopUI, page);
    }
  }, glm::vec3(0));
}

// Covers the four action buttons, whichever of them was bound, and skips those not found in the
// template.
void UI_ResearchItemInfoPanel::RemoveListeners() {
  for (engine::ui::Button* b : {Btn_UpgradeResearchItem, Btn_FinishResearchingItem, Btn_CantReserach, Btn_NoEnoughMoney})
    if (b) b->onClick.RemoveAllListeners();
}

// A panel shown again needs Init or UpdateResearchPanelUI to get its handlers back; Init does so
// for the same research too.
void UI_ResearchItemInfoPanel::OnDisable() { RemoveListeners(); }

namespace {
engine::Component* MakePanel(engine::GameObject& go, const nlohmann::json&, engine::FieldContext&) {
  return go.AddComponent<UI_ResearchItemInfoPanel>();
}
}  // namespace

SW_REGISTER_COMPONENT(UI_ResearchItemInfoPanel, MakePanel);
