#pragma once
// The stand-in network's full-screen advertisement: a "Sponsored" card with a countdown and a
// close button. It may be closed at any time; it counts as watched only when the countdown
// (real time) has run out first.

#include <functional>
#include <string>

#include "engine/ui/PanelKit.h"

namespace engine::ui {
class Text;
class Button;
}  // namespace engine::ui

namespace sdkplatform {

class SponsoredAdData : public engine::ui::PanelData {
 public:
  bool rewarded = false;
  float seconds = 3;
  std::function<void(bool watched)> onClosed;
};

class SponsoredAdPage : public engine::ui::Panel {
 public:
  static constexpr const char* kName = "SponsoredAdPage";
  static constexpr int kLayer = 1000;  // above every page of the game
  static constexpr float kRewardedSeconds = 5;
  static constexpr float kInterstitialSeconds = 3;

  // The page on screen, or null.
  static SponsoredAdPage* Current();

  void OnInit(engine::ui::PanelDataPtr data) override;
  void OnOpen(engine::ui::PanelDataPtr data) override;
  void OnClose() override;
  void ClearUIComponents() override;
  void Update() override;

  bool rewarded() const { return rewarded_; }
  float remaining() const { return remaining_; }
  bool watched() const { return remaining_ <= 0; }

 private:
  void Refresh();
  engine::ui::Text* Text_Kind = nullptr;
  engine::ui::Text* Text_Countdown = nullptr;
  engine::ui::Text* Text_Hint = nullptr;
  engine::ui::Button* Btn_Close = nullptr;
  bool rewarded_ = false;
  float remaining_ = 0;
  int shownSeconds_ = -1;
  std::function<void(bool)> onClosed_;
};

}  // namespace sdkplatform
