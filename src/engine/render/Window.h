#pragma once
// The game's window: a resizable portrait window with the 9:16 canvas letterboxed inside, its
// input turned into InputEvents in canvas units, and frame pacing (at most fpsCap frames a
// second, sleeping between them). Created only in window mode; SDL stays out of this header.
//
// With `openGL` the window carries an OpenGL 3.3 core context (for GlRenderer); when none can
// be made it falls back to SDL's software renderer (for SdlRenderer) with a warning, and
// usesOpenGL() says which it got.

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/render/InputEvent.h"
#include "engine/render/Letterbox.h"

namespace engine {

struct WindowOptions {
  std::string title = "Sugarworks";
  std::string iconPath;  // a PNG for the title bar and task switcher; empty: none
  int width = 540;
  int height = 960;
  bool resizable = true;
  bool hidden = false;
  // Software rendering: always under SDL's dummy video driver (the screenshot tests), and on
  // request (SW_SOFTWARE_RENDERER=1 in the environment).
  bool softwareRenderer = false;
  bool openGL = false;
  int msaaSamples = 0;  // OpenGL: multisampled anti-aliasing (0 = off), lowered to what the driver has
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
  // False while minimised or hidden: nothing needs drawing then.
  bool visible() const;
  void SetVisible(bool visible);
  bool usesOpenGL() const;
  int msaaSamples() const;  // the samples the OpenGL context really has

  void SetFpsCap(int fps);
  int fpsCap() const;

  glm::ivec2 size() const;             // window pixels the renderer draws to
  const Letterbox& letterbox() const;  // the canvas's place in it
  void SetSize(int width, int height);

  // Shows the rendered frame, then waits out the rest of the frame's share of a second.
  void Present();
  // Waits out the frame without showing anything (a minimised window); wakes early for input.
  void Idle(int fps);
  double lastFrameSeconds() const;  // real time between the last two presents

  struct Impl;  // the render backend's (SdlWindowImpl.h)

 private:
  friend class SdlRenderer;
  friend class GlRenderer;
  void Pace(int fps, bool wakeOnEvent);
  explicit Window(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
