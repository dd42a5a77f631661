#include "core/LocalizationText.h"

#include "core/GameEntry.h"

void LocalizationText::Start() {
  if (!GameEntry::Localization()) return;
  OnLocalize();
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
