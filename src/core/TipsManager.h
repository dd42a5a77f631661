#pragma once
// The short tip toast: a panel over every page that pops in, rises and fades. Placed below
// the UI root on its own layer (above the tutorial's); builds its label when the scene does
// not carry one. Transparent until the first tip.

#include <string>
#include <string_view>

#include "core/Singleton.h"

namespace engine::ui {
class CanvasGroup;
class Text;
}  // namespace engine::ui

class TipsManager : public SingletonComponent<TipsManager> {
 public:
  static constexpr int kLayer = 200;

  // The text of the localization key; pop in, then after 0.75 s rise 100 and fade in 0.5 s.
  void ShowTips(std::string_view key);
  // The same toast with a text that is already in the player's language.
  void ShowText(std::string text);

  engine::ui::Text* text() const { return text_; }
  engine::ui::CanvasGroup* group() const { return group_; }

 protected:
  void OnSingletonInit() override;

 private:
  engine::ui::Text* text_ = nullptr;
  engine::ui::CanvasGroup* group_ = nullptr;
};
