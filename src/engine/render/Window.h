#pragma once
// The game's window: a resizable portrait window with the 9:16 canvas letterboxed inside, its
// input turned into InputEvents in canvas units, and frame pacing (at most fpsCap frames a
// second). Created only in window mode; SDL stays out of this header.

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/render/InputEvent.h"
#include "engine/render/Letterbox.h"

namespace engine {

struct WindowOptions {
  std::string title = "Sugarworks";
  int width = 540;
  int height = 960;
  bool resizable = true;
  bool hidden = false;
  // Software rendering: always under SDL's dummy video driver (the screenshot tests), and on
  // request (SW_SOFTWARE_RENDERER=1 in the environment).
  bool softwareRenderer = false;
  int fpsCap = 60;  // 0: no cap
};

class SdlRenderer;

class Window {
 public:
  // Null (with an error log saying why) when SDL cannot open a window.
  static std::unique_ptr<Window> Create(const WindowOptions& options = {});
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Moves the pending SDL events into the queue (pointer positions in canvas units).
  void PumpEvents(InputQueue& queue);
  bool closeRequested() const;
  // Text input (typed characters as TextInput events) on or off; the UI wants it while a
  // text field has the keyboard.
  void SetTextInput(bool on);

  glm::ivec2 size() const;             // window pixels the renderer draws to
  const Letterbox& letterbox() const;  // the canvas's place in it
  void SetSize(int width, int height);

  // Shows the rendered frame, then waits out the rest of the frame's share of a second.
  void Present();
  double lastFrameSeconds() const;  // real time between the last two presents

 private:
  friend class SdlRenderer;
  struct Impl;
  explicit Window(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
