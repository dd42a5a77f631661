#pragma once
// One click listener a page puts on a button: bound again on every open without piling up,
// and taken away without touching the listeners the button keeps for itself (MyButton's
// click sound).
//
//   ButtonBinding claim;
//   claim.Bind(Btn_Claim, [this] { BtnClaimOnClick(); });
//   claim.Unbind();

#include <functional>

#include "engine/scene/Object.h"
#include "engine/ui/Selectable.h"

class ButtonBinding {
 public:
  void Bind(engine::ui::Button* button, std::function<void()> onClick) {
    Unbind();
    if (!button) return;
    button_ = engine::WeakRef<engine::ui::Button>(button);
    id_ = button->onClick.AddListener(std::move(onClick));
  }
  void Unbind() {
    if (engine::ui::Button* b = button_.Get(); b && id_) b->onClick.RemoveListener(id_);
    button_ = {};
    id_ = 0;
  }
  bool bound() const { return id_ != 0 && button_.IsAlive(); }

 private:
  engine::WeakRef<engine::ui::Button> button_;
  engine::ui::UIEvent<>::Id id_ = 0;
};
