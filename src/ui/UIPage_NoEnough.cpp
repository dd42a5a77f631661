/*
 * Shows one short notice as a tween sequence and closes the page when it ends. Open packs the kind
 * of notice into page data, OnOpen reads it, and ShowNotEnoughResourcesTips sets the text and
 * builds the sequence. The isPlay flag covers the running sequence, so another OnOpen in that time
 * leaves the animation and its text alone.
 */
#include "ui/UIPage_NoEnough.h"

#include "core/AudioManager.h"
#include "core/GameEntry.h"
#include "core/LocalizationManager.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "ui/UIManager.h"

SW_REGISTER_PAGE(UIPage_NoEnough);

const char* UIPage_NoEnough::TextKey(TipsType tipsType) {
  switch (tipsType) {
    case TipsType::Money: return "钱不够了";
    case TipsType::Diamond: return "钻石不够了";
    case TipsType::CompleteOnceTask: return "完成任务！";
    case TipsType::CompleteAllTask: return "所有任务已完成！";
    case TipsType::CompleteAirOrder: return "有订单的报酬可以领取！";
  }
  // Reached for a value outside the enumeration. The caller tests for the empty key and then
  // leaves the text unchanged.
  return "";
}

void UIPage_NoEnough::Open(TipsType tipsType) {
  UIManager* ui = GameEntry::UI();
  if (!ui) return;
  // A notice already on screen plays on: opening it again is no mistake to report.
  if (ui->GetUI<UIPage_NoEnough>()) return;
  auto data = std::make_shared<UIPage_NoEnoughData>();
  data->tipsType = tipsType;
  ui->OpenUI<UIPage_NoEnough>(PageLayer::PopUI, data);
}

void UIPage_NoEnough::OnInit(engine::ui::PanelDataPtr uiData) {
  UIBase::OnInit(uiData);
  mPrivateData = TakeData<UIPage_NoEnoughData>(uiData);
  panelData = mPrivateData;
  if (auto* content = Bind<engine::GameObject>("Trans_Content")) Trans_Content = &content->transform();
  Text_NoEnough = Bind<engine::ui::Text>("Text_NoEnough");
}

void UIPage_NoEnough::OnOpen(engine::ui::PanelDataPtr uiData) {
  UIBase::OnOpen(uiData);
  // New data replaces what OnInit took; opening without data keeps the previous kind.
  if (uiData) {
    mPrivateData = TakeData<UIPage_NoEnoughData>(uiData);
    panelData = mPrivateData;
  }
  if (AudioManager* audio = GameEntry::Audio()) audio->PlaySound("TX_Sn_showPop");
  // Tested before the kill below, which would otherwise cut off a notice that is still playing.
  if (isPlay) return;
  mSequence.Kill();
  ShowNotEnoughResourcesTips(mPrivateData ? mPrivateData->tipsType : TipsType::Money);
}

void UIPage_NoEnough::ShowNotEnoughResourcesTips(TipsType tipsType) {
  isPlay = true;
  const char* key = TextKey(tipsType);
  if (Text_NoEnough && *key) {
    LocalizationManager* texts = GameEntry::Localization();
    // Without a localization manager the key itself is shown, as it is readable text.
    Text_NoEnough->text = texts ? texts->GetValue(key) : key;
  }
  if (!Trans_Content) return;
  engine::Transform& content = *Trans_Content;
  // The group lets one alpha value fade the whole content; it is added when the node has none.
  auto* group = content.gameObject().GetComponent<engine::ui::CanvasGroup>();
  if (!group) group = content.gameObject().AddComponent<engine::ui::CanvasGroup>();
  // The move runs on the transform and the fades on the group, so both are cleared. A leftover
  // tween would fight the new one over position or alpha.
  engine::Tweens::Kill(&content);
  engine::Tweens::Kill(group);
  content.SetLocalPosition({0, -120, 0});
  group->SetAlpha(0);
  engine::Sequence* seq = engine::Tweens::Sequence();
  // The move runs from 0 to 1.1 seconds with the fade-in joined to its start, so the text is fully
  // opaque from 0.6 to 1.1. The fade-out follows the move and ends at 1.42 seconds.
  seq->Append(engine::DoLocalMove(content, {0, 100, 0}, 1.1f)->SetEase(engine::Ease::InOutSine))
      ->Join(engine::DoFade(*group, 1.0f, 0.6f)->SetEase(engine::Ease::InOutSine))
      ->Append(engine::DoFade(*group, 0.0f, 0.32f)->SetEase(engine::Ease::InOutSine));
  engine::WeakRef<UIPage_NoEnough> self(this);
  seq->OnComplete([self] {
    UIPage_NoEnough* page = self.Get();
    if (!page) return;
    // Cleared before the page is closed, so the next opening is free to play.
    page->isPlay = false;
    if (page->Trans_Content) {
      engine::Tweens::Kill(page->Trans_Content);
      page->Trans_Content->gameObject().SetActive(false);
    }
    if (UIManager* ui = GameEntry::UI()) ui->CloseUI(page);
  });
  mSequence = seq;
}

void UIPage_NoEnough::OnClose() {
  UIBase::OnClose();
  // A page closed midway must not leave a sequence moving its content.
  mSequence.Kill();
}

void UIPage_NoEnough::ClearUIComponents() {
  UIBase::ClearUIComponents();
  Trans_Content = nullptr;
  Text_NoEnough = nullptr;
  mPrivateData.reset();
  panelData.reset();
}
