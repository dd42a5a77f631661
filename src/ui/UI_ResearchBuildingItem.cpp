/*
 * Fills one state view of a research building and runs its button. Init binds the child widgets,
 * gathers the researches that share the record's StudyID, then fills the fields and picks the
 * click handler that belong to the given state. For a running research or a construction it also
 * raises isResearch or isBuild, which lets FixedUpdate refresh the countdown about once a second.
 * Disabling the view removes the click handler, so Init has to run again before the button
 * answers.
 */
#include "ui/UI_ResearchBuildingItem.h"

#include <nlohmann/json.hpp>

#include "core/GameEntry.h"
#include "core/Util.h"
#include "data/DataManager.h"
#include "data/ResearchActions.h"
#include "engine/res/ComponentRegistry.h"
#include "engine/res/Fields.h"
#include "engine/time/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "ui/ResearchViews.h"
#include "ui/UIManager.h"
#include "ui/UIPageData.h"
#include "world/BuildingBase.h"
#include "world/CameraManager.h"
#include "world/MapManager.h"

using namespace research_views;

// Looks the widgets up by node name on the first call; later calls return at once, so Init may
// call it each time.
void UI_ResearchBuildingItem::BindChildren() {
  if (bound_) return;
  bound_ = true;
  engine::GameObject& root = gameObject();
  Image_BuildingIcon = Find<engine::ui::Image>(root, "Image_BuildingIcon");
  LocalizationText_BuildingName = Find<engine::ui::Text>(root, "LocalizationText_BuildingName");
  Text_ResearchDes = Find<engine::ui::Text>(root, "Text_ResearchDes");
  Btn_Event = Find<engine::ui::Button>(root, "Btn_Event");
  Text_CostNumber = Find<engine::ui::Text>(root, "Text_CostNumber");
  Slider_ResearchingRemainTime = Find<engine::ui::Slider>(root, "Slider_ResearchingRemainTime");
  Text_ResearchingRemainTime = Find<engine::ui::Text>(root, "Text_ResearchingRemainTime");
  Trans_CanResearchTipImg = Find<engine::GameObject>(root, "Trans_CanResearchTipImg");
  Slider_ResearchedProgress = Find<engine::ui::Slider>(root, "Slider_ResearchedProgress");
  Text_ResearchedProgress = Find<engine::ui::Text>(root, "Text_ResearchedProgress");
  Text_CantUpgradeWarnTips = Find<engine::ui::Text>(root, "Text_CantUpgradeWarnTips");
  Slider_UnderConstructionProgress = Find<engine::ui::Slider>(root, "Slider_UnderConstructionProgress");
  Text_BuildRemainTime = Find<engine::ui::Text>(root, "Text_BuildRemainTime");
}

// Looks the building up afresh by the record's ID. The result is null without a data manager or a
// record, so callers test it.
SweetBuildingData* UI_ResearchBuildingItem::BuildingData() const {
  DataManager* data = GameEntry::Data();
  return data && researchUIData ? data->GetSweetBuildingData(researchUIData->ID) : nullptr;
}

// The countdown flags and the running research are reset before the early return, so a null record
// cannot leave an old countdown going. The object is activated before the handler is bound,
// because OnDisable strips handlers.
void UI_ResearchBuildingItem::Init(SweetResearchUIData* record, ResearchBuildingState viewState) {
  BindChildren();
  isResearch = false;
  isBuild = false;
  researchUIData = record;
  state = viewState;
  researchSweetData = nullptr;
  // Hidden for every state; CanResearch alone may show it again below.
  SetActive(Trans_CanResearchTipImg, false);
  gameObject().SetActive(true);
  DataManager* data = GameEntry::Data();
  if (!record || !data) return;
  researchSweetDataList.clear();
  // Iterates by reference because the addresses of the entries are kept; they must stay in place
  // for as long as this view uses them.
  for (auto& research : data->GetAllResearchSweetData())
    if (research.StudyID == record->StudyID) researchSweetDataList.push_back(&research);
  MapManager* map = GameEntry::Map();
  building = map ? map->GetBuildingBase(std::string_view(record->Name)) : nullptr;
  SetSprite(Image_BuildingIcon, AtlasType::IconAtlas, record->IconName);
  SetText(LocalizationText_BuildingName, Localized(record->Name));
  SetText(Text_ResearchDes, Localized(record->Des));
  SweetBuildingData* buildingData = BuildingData();
  switch (state) {
    // The first research found running drives the countdown. If none is running, isResearch stays
    // false and FixedUpdate does nothing.
    case ResearchBuildingState::Researching:
      for (ResearchSweetData* research : researchSweetDataList)
        if (research->InResearch()) {
          researchSweetData = research;
          break;
        }
      isResearch = researchSweetData != nullptr;
      research_views::Bind(Btn_Event, [this] { ResearchingFinishOnClick(); });
      break;
    // Counts the finished researches and looks for one that could start now, with both the money
    // and the prerequisites in place. With 2 of 5 done the text reads "2/5" and the slider stands
    // at 2 in a range of 0 to 5.
    case ResearchBuildingState::CanResearch: {
      int done = 0;
      bool canStartOne = false;
      for (ResearchSweetData* research : researchSweetDataList) {
        if (research->IsReserached()) ++done;
        else if (research->EnoughMoney() && research->BoolEnoughDependy()) canStartOne = true;
      }
      SetActive(Trans_CanResearchTipImg, canStartOne);
      const int total = static_cast<int>(researchSweetDataList.size());
      SetText(Text_ResearchedProgress, std::to_string(done) + "/" + std::to_string(total));
      if (Slider_ResearchedProgress) {
        Slider_ResearchedProgress->SetMinValue(0);
        // A study without researches gets the range 0 to 1, so that the slider's minimum and
        // maximum differ.
        Slider_ResearchedProgress->SetMaxValue(static_cast<float>(std::max(total, 1)));
        Slider_ResearchedProgress->SetValueWithoutNotify(static_cast<float>(done));
      }
      research_views::Bind(Btn_Event, [this] { BtnCanResearchOnClick(); });
      break;
    }
    case ResearchBuildingState::InBuild:
      isBuild = true;
      research_views::Bind(Btn_Event, nullptr);
      break;
    case ResearchBuildingState::CanUpgrade:
      if (buildingData) SetText(Text_CostNumber, Util::Num2String(buildingData->CurPrice()));
      research_views::Bind(Btn_Event, [this] { BtnCanUpgradeOnClick(); });
      break;
    case ResearchBuildingState::CantUpgrade:
      research_views::Bind(Btn_Event, [this] { BtnNoEnoughNoMoney(); });
      if (buildingData) {
        // An ID that does not parse becomes None.
        const int id = static_cast<int>(EnumParse<SweetBuildingID>(buildingData->ID).value_or(SweetBuildingID::None));
        if (id == 1 || id == 3 || id == 5 || id == 7) {
          std::string tip = Localized("建造 xxx，解锁相关研究。");
          const std::string name = Localized(buildingData->DependyBuildingID);
          // Puts the required building's name in place of the first "xxx"; a translation without
          // that marker is shown as it is.
          if (auto at = tip.find("xxx"); at != std::string::npos) tip.replace(at, 3, name);
          SetText(Text_CantUpgradeWarnTips, tip);
        } else {
          SetText(Text_CantUpgradeWarnTips, "");
        }
        SetText(Text_CostNumber, Util::Num2String(buildingData->CurPrice()));
      }
      break;
  }
  // The direct call fills the countdown without waiting a second, and a timer of 1 makes the next
  // fixed step refresh it again.
  timer = 1;
  RefreshCountdown();
}

// Makes the first fixed step after enabling refresh a live countdown, rather than leaving a stale
// time on show for up to a second.
void UI_ResearchBuildingItem::OnEnable() { timer = 1; }

void UI_ResearchBuildingItem::OnDisable() {
  if (Btn_Event) Btn_Event->onClick.RemoveAllListeners();
}

// Adds up fixed steps until a second has passed; with a step of 0.02 that is about 50 steps
// between refreshes.
void UI_ResearchBuildingItem::FixedUpdate() {
  if (!isResearch && !isBuild) return;
  timer += engine::Time::fixedDeltaTime();
  if (timer < 1) return;
  timer = 0;
  RefreshCountdown();
}

// Shows the time left as a share of the whole, so the bar runs down: 30 seconds left of 120 gives
// 0.25. The diamond price is worked out from the same remaining seconds. At zero the flag is
// cleared and the last values stay, since changing to another state's view is the work of
// UI_ResearchBuildings.
void UI_ResearchBuildingItem::RefreshCountdown() {
  if (isResearch && researchSweetData) {
    const int remaining = researchSweetData->RemainingTime();
    if (remaining <= 0) {
      isResearch = false;
      return;
    }
    // At least 1, so that a zero duration does not divide by zero.
    const int total = std::max(researchSweetData->ResearchTime, 1);
    SetSlider(Slider_ResearchingRemainTime, static_cast<float>(remaining) / static_cast<float>(total));
    SetText(Text_ResearchingRemainTime, Util::Second2Times(remaining));
    SetText(Text_CostNumber, std::to_string(Util::Second2Diamond(remaining)));
  } else if (isBuild) {
    SweetBuildingData* buildingData = BuildingData();
    if (!buildingData) return;
    const int remaining = buildingData->RemainingTime();
    if (remaining <= 0) {
      isBuild = false;
      return;
    }
    const int total = std::max(buildingData->CurBuildTime(), 1);
    SetSlider(Slider_UnderConstructionProgress, static_cast<float>(remaining) / static_cast<float>(total));
    SetText(Text_BuildRemainTime, Util::Second2Times(remaining));
    SetText(Text_CostNumber, std::to_string(Util::Second2Diamond(remaining)));
  }
}

void UI_ResearchBuildingItem::ResearchingFinishOnClick() {
  if (!researchSweetData) return;
  if (research_actions::FinishNow(*researchSweetData) == ResearchFinish::NoDiamonds)
    OpenShortfall(TipsType::Diamond, false);
  isResearch = false;
}

// Hands the study's record to the research page through the page data.
void UI_ResearchBuildingItem::BtnCanResearchOnClick() {
  UIManager* ui = GameEntry::UI();
  if (!ui || !researchUIData) return;
  auto data = std::make_shared<UIPage_ResearchData>();
  data->ResearchUIData = researchUIData;
  ui->OpenUI("UIPage_Research", PageLayer::PopUI, data);
}

// Checks the money again, because it may have changed since Init chose this state. The research
// centre is closed before the camera moves, and the build page opens from the move's callback.
void UI_ResearchBuildingItem::BtnCanUpgradeOnClick() {
  DataManager* data = GameEntry::Data();
  SweetBuildingData* buildingData = BuildingData();
  if (!data || !buildingData || data->Money() < buildingData->CurPrice()) return;
  if (UIManager* ui = GameEntry::UI()) ui->CloseUI("UIPage_ResearchCentre");
  CameraManager* camera = GameEntry::Camera();
  BuildingBase* target = building.Get();
  if (!camera || !target) return;
  // The building could be gone by the time the callback runs; the page then receives a null
  // building.
  engine::WeakRef<BuildingBase> ref(target);
  camera->Move2Building(target, CameraMoveType::Unlock, [ref] {
    UIManager* ui = GameEntry::UI();
    if (!ui) return;
    auto page = std::make_shared<UIPage_BuildData>();
    page->BuildingBase = ref.Get();
    ui->OpenUI("UIPage_Build", PageLayer::PopUI, page);
  }, glm::vec3(0));
}

// The callback given to the shortfall page sends RefreshStudyBuildsUI, on which
// UI_ResearchBuildings works out the state anew and may swap this view for another.
void UI_ResearchBuildingItem::BtnNoEnoughNoMoney() {
  OpenShortfall(TipsType::Money, false, [] {
    if (EventManager* bus = GameEntry::Event()) bus->Send(EventID::RefreshStudyBuildsUI);
  });
}

namespace {

// The template gives the state as a number in the order of ResearchBuildingState, so 3 is
// CanUpgrade. Without the field the item keeps its default, CanResearch.
engine::Component* MakeItem(engine::GameObject& go, const nlohmann::json& f, engine::FieldContext& ctx) {
  auto* item = go.AddComponent<UI_ResearchBuildingItem>();
  int state = 1;
  if (engine::ReadField(f, "state", state, ctx)) {
    if (state < 0 || state > 4) ctx.Error("field \"state\": expected 0 to 4");
    item->state = static_cast<ResearchBuildingState>(state);
  }
  return item;
}

}  // namespace

SW_REGISTER_COMPONENT(UI_ResearchBuildingItem, MakeItem);
