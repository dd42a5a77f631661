/*
 * Overwrites each marked label's localization key with its translation; the key is lost in doing
 * so, so this has to run once per page instance.
 */
#include "ui/PageTexts.h"

#include <string_view>

#include "core/GameEntry.h"
#include "core/LocalizationManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"

void LocalizePageTexts(engine::GameObject& page) {
  LocalizationManager* texts = GameEntry::Localization();
  if (!texts) return;
  for (engine::ui::Text* label : page.GetComponentsInChildren<engine::ui::Text>(true)) {
    if (!std::string_view(label->gameObject().name()).starts_with("LocalizationText_")) continue;
    label->text = texts->GetValue(label->text);
  }
}
