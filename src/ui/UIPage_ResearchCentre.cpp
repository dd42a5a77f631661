/*
 * Lists the research buildings in two areas, unlocked and locked, over an endlessly scrolling
 * pattern. OnInit collects a fixed set of entry views and starts the scroll; each opening sorts
 * the data records into two lists, then hands the entries out to them and parks the spare ones in
 * a pool. The areas' layout is rebuilt after that and again when an entry reports a change.
 * Closing plays a hide animation first and lets the UI manager close the page when it ends.
 */
#include "ui/UIPage_ResearchCentre.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "core/AudioManager.h"
#include "core/GameEntry.h"
#include "core/Util.h"
#include "data/DataManager.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "ui/ResearchViews.h"
#include "ui/UIManager.h"
#include "ui/UI_ResearchBuildings.h"

SW_REGISTER_PAGE(UIPage_ResearchCentre);

namespace {
// Unlocked from the start (the loading area, the station) or together with their
// second-level factory (the four first-level factories): never listed as locked.
constexpr std::array<std::string_view, 6> kNeverLocked = {"飞艇装货区", "甜品中转站", "鸡蛋农场",
                                                          "冰块工厂",   "糖浆工厂",   "可可果工厂"};
constexpr float kRollPeriod = 140.0f;  // the pattern repeats every 140 canvas pixels
}  // namespace

void UIPage_ResearchCentre::OnInit(engine::ui::PanelDataPtr uiData) {
  UIBase::OnInit(uiData);
  Image_researchRollBg = Bind<engine::ui::Image>("Image_researchRollBg");
  Btn_Close = Bind<engine::ui::Button>("Btn_Close");
  Trans_UnlockedArea = Bind<engine::GameObject>("Trans_UnlockedArea");
  Trans_LockArea = Bind<engine::GameObject>("Trans_LockArea");
  Research = Bind<engine::GameObject>("Research");
  pool_ = Find<engine::GameObject>("EntryPool");
  rollPattern_ = Find<engine::GameObject>("Image_RollPattern");
  rollOffset = 0;
  engine::WeakRef<UIPage_ResearchCentre> self(this);
  // Runs rollOffset from 0 to 1 in 30 s and starts over without end. Halfway, at 0.5, the pattern
  // is shifted by 70 pixels on both axes; at 1 it is shifted by 140, one full period, so the jump
  // back to 0 does not show.
  roll_ = engine::Tweens::To<float>([self] { return self ? self->rollOffset : 0.0f; },
                                    [self](float v) {
                                      if (auto* page = self.Get()) {
                                        page->rollOffset = v;
                                        page->ApplyRoll();
                                      }
                                    },
                                    1.0f, 30.0f)
              ->SetEase(engine::Ease::Linear)
              ->SetLoops(-1)
              ->SetTarget(this);
  // Entries are never created later: these are all that DistributionItemToArea has to give out,
  // and each is initialised once here.
  allBuildings = GetComponentsInChildren<UI_ResearchBuildings>(true);
  for (UI_ResearchBuildings* entry : allBuildings) entry->Init();
}

void UIPage_ResearchCentre::ApplyRoll() {
  if (!rollPattern_) return;
  if (auto* rt = rollPattern_->GetComponent<engine::ui::RectTransform>())
    rt->SetAnchoredPosition({rollOffset * kRollPeriod, rollOffset * kRollPeriod});
}

void UIPage_ResearchCentre::OnOpen(engine::ui::PanelDataPtr uiData) {
  UIBase::OnOpen(uiData);
  if (EventManager* bus = GameEntry::Event()) bus->Send(EventID::HideUIMainAd, true);
  if (AudioManager* audio = GameEntry::Audio()) audio->PlaySound("TX_Sn_showPop");
  if (auto* group = GetComponent<engine::ui::CanvasGroup>()) {
    // Ends a fade still running from before, which would otherwise fight with the new one over the
    // same alpha.
    engine::Tweens::Kill(group);
    group->SetAlpha(0.2f);
    engine::DoFade(*group, 1.0f, 0.25f)->SetUpdate(true);
  }
  if (Research)
    if (auto* title = Research->GetComponent<engine::ui::CanvasGroup>()) {
      engine::Tweens::Kill(title);
      // CloseUI fades this title to 0, so a reopened page has to bring it back.
      title->SetAlpha(1);
    }
  transform().SetLocalScale(glm::vec3(1));
  // The lists must be filled before the entries are handed out from them.
  UpdateAllResearchBuildingList();
  DistributionItemToArea();
  research_views::Bind(Btn_Close, [this] { CloseUI(); });
}

void UIPage_ResearchCentre::UpdateAllResearchBuildingList() {
  UnLockResearchUIDataList.clear();
  LockResearchUIDataList.clear();
  DataManager* data = GameEntry::Data();
  if (!data) return;
  for (SweetResearchUIData& record : data->GetAllSweetResearchUIData()) {
    // A record whose building is not found is treated like a locked one.
    SweetBuildingData* building = data->GetSweetBuildingData(record.ID);
    if (building && building->IsUnlock()) {
      UnLockResearchUIDataList.push_back(&record);
      continue;
    }
    // Tested only after the unlock check, so these six still appear among the unlocked once they
    // are. While locked, 糖浆工厂 for example is in neither list.
    if (std::find(kNeverLocked.begin(), kNeverLocked.end(), record.ID) != kNeverLocked.end()) continue;
    LockResearchUIDataList.push_back(&record);
  }
}

void UIPage_ResearchCentre::DistributionItemToArea() {
  research_views::SetActive(Trans_UnlockedArea, !UnLockResearchUIDataList.empty());
  research_views::SetActive(Trans_LockArea, !LockResearchUIDataList.empty());
  // Shared by both loops below, so no entry is used twice. With 10 entries, 3 unlocked and 4
  // locked records, entries 0 to 2 go to the unlocked area, 3 to 6 to the locked one and 7 to 9 to
  // the pool.
  std::size_t next = 0;
  auto place = [&](SweetResearchUIData* record, engine::GameObject* area) {
    // Records beyond the number of entries are not shown.
    if (next >= allBuildings.size() || !area) return;
    UI_ResearchBuildings* entry = allBuildings[next++];
    entry->transform().SetParent(&area->transform(), false);
    entry->UpdateItemInfo(record);
  };
  for (SweetResearchUIData* record : UnLockResearchUIDataList) place(record, Trans_UnlockedArea);
  for (SweetResearchUIData* record : LockResearchUIDataList) place(record, Trans_LockArea);
  // Entries left over wait in the pool, out of both lists.
  for (; next < allBuildings.size(); ++next) {
    UI_ResearchBuildings* entry = allBuildings[next];
    // Cleared so that a pooled entry no longer refers to the building it showed before.
    entry->researchUIData = nullptr;
    if (pool_) entry->transform().SetParent(&pool_->transform(), false);
  }
  RebuildAreas();
}

void UIPage_ResearchCentre::RebuildAreas() {
  // From the inside out: the parent, rebuilt last, can then lay itself out around the areas' new
  // sizes.
  for (engine::GameObject* area : {Trans_UnlockedArea, Trans_LockArea})
    if (area)
      if (auto* rt = area->GetComponent<engine::ui::RectTransform>())
        engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*rt);
  if (Trans_UnlockedArea)
    if (engine::Transform* content = Trans_UnlockedArea->transform().parent())
      if (auto* rt = content->gameObject().GetComponent<engine::ui::RectTransform>())
        engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*rt);
}

void UIPage_ResearchCentre::DoEvent(EventID eventID, const EventArgs&) {
  // Only the layout is redone; the records are not sorted into the lists again until the page is
  // next opened.
  if (eventID == EventID::RefreshStudyBuildItemUI) RebuildAreas();
}

void UIPage_ResearchCentre::CloseUI() {
  // Lets the closing start once; further calls during the hide animation return here.
  if (!m_HandleAble) return;
  m_HandleAble = false;
  research_views::Bind(Btn_Close, nullptr);
  if (Research)
    if (auto* title = Research->GetComponent<engine::ui::CanvasGroup>())
      engine::DoFade(*title, 0.0f, 0.25f)->SetUpdate(true);
  engine::WeakRef<UIPage_ResearchCentre> self(this);
  // The page is closed only when the animation completes. The weak reference covers a page that
  // has gone by then.
  Util::DoHide(transform(), false)->OnComplete([self] {
    if (UIPage_ResearchCentre* page = self.Get())
      if (UIManager* ui = GameEntry::UI()) ui->CloseUI(page);
  });
}

void UIPage_ResearchCentre::OnClose() {
  UIBase::OnClose();
  // Pairs with the true sent in OnOpen. Sending it here rather than in CloseUI also covers a page
  // closed by other means.
  if (EventManager* bus = GameEntry::Event()) bus->Send(EventID::HideUIMainAd, false);
  // The scroll loops forever and would not end by itself.
  roll_.Kill();
  engine::Tweens::Kill(this);
  // These fades belong to the canvas groups, so killing the page's own tweens does not reach them.
  if (auto* group = GetComponent<engine::ui::CanvasGroup>()) engine::Tweens::Kill(group);
  if (Research)
    if (auto* title = Research->GetComponent<engine::ui::CanvasGroup>()) engine::Tweens::Kill(title);
}

void UIPage_ResearchCentre::ClearUIComponents() {
  UIBase::ClearUIComponents();
  Image_researchRollBg = nullptr;
  Btn_Close = nullptr;
  Trans_UnlockedArea = Trans_LockArea = Research = nullptr;
  pool_ = rollPattern_ = nullptr;
  allBuildings.clear();
  UnLockResearchUIDataList.clear();
  LockResearchUIDataList.clear();
}
