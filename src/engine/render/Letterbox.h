#pragma once
// The UI's 1080 × 1920 reference canvas fitted into a window of any size: the 9:16 aspect is
// kept, the canvas is centred, and bars fill what is left. The world view fills the same
// viewport, so canvas points are also the world camera's screen (y flipped).

#include <glm/vec2.hpp>

#include "engine/render/RenderTypes.h"

namespace engine {

class Letterbox {
 public:
  static constexpr float kCanvasWidth = 1080.0f;
  static constexpr float kCanvasHeight = 1920.0f;

  Letterbox() : Letterbox(540, 960) {}
  Letterbox(int windowWidth, int windowHeight,
            glm::vec2 canvasSize = {kCanvasWidth, kCanvasHeight});

  glm::vec2 canvasSize() const { return canvas_; }
  // The canvas's place in the window, in window pixels.
  const Rect& viewport() const { return viewport_; }
  float scale() const { return scale_; }  // window pixels per canvas unit

  glm::vec2 WindowToCanvas(glm::vec2 window) const;
  glm::vec2 CanvasToWindow(glm::vec2 canvas) const;
  Rect CanvasToWindow(const Rect& canvas) const;
  bool InsideCanvas(glm::vec2 canvas) const;

  // Canvas (y down) to the world camera's screen points (y up) on a screen of canvas size.
  glm::vec2 CanvasToScreen(glm::vec2 canvas) const { return {canvas.x, canvas_.y - canvas.y}; }
  glm::vec2 ScreenToCanvas(glm::vec2 screen) const { return {screen.x, canvas_.y - screen.y}; }

 private:
  glm::vec2 canvas_;
  Rect viewport_;
  float scale_ = 1.0f;
};

}  // namespace engine
