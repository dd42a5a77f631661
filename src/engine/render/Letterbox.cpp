/*
 * Fits the canvas into the window with one uniform scale and an offset, both fixed at
 * construction, then maps points by them. A resized window therefore needs a new Letterbox.
 */
#include "engine/render/Letterbox.h"

#include <algorithm>

namespace engine {

Letterbox::Letterbox(int windowWidth, int windowHeight, glm::vec2 canvasSize) : canvas_(canvasSize) {
  float w = static_cast<float>(std::max(windowWidth, 1));
  float h = static_cast<float>(std::max(windowHeight, 1));
  // The tighter axis decides: a 1080 × 1080 window gives min(1, 0.5625), so the viewport is 607.5
  // wide with 236.25 of bar on each side.
  scale_ = std::min(w / canvas_.x, h / canvas_.y);
  float vw = canvas_.x * scale_, vh = canvas_.y * scale_;
  viewport_ = {(w - vw) * 0.5f, (h - vh) * 0.5f, vw, vh};
}

glm::vec2 Letterbox::WindowToCanvas(glm::vec2 window) const {
  return {(window.x - viewport_.x) / scale_, (window.y - viewport_.y) / scale_};
}

glm::vec2 Letterbox::CanvasToWindow(glm::vec2 canvas) const {
  return {viewport_.x + canvas.x * scale_, viewport_.y + canvas.y * scale_};
}

Rect Letterbox::CanvasToWindow(const Rect& canvas) const {
  glm::vec2 p = CanvasToWindow(glm::vec2{canvas.x, canvas.y});
  return {p.x, p.y, canvas.w * scale_, canvas.h * scale_};
}

bool Letterbox::InsideCanvas(glm::vec2 canvas) const {
  return canvas.x >= 0 && canvas.y >= 0 && canvas.x < canvas_.x && canvas.y < canvas_.y;
}

}  // namespace engine
