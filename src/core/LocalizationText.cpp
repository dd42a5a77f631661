/*
 * Looks up the text for a key in the stored language and passes it to a callback, once at the
 * start and again on each LanguageChanged event. The template factory wires that callback to the
 * Text on the same node.
 */
#include "core/LocalizationText.h"

#include <nlohmann/json.hpp>

#include "core/GameEntry.h"
#include "engine/res/ComponentRegistry.h"
#include "engine/res/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"

void LocalizationText::Start() {
  if (!GameEntry::Localization()) return;
  OnLocalize();
  // The flag keeps a repeated Start from registering a second handler, and tells OnDestroy whether
  // handle_ is there to be removed. The handler captures this, so it must not outlive the
  // component.
  if (auto* events = GameEntry::Event(); events && !subscribed_) {
    handle_ = events->Register(EventID::LanguageChanged, [this](int, const EventArgs&) { OnLocalize(); });
    subscribed_ = true;
  }
}

void LocalizationText::OnDestroy() {
  if (!subscribed_) return;
  if (auto* events = GameEntry::Event()) events->UnRegister(EventID::LanguageChanged, handle_);
  subscribed_ = false;
}

void LocalizationText::ChangeKey(const std::string& key) {
  Key = key;
  OnLocalize();
}

void LocalizationText::OnLocalize() {
  auto* localization = GameEntry::Localization();
  if (!localization) return;
  Language = LocalizationManager::StoredLanguage();
  text_ = localization->GetValue(Key, Language);
  if (onText) onText(text_);
}

// In templates: { "type": "Text", ... }, { "type": "LocalizationText", "Key": "研究" } shows the
// localized key in the node's Text from the moment the node is built.
namespace {

engine::Component* MakeLocalizationText(engine::GameObject& go, const nlohmann::json& f, engine::FieldContext& ctx) {
  auto* t = go.AddComponent<LocalizationText>();
  engine::ReadField(f, "Key", t->Key, ctx);
  // The callback holds the node weakly, so a call after the node is gone does nothing.
  engine::WeakRef<engine::GameObject> node(&go);
  t->onText = [node](const std::string& text) {
    if (engine::GameObject* g = node.Get())
      if (auto* label = g->GetComponent<engine::ui::Text>()) label->text = text;
  };
  // Must follow the reading of Key and the setting of onText, since it uses both.
  t->OnLocalize();
  return t;
}

}  // namespace

SW_REGISTER_COMPONENT(LocalizationText, MakeLocalizationText);
