#pragma once
// The stand-in network's banner: a strip at the bottom of the window. Tapping it reports a
// click to its banner view.

#include <functional>

#include "engine/ui/PanelKit.h"

namespace engine::ui {
class Button;
}

namespace sdkplatform {

class AdBannerData : public engine::ui::PanelData {
 public:
  std::function<void()> onClick;
};

class AdBannerStrip : public engine::ui::Panel {
 public:
  static constexpr const char* kName = "AdBannerStrip";
  static constexpr int kLayer = 900;  // above the game's pages, below full-screen advertisements

  void OnInit(engine::ui::PanelDataPtr data) override;
  void OnOpen(engine::ui::PanelDataPtr data) override;
  void ClearUIComponents() override { Btn_Banner = nullptr; }

 private:
  engine::ui::Button* Btn_Banner = nullptr;
  std::function<void()> onClick_;
};

}  // namespace sdkplatform
