/*
 * Measures the frame rate and shows it as text on a panel. Open passes the look to OnOpen, which
 * sets up the counter and the label; Update then feeds the counter each frame and rewrites the
 * text only when an interval has ended.
 */
#include "sdk/FPSDisplay.h"

#include <cfenv>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/res/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace {

engine::Component* MakeDisplay(engine::GameObject& go, const nlohmann::json&, engine::FieldContext&) {
  return go.AddComponent<FPSDisplay>();
}

}  // namespace

SW_REGISTER_COMPONENT(FPSDisplay, MakeDisplay);

double FrameRateCounter::Round2(double value) {
  // nearbyint rounds half to even in the default rounding mode.
  return std::nearbyint(value * 100.0) / 100.0;
}

std::string FrameRateCounter::Format00(double value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", value);
  std::string s(buf);
  // Drops the lone zero before the point and keeps a minus sign: 0.5 gives ".50", -0.5 gives
  // "-.50", 12.3 stays "12.30".
  if (s.starts_with("0.")) s.erase(0, 1);
  else if (s.starts_with("-0.")) s.erase(1, 1);
  return s;
}

bool FrameRateCounter::Tick(float dt) {
  ++frames_;
  elapsed_ += dt;
  if (elapsed_ < updateInterval) return false;
  // Divides by the time that really passed, as the last frame overshoots the interval: 31 frames
  // in 0.52 s give 59.62 fps and 16.77 ms.
  fps = Round2(frames_ / static_cast<double>(elapsed_));
  frameMS = Round2(elapsed_ * 1000.0 / frames_);
  frames_ = 0;
  elapsed_ = 0;
  return true;
}

std::string FrameRateCounter::Text() const { return "FPS: " + Format00(fps) + " (" + Format00(frameMS) + " ms)"; }

FPSDisplay* FPSDisplay::Open(std::shared_ptr<FPSDisplayData> data) {
  if (!data) data = std::make_shared<FPSDisplayData>();
  return dynamic_cast<FPSDisplay*>(engine::ui::PanelKit::Get().OpenPanel(kName, kLayer, data));
}

FPSDisplay* FPSDisplay::OpenBundleOverlay() {
  auto data = std::make_shared<FPSDisplayData>();
  data->size = 30;
  data->bold = true;
  data->position = {40, 0};
  data->box = {200, 100};
  return Open(data);
}

void FPSDisplay::OnInit(engine::ui::PanelDataPtr) { Text_FPS = Bind<engine::ui::Text>("Text_FPS"); }

void FPSDisplay::OnOpen(engine::ui::PanelDataPtr data) {
  auto* d = dynamic_cast<FPSDisplayData*>(data.get());
  FPSDisplayData defaults;
  // Null data, or data of another type, falls back to a local record, so d must not be kept after
  // this call.
  if (!d) d = &defaults;
  counter_ = FrameRateCounter(d->updateInterval);
  target_ = engine::WeakRef<engine::ui::Text>(d->target);
  bold_ = d->bold;
  if (!Text_FPS) return;
  Text_FPS->gameObject().SetActive(d->target == nullptr);
  Text_FPS->fontSize = d->size;
  Text_FPS->color = d->colour;
  Text_FPS->wrap = false;
  Text_FPS->raycastTarget = false;
  auto& rt = Text_FPS->rectTransform();
  const bool right = d->alignment == FPSAlignment::Right;
  // One corner serves as both anchors and the pivot, so offsets count from it. Position is given
  // inwards and down: (16, 16) becomes (16, -16) on the left and (-16, -16) on the right.
  const glm::vec2 corner = right ? glm::vec2(1, 1) : glm::vec2(0, 1);
  rt.SetAnchorMin(corner);
  rt.SetAnchorMax(corner);
  rt.SetPivot(corner);
  rt.SetAnchoredPosition({right ? -d->position.x : d->position.x, -d->position.y});
  // Only the width decides: at 0 or less the label gets 600 by twice the font size, so 600 by 32
  // at size 16.
  rt.SetSizeDelta(d->box.x > 0 ? d->box : glm::vec2(600, static_cast<float>(d->size) * 2));
  Text_FPS->alignment = right ? engine::TextAnchor::UpperRight : engine::TextAnchor::UpperLeft;
  Text_FPS->text = counter_.Text();
}

void FPSDisplay::Update() {
  if (!counter_.Tick(engine::Time::unscaledDeltaTime())) return;
  std::string text = counter_.Text();
  if (bold_) text = "<b>" + text + "</b>";
  if (auto* target = target_.Get()) {
    target->text = text;
  } else if (Text_FPS) {
    Text_FPS->text = text;
  }
}
