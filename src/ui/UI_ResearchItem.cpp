/*
 * Draws a research node from its record and turns toggle changes into selection. Init stores the
 * record and the click action, draws the node through Refresh and hooks the toggle to
 * IsSelectItem. Events carrying this record's ID either select the node from code or play the
 * research-done burst. The state is cached by Refresh, and FixedUpdate relies on that copy to
 * decide whether a countdown is due.
 */
#include "ui/UI_ResearchItem.h"

#include "core/AudioManager.h"
#include "core/GameEntry.h"
#include "core/Util.h"
#include "data/ResearchSweetData.h"
#include "engine/res/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "ui/ResearchViews.h"

using namespace research_views;

namespace {
// The node's colour by state, so that locked, open, running and done read apart at a glance.
engine::Color StateColor(ResearchItemState state) {
  switch (state) {
    case ResearchItemState::CantResearch: return engine::Color::RGBA8(196, 184, 176);
    case ResearchItemState::CanResearch: return engine::Color::RGBA8(214, 236, 255);
    case ResearchItemState::Researching: return engine::Color::RGBA8(255, 206, 110);
    case ResearchItemState::Researched: return engine::Color::RGBA8(178, 226, 160);
  }
  return engine::Color::White();
}
}  // namespace

void UI_ResearchItem::BindChildren() {
  if (bound_) return;
  bound_ = true;
  engine::GameObject& root = gameObject();
  Text_ResearchTime = Find<engine::ui::Text>(root, "Text_ResearchTime");
  Text_CostMoneyNumber = Find<engine::ui::Text>(root, "Text_CostMoneyNumber");
  Image_ResearchIcon.clear();
  // Several images may bear this name, so they are all collected and Refresh gives them the same
  // sprite.
  for (engine::ui::Image* image : root.GetComponentsInChildren<engine::ui::Image>(true))
    if (image->gameObject().name() == "Image_ResearchIcon") Image_ResearchIcon.push_back(image);
  PS_Upgrade = Find<engine::GameObject>(root, "PS_Upgrade");
  if (auto* content = Find<engine::GameObject>(root, "trans_Content")) trans_Content = &content->transform();
  trans_CantResearch = Find<engine::GameObject>(root, "trans_CantResearch");
  trans_CanResearch = Find<engine::GameObject>(root, "trans_CanResearch");
  trans_Researched = Find<engine::GameObject>(root, "trans_Researched");
  trans_Researching = Find<engine::GameObject>(root, "trans_Researching");
  Toggle_SelectItem = root.GetComponent<engine::ui::Toggle>();
}

// May be called again to show another record in the same node. The selection flag is cleared so
// that the next tap counts as the player's and plays the pop.
void UI_ResearchItem::Init(ResearchSweetData* record, std::function<void(ResearchSweetData*)> action) {
  BindChildren();
  gameObject().SetActive(true);
  curResearchData = record;
  clickAction = std::move(action);
  Refresh();
  beSelect = false;
  if (Toggle_SelectItem) {
    // Clears earlier listeners first; otherwise each further Init would add another call for one
    // tap.
    Toggle_SelectItem->onValueChanged.RemoveAllListeners();
    Toggle_SelectItem->onValueChanged.AddListener([this](bool on) { IsSelectItem(on); });
  }
}

// Reads the state once and derives the whole look from it. A running research shows the time left,
// held at zero or above, while the other states show the full duration.
void UI_ResearchItem::Refresh() {
  if (!curResearchData) return;
  const ResearchSweetData& r = *curResearchData;
  curResearchItemState = r.CurResearchItemState();
  const bool running = curResearchItemState == ResearchItemState::Researching;
  SetText(Text_ResearchTime, Util::Second2Times(running ? std::max(0, r.RemainingTime()) : r.ResearchTime));
  SetText(Text_CostMoneyNumber, Util::Num2String(r.Price));
  for (engine::ui::Image* icon : Image_ResearchIcon) {
    SetSprite(icon, AtlasType::IconAtlas, r.IconName);
    icon->grey = curResearchItemState == ResearchItemState::CantResearch;
  }
  if (trans_Content)
    if (auto* bg = Find<engine::ui::Image>(trans_Content->gameObject(), "Bg")) bg->color = StateColor(curResearchItemState);
  SetActive(trans_CantResearch, curResearchItemState == ResearchItemState::CantResearch);
  // A running node keeps the CanResearch part visible and adds the Researching part to it.
  SetActive(trans_CanResearch, curResearchItemState == ResearchItemState::CanResearch || running);
  SetActive(trans_Researching, running);
  SetActive(trans_Researched, curResearchItemState == ResearchItemState::Researched);
}

// Selects the node from code. beSelect marks the coming selection as not made by a tap, so
// IsSelectItem skips the pop but still runs the click action.
void UI_ResearchItem::InitToggleSelectItem() {
  beSelect = true;
  if (!Toggle_SelectItem) return;
  if (Toggle_SelectItem->isOn()) IsSelectItem(true);  // already on: no change would be reported
  else Toggle_SelectItem->SetIsOn(true);
}

// Ignores the change to off, which a toggle also reports. The flag from InitToggleSelectItem is
// used up by one selection. A selection during a running pop starts no second one, yet the click
// action still runs.
void UI_ResearchItem::IsSelectItem(bool isOn) {
  if (!isOn) return;
  if (beSelect) {
    beSelect = false;
  } else if (!isAnimating && trans_Content) {
    isAnimating = true;
    engine::Transform& content = *trans_Content;
    engine::Sequence* seq = engine::Tweens::Sequence();
    seq->Append(engine::DoScale(content, 1.1f, 0.18f)->SetEase(engine::Ease::OutQuart))
        ->Append(engine::DoScale(content, 1.0f, 0.12f)->SetEase(engine::Ease::OutQuart))
        ->SetTarget(this);
    engine::WeakRef<UI_ResearchItem> self(this);
    // The flag is cleared in the kill callback, so a pop that is cut short does not block later
    // ones. The weak reference covers a node destroyed in the meantime.
    seq->OnKill([self] {
      if (UI_ResearchItem* item = self.Get()) item->isAnimating = false;
    });
  }
  if (clickAction) clickAction(curResearchData);
}

// Redraws the node in its new state, then plays the sound and the burst. The redraw comes first,
// so it happens even without a burst object.
void UI_ResearchItem::UpgradeResearchItem() {
  Refresh();
  if (AudioManager* audio = GameEntry::Audio()) audio->PlaySound("TX_Sn_research");
  if (!PS_Upgrade) return;
  // The research-done burst: a glow that swells and fades.
  PS_Upgrade->SetActive(true);
  engine::Transform& glow = PS_Upgrade->transform();
  // An earlier burst leaves the glow at scale 1.25 and alpha 0, so both are put back before the
  // tweens start.
  glow.SetLocalScale(glm::vec3(0.8f));
  auto* group = PS_Upgrade->GetComponent<engine::ui::CanvasGroup>();
  // The fade needs a canvas group; one is added the first time and found again on later bursts.
  if (!group) group = PS_Upgrade->AddComponent<engine::ui::CanvasGroup>();
  group->SetAlpha(1);
  engine::DoFade(*group, 0.0f, 0.6f);
  engine::WeakRef<engine::GameObject> node(PS_Upgrade);
  // Runs as long as the fade, 0.6 seconds, and then hides the glow, if it still exists.
  engine::DoScale(glow, 1.25f, 0.6f)->SetEase(engine::Ease::OutQuad)->OnComplete([node] {
    if (engine::GameObject* g = node.Get()) g->SetActive(false);
  });
}

// The first argument is the kind and the second the research ID, so the size is checked before
// either is read. The info panel sends 2 to select a prerequisite's node and 1 after a research
// was finished with diamonds.
void UI_ResearchItem::DoEvent(EventID eventID, const EventArgs& param) {
  if (eventID != EventID::RefreshStudyItemUI || param.size() < 2 || !curResearchData) return;
  if (param[1].AsString() != curResearchData->ID) return;
  const int kind = param[0].AsInt();
  if (kind == 2) InitToggleSelectItem();
  else if (kind == 1) UpgradeResearchItem();
}

// A node that was hidden needs Init again before its toggle has any effect.
void UI_ResearchItem::OnDisable() {
  if (Toggle_SelectItem) Toggle_SelectItem->onValueChanged.RemoveAllListeners();
}

// The running node shows its countdown once a second; the page refreshes it when it ends.
void UI_ResearchItem::FixedUpdate() {
  // Tests the state cached by the last Refresh, so at the end of a research the text stays at zero
  // until Refresh runs.
  if (curResearchItemState != ResearchItemState::Researching || !curResearchData) return;
  timer_ += engine::Time::fixedDeltaTime();
  if (timer_ < 1) return;
  timer_ = 0;
  SetText(Text_ResearchTime, Util::Second2Times(std::max(0, curResearchData->RemainingTime())));
}

namespace {
engine::Component* MakeItem(engine::GameObject& go, const nlohmann::json&, engine::FieldContext&) {
  return go.AddComponent<UI_ResearchItem>();
}
}  // namespace

SW_REGISTER_COMPONENT(UI_ResearchItem, MakeItem);
