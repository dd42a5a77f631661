/*
 * Shows the countdown of one running job, a building or a piece of research, and lets the player
 * end it at once for diamonds. OnOpen picks the job from the page data, and Refresh turns its
 * remaining time into the bar, the clock and the price. FixedUpdate repeats that twice a second
 * and closes the page once JobOver reports the end. The price stored by the last Refresh is the
 * one FinishConstruction checks and passes on, so the player pays what the label shows.
 */
#include "ui/UIPage_ConstructionBusy.h"

#include <algorithm>

#include "core/AudioManager.h"
#include "core/GameEntry.h"
#include "core/Util.h"
#include "data/DataManager.h"
#include "data/ResearchSweetData.h"
#include "data/SweetBuildingData.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/AuthoredAnimation.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "ui/UIManager.h"
#include "world/BuildingBase.h"
#include "world/MapManager.h"

SW_REGISTER_PAGE(UIPage_ConstructionBusy);

using namespace building_pages;

namespace {
constexpr float kRefreshPeriod = 0.5f;
}

void UIPage_ConstructionBusy::OnInit(engine::ui::PanelDataPtr uiData) {
  UIBase::OnInit(uiData);
  mPrivateData = TakeData<UIPage_ConstructionBusyData>(uiData);
  panelData = mPrivateData;
  Image_Mask = Bind<engine::ui::Image>("Image_Mask");
  Trans_Content = NodeOf(Bind<engine::GameObject>("Trans_Content"));
  Btn_Close = Bind<engine::ui::Button>("Btn_Close");
  Text_ConstructionBusy = Bind<engine::ui::Text>("Text_ConstructionBusy");
  Text_Des = Bind<engine::ui::Text>("Text_Des");
  Slider_RemainBuildingTime = Bind<engine::ui::Slider>("Slider_RemainBuildingTime");
  Text_RemainBuildingTime = Bind<engine::ui::Text>("Text_RemainBuildingTime");
  Btn_Finish = Bind<engine::ui::Button>("Btn_Finish");
  Text_DiamondNumber = Bind<engine::ui::Text>("Text_DiamondNumber");
  if (Trans_Content) UIAnimation = Trans_Content->gameObject().GetComponent<engine::ui::AuthoredAnimation>();
}

void UIPage_ConstructionBusy::OnOpen(engine::ui::PanelDataPtr uiData) {
  UIBase::OnOpen(uiData);
  // Opening without data keeps what OnInit stored; with no data at all, IsResearcher is false and
  // the page shows the builder.
  if (uiData) {
    mPrivateData = TakeData<UIPage_ConstructionBusyData>(uiData);
    panelData = mPrivateData;
  }
  if (AudioManager* audio = GameEntry::Audio()) audio->PlaySound("TX_Sn_showPop");
  if (UIAnimation) UIAnimation->Restart("OpenUI");
  if (Image_Mask) {
    engine::Tweens::Kill(Image_Mask);
    Image_Mask->SetAlpha(0);
    engine::DoFade(*Image_Mask, 0.6f, 0.26f)->SetUpdate(true);
  }
  // A page opened again must clear the flag left by its last closing, or FixedUpdate would return
  // at once and the countdown would stand still.
  closing_ = false;
  timer = 1;
  finish_.Bind(Btn_Finish, [this] { FinishConstruction(); });
  close_.Bind(Btn_Close, [this] {
    if (m_HandleAble) CloseUI();
  });
  if (IsResearcher()) {
    if (Text_ConstructionBusy) Text_ConstructionBusy->text = Text("研究员正在忙！");
    if (Text_Des) Text_Des->text = Text("研究员忙碌描述");
    DataManager* economy = GameEntry::Data();
    researchSweetData = nullptr;
    if (economy && !economy->GetResearchingSweetData().empty()) researchSweetData = economy->GetResearchingSweetData().front();
  } else {
    if (Text_ConstructionBusy) Text_ConstructionBusy->text = Text("建筑工正在忙！");
    if (Text_Des) Text_Des->text = Text("建筑工忙碌描述");
    MapManager* map = GameEntry::Map();
    // Held weakly because the building may be destroyed while the page is open; Get then gives
    // null and JobOver counts the job as finished.
    curBuildBuilding = engine::WeakRef<BuildingBase>(map ? map->GetBuildBuilding() : nullptr);
  }
  Refresh();
}

void UIPage_ConstructionBusy::Refresh() {
  int remaining = 0;
  int total = 0;
  if (IsResearcher()) {
    if (researchSweetData) {
      remaining = researchSweetData->RemainingTime();
      total = researchSweetData->ResearchTime;
    }
  } else if (BuildingBase* b = curBuildBuilding.Get(); b && b->Data) {
    remaining = b->Data->RemainingTime();
    total = b->Data->CurBuildTime();
  }
  // Clamped before use, so an overdue job shows zero time and is priced as zero seconds.
  remaining = std::max(remaining, 0);
  // The bar holds the share still to go and drains toward 0: 30 seconds left of 120 gives 0.25. A
  // total of 0, as when no job was found, gives 0 instead of a division by zero.
  if (Slider_RemainBuildingTime)
    Slider_RemainBuildingTime->SetValue(total > 0 ? static_cast<float>(remaining) / static_cast<float>(total) : 0.0f);
  if (Text_RemainBuildingTime) Text_RemainBuildingTime->text = Util::Second2TimesFull(remaining);
  finishDiamond = Util::Second2Diamond(remaining);
  if (Text_DiamondNumber) Text_DiamondNumber->text = std::to_string(finishDiamond);
}

// A missing job counts as over, so a page opened with nothing running closes itself on its first
// fixed step.
bool UIPage_ConstructionBusy::JobOver() const {
  if (IsResearcher()) return !researchSweetData || !researchSweetData->InResearch();
  BuildingBase* b = curBuildBuilding.Get();
  return !b || !b->Data || !b->Data->InBuilding();
}

void UIPage_ConstructionBusy::FixedUpdate() {
  if (closing_) return;
  timer += engine::Time::fixedDeltaTime();
  if (timer < kRefreshPeriod) return;
  timer = 0;
  Refresh();
  if (!JobOver()) return;
  // Set before the close so that later steps cannot ask the manager to close the page again.
  closing_ = true;
  if (UIManager* ui = GameEntry::UI()) ui->CloseUI(this);
}

void UIPage_ConstructionBusy::FinishConstruction() {
  if (!m_HandleAble || JobOver()) return;  // a second click after the job ended does nothing
  DataManager* economy = GameEntry::Data();
  if (!economy) return;
  if (economy->Diamond() < finishDiamond) {
    ShowShortfall(TipsType::Diamond);
    return;
  }
  // The research branch finishes the study, tells the study screens and then takes the diamonds
  // itself, while the building is handed the price along with the completion call. Neither branch
  // closes the page; the next poll that finds the job over does.
  if (IsResearcher()) {
    ResearchSweetData* research = researchSweetData;
    research->DoStudy();
    if (EventManager* bus = GameEntry::Event()) {
      bus->Send(EventID::RefreshStudyUI);
      bus->Send(EventID::RefreshStudyItemUI, 1, research->ID);
    }
    economy->UseDiamond(finishDiamond);
  } else if (BuildingBase* b = curBuildBuilding.Get()) {
    b->OnBuildByDiamondComplete(finishDiamond);
  }
  if (EventManager* bus = GameEntry::Event()) bus->Send(EventID::RefreshTaskUI);
}

// Clearing m_HandleAble makes further taps on both buttons do nothing, and closing_ stops the
// polling, so a job that ends during the hide animation does not trigger a second close.
void UIPage_ConstructionBusy::CloseUI() {
  m_HandleAble = false;
  closing_ = true;
  // The animation may finish after the page has gone, so the callback holds it weakly and also
  // checks that it is still open.
  engine::WeakRef<UIPage_ConstructionBusy> self(this);
  auto finish = [self] {
    UIPage_ConstructionBusy* page = self.Get();
    UIManager* ui = GameEntry::UI();
    if (page && ui && page->isOpen()) ui->CloseUI(page);
  };
  if (!Trans_Content) {
    finish();
    return;
  }
  Util::DoHideWithMask(Image_Mask, *Trans_Content)->OnComplete(std::move(finish));
}

// The click handlers capture this, so they are released when the page closes.
void UIPage_ConstructionBusy::OnClose() {
  UIBase::OnClose();
  close_.Unbind();
  finish_.Unbind();
}

void UIPage_ConstructionBusy::ClearUIComponents() {
  UIBase::ClearUIComponents();
  Image_Mask = nullptr;
  Trans_Content = nullptr;
  Btn_Close = Btn_Finish = nullptr;
  Text_ConstructionBusy = Text_Des = Text_RemainBuildingTime = Text_DiamondNumber = nullptr;
  Slider_RemainBuildingTime = nullptr;
  UIAnimation = nullptr;
  curBuildBuilding.Reset();
  researchSweetData = nullptr;
  mPrivateData.reset();
  panelData.reset();
}
