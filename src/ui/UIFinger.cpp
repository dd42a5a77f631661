/*
 * Turns the data handed to the page into a placed button, a fading mask and a countdown of taps.
 * OnInit takes the data first, since the looks and Place read it, and then adds the click listener
 * that leads to OnFingerClick. OnClose needs btnFinger to take that listener off again, so it has
 * to run before ClearUIComponents nulls the pointers and drops the data.
 */
#include "ui/UIFinger.h"

#include "core/GameEntry.h"
#include "core/Util.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UISystem.h"
#include "ui/UIManager.h"

SW_REGISTER_PAGE(UIFinger);

void UIFinger::OnInit(engine::ui::PanelDataPtr uiData) {
  UIBase::OnInit(uiData);
  data_ = TakeData<UIFingerData>(uiData);
  panelData = data_;
  Fouce = Bind<engine::ui::Image>("Fouce");
  Mask = Bind<engine::ui::Image>("Mask");
  btnFinger = Bind<engine::ui::Button>("btnFinger");
  FingerSpin = Bind<engine::SkeletonAnimation>("FingerSpin");

  if (Mask) {
    Mask->SetAlpha(0);
    // The handle is kept so that OnClose can stop a fade that is still running.
    fade_ = engine::DoFade(*Mask, 0.7f, 0.25f)->SetEase(engine::Ease::Linear);
    Mask->gameObject().SetActive(data_->MaskType != UIFingerType::None);
  }
  if (Fouce) Fouce->gameObject().SetActive(data_->MaskType == UIFingerType::Mask);
  Place();
  if (btnFinger) {
    // The listener holds a weak reference, so a click after the page is gone finds null and does
    // nothing.
    engine::WeakRef<UIFinger> self(this);
    listener_ = btnFinger->onClick.AddListener([self] {
      if (UIFinger* page = self.Get()) page->OnFingerClick();
    });
  }
}

// The finger and the ring stand on the target; the button then moves by Offset.
void UIFinger::Place() {
  if (!btnFinger) return;
  // Layout runs first so that the parent's rectangle read below is up to date.
  engine::ui::UISystem::Get().Layout();
  auto& button = engine::ui::RectTransform::Of(btnFinger->gameObject());
  engine::ui::RectTransform* parent = button.parentRect();
  const glm::vec2 screen = data_->IsWorldPoint ? glm::vec2(Util::WorldPointToScreenPoint(data_->Pos))
                                               : glm::vec2(data_->Pos.x, data_->Pos.y);
  const glm::vec2 local = parent ? Util::ScreenPointToUILocalPoint(*parent, screen) : screen;
  auto placeAt = [&](engine::ui::RectTransform& rect, glm::vec2 at) {
    // Anchored at the parent's centre, so the anchored position is the point relative to it.
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // With the parent's centre at (100, 50), a target at local (300, 200) gets the anchored
    // position (200, 150).
    const glm::vec2 parentCentre = parent ? parent->rect().center() : glm::vec2(0.0f);
    rect.SetAnchoredPosition(at - parentCentre);
  };
  if (Fouce) placeAt(engine::ui::RectTransform::Of(Fouce->gameObject()), local);
  placeAt(button, local + glm::vec2(data_->Offset.x, data_->Offset.y));
}

// A world target stays under the finger while the camera still moves.
void UIFinger::LateUpdate() {
  if (isOpen() && data_ && data_->IsWorldPoint) Place();
}

void UIFinger::OnOpen(engine::ui::PanelDataPtr uiData) {
  UIBase::OnOpen(uiData);
  if (FingerSpin) FingerSpin->SetAnimation(0, "dianji_quan", true);
}

// With ClickTimes 2 the first tap leaves 1 and the second leaves 0 and closes the page; taps after
// that stop at the first test.
void UIFinger::OnFingerClick() {
  if (!data_ || data_->ClickTimes <= 0) return;
  if (data_->OnClick) data_->OnClick();
  if (--data_->ClickTimes <= 0)
    if (UIManager* ui = GameEntry::UI()) ui->CloseUI(this);
}

void UIFinger::OnClose() {
  UIBase::OnClose();
  if (btnFinger && listener_) btnFinger->onClick.RemoveListener(listener_);
  listener_ = 0;
  fade_.Kill();
}

void UIFinger::ClearUIComponents() {
  UIBase::ClearUIComponents();
  Fouce = nullptr;
  Mask = nullptr;
  btnFinger = nullptr;
  FingerSpin = nullptr;
  data_.reset();
  panelData.reset();
}
