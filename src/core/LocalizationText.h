#pragma once
// A text that shows the localized text of its key and refreshes itself when the language
// changes. The widget it writes to is given as a callback (the page binds its text there).

#include <functional>
#include <string>

#include "core/EventManager.h"
#include "core/LocalizationManager.h"
#include "engine/scene/Component.h"

class LocalizationText : public engine::Component {
 public:
  std::string Key;
  SystemLanguage Language = SystemLanguage::English;  // the language last shown
  // Receives each text shown.
  std::function<void(const std::string&)> onText;

  void Start() override;
  void OnDestroy() override;

  void ChangeKey(const std::string& key);
  void OnLocalize();
  const std::string& text() const { return text_; }

 private:
  bool subscribed_ = false;
  EventHandle handle_;
  std::string text_;
};
