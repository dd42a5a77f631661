/*
 * Shows a food icon on a toggle and reports the choice to a callback. InitInfo stores the product
 * and callback and hooks the toggle to IsChoose, which plays a shrink-and-return pop and then
 * calls OnClick. isAniEnd is the gate between them: it drops when a choice is accepted and rises
 * when the pop completes.
 */
#include "ui/UI_HelpItem.h"

#include <nlohmann/json.hpp>

#include "engine/res/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PanelKit.h"
#include "engine/ui/Selectable.h"
#include "ui/UtilExtension.h"

namespace {

engine::Component* MakeHelpItem(engine::GameObject& go, const nlohmann::json&, engine::FieldContext&) {
  return go.AddComponent<UI_HelpItem>();
}

}  // namespace

SW_REGISTER_COMPONENT(UI_HelpItem, MakeHelpItem);

void UI_HelpItem::InitInfo(ProductID id, std::function<void(ProductID)> onClick) {
  ID = id;
  OnClick = std::move(onClick);
  if (!Toogle) Toogle = gameObject().GetComponentInChildren<engine::ui::Toggle>(true);
  if (!Image_FoodIcon) {
    if (engine::GameObject* icon = engine::ui::FindDescendant(gameObject(), "Image_FoodIcon"))
      Image_FoodIcon = icon->GetComponent<engine::ui::Image>();
  }
  if (Toogle) {
    // Drops the listener of an earlier InitInfo, so a reused item does not report one choice
    // twice.
    if (listener_) Toogle->onValueChanged.RemoveListener(listener_);
    listener_ = Toogle->onValueChanged.AddListener([this](bool on) { IsChoose(on); });
  }
  if (Image_FoodIcon) {
    UtilExtension::SetIcon(Image_FoodIcon, "Img_yd_" + EnumName(id));
    // Has to follow SetIcon, since the native size is that of the sprite just set.
    Image_FoodIcon->SetNativeSize();
  }
}

void UI_HelpItem::IsChoose(bool isOn) {
  if (!isOn || !isAniEnd) return;
  isAniEnd = false;
  if (Image_FoodIcon) {
    engine::Transform& icon = Image_FoodIcon->transform();
    engine::Sequence* seq = engine::Tweens::Sequence();
    seq->Append(engine::DoScale(icon, 0.5f, 0.16f)->SetEase(engine::Ease::OutCubic))
        ->Append(engine::DoScale(icon, 1.0f, 0.42f)->SetEase(engine::Ease::OutBack));
    // The weak reference lets the completion callback find out that the item is gone.
    engine::WeakRef<UI_HelpItem> self(this);
    seq->SetTarget(&icon)->OnComplete([self] {
      if (UI_HelpItem* item = self.Get()) item->isAniEnd = true;
    });
    sequence = seq;
  } else {
    // Without an icon no pop will complete, so the gate is reopened at once.
    isAniEnd = true;
  }
  if (OnClick) OnClick(ID);
}

void UI_HelpItem::OnDestroy() {
  sequence.Kill();
  Component_Ex::OnDestroy();
}
