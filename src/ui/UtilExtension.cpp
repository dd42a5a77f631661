/*
 * Implements the pages' shared helpers as thin calls into the localization, atlas, tween and UI
 * layers, with a fallback where a manager is absent. The button versions of SetGray and Reset
 * share one routine that picks the images to change.
 */
#include "ui/UtilExtension.h"

#include "core/AtlasManager.h"
#include "core/GameEntry.h"
#include "core/LocalizationManager.h"
#include "core/Util.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

// The tween is tied to the owner by SetTarget; with a null owner nothing ties it down, and the
// callback runs regardless of who asked for it.
void UtilExtension::Delay2Do(engine::Component* owner, float delay, std::function<void()> callback) {
  engine::Tween* t = engine::Tweens::DelayedCall(delay, std::move(callback), false);
  if (owner) t->SetTarget(owner);
}

// Without a localization manager the key itself is shown.
std::string UtilExtension::AsLocalization(std::string_view key) {
  LocalizationManager* texts = GameEntry::Localization();
  return texts ? texts->GetValue(key) : std::string(key);
}

std::string UtilExtension::double2String(double value) { return Util::Num2String(value); }
std::string UtilExtension::float2String(float value) { return Util::Num2String(value); }
std::string UtilExtension::int2String(int value) { return Util::Num2String(value); }

void UtilExtension::SetIcon(engine::ui::Image* image, std::string_view iconName) {
  if (!image) return;
  AtlasManager* atlas = GameEntry::Atlas();
  // Without an atlas the sprite is cleared, so the previous icon does not linger.
  image->sprite = atlas ? atlas->LoadSprite(AtlasType::IconAtlas, iconName) : nullptr;
}

void UtilExtension::SetGray(engine::ui::Image* image, bool) {
  if (image) image->grey = true;
}

void UtilExtension::Reset(engine::ui::Image* image) {
  if (image) image->grey = false;
}

namespace {
// Applies f to every image below the button, inactive ones too, or to its single graphic:
// targetGraphic first, else a Graphic on the button's own object. A graphic that is no Image, such
// as a text, is skipped.
template <typename F>
void ForButtonImages(engine::ui::Button* button, bool includeChilds, F f) {
  if (!button) return;
  if (includeChilds) {
    for (auto* image : button->gameObject().GetComponentsInChildren<engine::ui::Image>(true)) f(image);
    return;
  }
  auto* graphic = button->targetGraphic.Get();
  if (!graphic) graphic = button->gameObject().GetComponent<engine::ui::Graphic>();
  if (auto* image = dynamic_cast<engine::ui::Image*>(graphic)) f(image);
}
}  // namespace

void UtilExtension::SetGray(engine::ui::Button* button, bool needAll, bool includeChilds) {
  ForButtonImages(button, includeChilds, [needAll](engine::ui::Image* i) { SetGray(i, needAll); });
}

// Pass the same includeChilds as to SetGray; with false, child images greyed by a call with true
// stay grey.
void UtilExtension::Reset(engine::ui::Button* button, bool includeChilds) {
  ForButtonImages(button, includeChilds, [](engine::ui::Image* i) { Reset(i); });
}
