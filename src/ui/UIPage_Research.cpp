/*
 * Shows the researches of one building as a tree of selectable items beside a detail panel. OnOpen
 * picks one of two prebuilt trees, gathers the building's records by StudyID and hands over to
 * UpdateResearchItemData, which matches records to items by Index, draws the connecting lines and,
 * on opening, selects an item. Selecting passes the record to the info panel through a callback,
 * and study events repeat the refresh without touching the selection. ChooseTree must run before
 * any refresh, since everything after it works on curResearchTree.
 */
#include "ui/UIPage_Research.h"

#include "core/AudioManager.h"
#include "core/GameEntry.h"
#include "data/DataManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "ui/ResearchTreeLines.h"
#include "ui/ResearchViews.h"
#include "ui/UIManager.h"
#include "ui/UI_ResearchItem.h"
#include "ui/UI_ResearchItemInfoPanel.h"

SW_REGISTER_PAGE(UIPage_Research);

namespace {
std::vector<UI_ResearchItem*> ItemsBelow(engine::GameObject* tree) {
  // The true includes inactive children, which matters because OnInit switches both trees off just
  // before collecting their items.
  return tree ? tree->GetComponentsInChildren<UI_ResearchItem>(true) : std::vector<UI_ResearchItem*>{};
}
}  // namespace

void UIPage_Research::OnInit(engine::ui::PanelDataPtr uiData) {
  UIBase::OnInit(uiData);
  transform_十字形 = Bind<engine::GameObject>("transform_十字形");
  transform_垂直形 = Bind<engine::GameObject>("transform_垂直形");
  research_views::SetActive(transform_十字形, false);
  research_views::SetActive(transform_垂直形, false);
  UI_ResearchItemList_十字形 = ItemsBelow(transform_十字形);
  UI_ResearchItemList_垂直形 = ItemsBelow(transform_垂直形);
  infoPanel = Bind<UI_ResearchItemInfoPanel>("UI_ResearchItemInfoPanel");
  ResearchPanel = Bind<engine::ui::ToggleGroup>("ResearchPanel");
  Btn_Close = Bind<engine::ui::Button>("Btn_Close");
  Text_Title = Find<engine::ui::Text>("Text_Title");
}

// The vault's tree is the column; the page is reused while open, so this runs on every open.
void UIPage_Research::ChooseTree() {
  // The vault is recognised by its record's name, so renaming it in the data would give it the
  // cross. Without building data the cross is used as well.
  const bool vault = mPrivateData && mPrivateData->ResearchUIData && mPrivateData->ResearchUIData->Name == "金库";
  research_views::SetActive(transform_十字形, !vault);
  research_views::SetActive(transform_垂直形, vault);
  std::vector<UI_ResearchItem*>* tree = vault ? &UI_ResearchItemList_垂直形 : &UI_ResearchItemList_十字形;
  std::vector<UI_ResearchItem*>* other = vault ? &UI_ResearchItemList_十字形 : &UI_ResearchItemList_垂直形;
  // The hidden tree's toggles leave the group, so that a toggle left on there cannot take part in
  // the visible tree's single selection.
  for (UI_ResearchItem* item : *other)
    if (auto* toggle = item->GetComponent<engine::ui::Toggle>()) toggle->SetGroup(nullptr);
  for (UI_ResearchItem* item : *tree)
    if (auto* toggle = item->GetComponent<engine::ui::Toggle>()) toggle->SetGroup(ResearchPanel);
  // Points at the member vector itself, which CurTreeRoot relies on when it compares addresses.
  curResearchTree = tree;
}

void UIPage_Research::OnOpen(engine::ui::PanelDataPtr uiData) {
  UIBase::OnOpen(uiData);
  // An open without data falls back to the data the page was last given.
  mPrivateData = TakeData<UIPage_ResearchData>(uiData ? uiData : panelData);
  panelData = mPrivateData;
  ChooseTree();
  researchSweetDatas.clear();
  if (DataManager* data = GameEntry::Data(); data && mPrivateData->ResearchUIData)
    for (auto& research : data->GetAllResearchSweetData())
      if (research.StudyID == mPrivateData->ResearchUIData->StudyID) researchSweetDatas.push_back(&research);
  if (mPrivateData->ResearchUIData) research_views::SetText(Text_Title, research_views::Localized(mPrivateData->ResearchUIData->Name));
  if (AudioManager* audio = GameEntry::Audio()) audio->PlaySound("TX_Sn_showPop");
  engine::WeakRef<UIPage_Research> self(this);
  research_views::Bind(Btn_Close, [self] {
    if (UIPage_Research* page = self.Get())
      if (UIManager* ui = GameEntry::UI()) ui->CloseUI(page);
  });
  UpdateResearchItemData(true);
}

void UIPage_Research::UpdateResearchItemData(bool init) {
  if (!curResearchTree) return;
  std::vector<UI_ResearchItem*>& tree = *curResearchTree;
  engine::WeakRef<UIPage_Research> self(this);
  auto show = [self](ResearchSweetData* research) {
    if (UIPage_Research* page = self.Get())
      if (page->infoPanel) page->infoPanel->Init(research);
  };
  for (std::size_t i = 0; i < tree.size(); ++i) {
    ResearchSweetData* record = nullptr;
    // An item's position in the tree is its key. With records at Index 0, 1 and 3 in a tree of
    // five, items 2 and 4 are hidden. Should two records share an Index, the later one is shown.
    for (ResearchSweetData* r : researchSweetDatas)
      if (r->Index == static_cast<int>(i)) record = r;
    if (record) tree[i]->Init(record, show);
    else tree[i]->gameObject().SetActive(false);
  }
  DrawLines();
  // Refreshes caused by events stop here, so the player's current selection is kept.
  if (!init) return;
  if (ResearchSweetData* pick = mPrivateData ? mPrivateData->SelectResearchSweetData : nullptr) {
    // A requested research that no visible item shows selects nothing; the first item is the
    // default only when no research was requested.
    if (UI_ResearchItem* item = ItemOf(pick)) item->InitToggleSelectItem();
  } else if (!tree.empty() && tree[0]->curResearchData && tree[0]->gameObject().activeSelf()) {
    tree[0]->InitToggleSelectItem();
  }
}

UI_ResearchItem* UIPage_Research::ItemOf(const ResearchSweetData* research) const {
  if (!curResearchTree || !research) return nullptr;
  for (UI_ResearchItem* item : *curResearchTree)
    if (item->curResearchData == research && item->gameObject().activeSelf()) return item;
  return nullptr;
}

engine::GameObject* UIPage_Research::CurTreeRoot() const {
  return curResearchTree == &UI_ResearchItemList_垂直形 ? transform_垂直形 : transform_十字形;
}

void UIPage_Research::DrawLines() {
  engine::GameObject* root = CurTreeRoot();
  if (!root || !curResearchTree) return;
  // The lines are looked up below the current root, as each tree has its own holder.
  if (auto* lines = research_views::Find<engine::GameObject>(*root, "Lines")) research_tree_lines::Draw(*lines, *curResearchTree);
}

// A research started or finished anywhere (also by its timer) redraws the tree and the panel.
void UIPage_Research::DoEvent(EventID eventID, const EventArgs&) {
  if (eventID != EventID::RefreshStudyUI && eventID != EventID::RefreshStudyBuildItemUI) return;
  UpdateResearchItemData(false);
  // The panel is redrawn only once a research has been selected into it.
  if (infoPanel && infoPanel->researchSweetData) infoPanel->UpdateResearchPanelUI();
}

void UIPage_Research::OnClose() {
  UIBase::OnClose();
  if (Btn_Close) Btn_Close->onClick.RemoveAllListeners();
}

void UIPage_Research::ClearUIComponents() {
  UIBase::ClearUIComponents();
  transform_十字形 = transform_垂直形 = nullptr;
  UI_ResearchItemList_十字形.clear();
  UI_ResearchItemList_垂直形.clear();
  infoPanel = nullptr;
  ResearchPanel = nullptr;
  Btn_Close = nullptr;
  Text_Title = nullptr;
  researchSweetDatas.clear();
  // It points into one of the vectors cleared above; once null, a late event makes
  // UpdateResearchItemData return at once.
  curResearchTree = nullptr;
  mPrivateData.reset();
  panelData.reset();
}
