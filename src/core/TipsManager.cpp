/*
 * Runs one reusable toast panel. OnSingletonInit puts it on its UI layer and finds or builds the
 * label and the canvas group, which ShowText then animates. ShowTips only turns a key into text
 * and hands it on. There is no queue: a new tip replaces the running one.
 */
#include "core/TipsManager.h"

#include "core/GameEntry.h"
#include "core/LocalizationManager.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PanelKit.h"
#include "engine/ui/RectTransform.h"

SW_REGISTER_SERVICE(Tips, TipsManager);

void TipsManager::OnSingletonInit() {
  engine::GameObject& self = gameObject();
  self.transform().SetParent(&engine::ui::PanelKit::Get().LayerNode(kLayer).transform(), false);
  auto& rt = engine::ui::RectTransform::Of(self);
  rt.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rt.SetSizeDelta({760, 120});
  rt.SetAnchoredPosition({0, 0});
  group_ = self.GetComponent<engine::ui::CanvasGroup>();
  if (!group_) group_ = self.AddComponent<engine::ui::CanvasGroup>();
  group_->SetAlpha(0);
  // A toast never takes a press meant for the page below.
  group_->blocksRaycasts = false;
  // Inactive labels count too. A label that the scene already carries is kept as it is, and no
  // background is added.
  text_ = self.GetComponentInChildren<engine::ui::Text>(true);
  if (!text_) {
    auto* back = self.AddComponent<engine::ui::Image>();
    back->color = engine::Color::RGBA8(20, 24, 32, 210);
    back->raycastTarget = false;
    engine::GameObject* label = engine::GameObject::Create("Text_Tips", &self.transform());
    auto& lrt = engine::ui::RectTransform::Of(*label);
    lrt.SetAnchors({0, 0}, {1, 1});
    lrt.SetSizeDelta({0, 0});
    text_ = label->AddComponent<engine::ui::Text>();
    text_->fontSize = 44;
    text_->alignment = engine::TextAnchor::MiddleCenter;
    text_->raycastTarget = false;
  }
}

void TipsManager::ShowTips(std::string_view key) {
  LocalizationManager* texts = GameEntry::Localization();
  // Without a localization service the key itself is shown.
  ShowText(texts ? texts->GetValue(key) : std::string(key));
}

void TipsManager::ShowText(std::string text) {
  if (!text_ || !group_) return;
  text_->text = std::move(text);
  engine::Transform& t = transform();
  // Tweens left from the previous tip would go on moving and fading the panel against the reset
  // below, so both targets are cleared first.
  engine::Tweens::Kill(&t);
  engine::Tweens::Kill(group_);
  group_->SetAlpha(1);
  t.SetLocalPosition(glm::vec3(0.0f));
  t.SetLocalScale(glm::vec3(0.0f));
  // The pop ends at 0.25 s; the rise and the fade both start at 0.75 s and end at 1.25 s.
  engine::DoScale(t, 1.0f, 0.25f)->SetEase(engine::Ease::OutBack)->SetUpdate(true);
  engine::DoLocalMoveY(t, 100.0f, 0.5f)->SetEase(engine::Ease::Linear)->SetDelay(0.75f)->SetUpdate(true);
  engine::DoFade(*group_, 0.0f, 0.5f)->SetEase(engine::Ease::Linear)->SetDelay(0.75f)->SetUpdate(true);
}
