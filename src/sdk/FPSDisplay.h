#pragma once
// The frame-rate display: "FPS: 59.94 (16.68 ms)", refreshed every updateInterval seconds of
// real time. A page of its own (template "FPSDisplay"), written into a rich-text target when
// one is given, else into its own label at `position` from the top-left corner (or the
// top-right one, right-aligned).

#include <string>

#include <glm/vec2.hpp>

#include "engine/render/RenderTypes.h"
#include "engine/ui/PanelKit.h"

namespace engine::ui {
class Text;
}

// Counts frames and real time; every interval works out the rates, rounded to 2 decimals
// (ties to even), and starts again.
class FrameRateCounter {
 public:
  explicit FrameRateCounter(float interval = 0.5f) : updateInterval(interval) {}
  // True when the rates were just worked out.
  bool Tick(float unscaledDeltaTime);
  std::string Text() const;
  static double Round2(double value);
  // The ".00" custom number form: two decimals, no integer digit for values below 1.
  static std::string Format00(double value);

  float updateInterval;
  double fps = 0;
  double frameMS = 0;

 private:
  int frames_ = 0;
  float elapsed_ = 0;
};

enum class FPSAlignment { Left, Right };

class FPSDisplayData : public engine::ui::PanelData {
 public:
  int size = 16;
  glm::vec2 position{16, 16};
  FPSAlignment alignment = FPSAlignment::Left;
  engine::Color colour{0, 1, 0, 1};
  float updateInterval = 0.5f;
  bool bold = false;
  glm::vec2 box{0, 0};  // the label's size; 0: as wide as the text needs
  engine::ui::Text* target = nullptr;  // an optional rich-text target elsewhere
};

class FPSDisplay : public engine::ui::Panel {
 public:
  static constexpr const char* kName = "FPSDisplay";
  static constexpr int kLayer = 1200;

  // With the given look (the defaults of FPSDisplayData when null).
  static FPSDisplay* Open(std::shared_ptr<FPSDisplayData> data = nullptr);
  // The bundle's own overlay: at (40, 0) in a 200 × 100 box, size 30, bold, green.
  static FPSDisplay* OpenBundleOverlay();

  void OnInit(engine::ui::PanelDataPtr data) override;
  void OnOpen(engine::ui::PanelDataPtr data) override;
  void ClearUIComponents() override { Text_FPS = nullptr; }
  void Update() override;

  double fps() const { return counter_.fps; }
  double frameMS() const { return counter_.frameMS; }

 private:
  engine::ui::Text* Text_FPS = nullptr;
  engine::WeakRef<engine::ui::Text> target_;
  FrameRateCounter counter_;
  bool bold_ = false;
};
