#pragma once
// The game in its window, one frame at a time: the window (on OpenGL when the driver has it,
// with the anti-aliasing the device rating chose), the renderer, the running game and the
// frame loop's body. Window mode runs Frame() until it answers false; the window tests drive
// the same session under Xvfb.

#include <memory>
#include <string>

#include "core/Game.h"

namespace engine {
struct DrawList;
class FontLibrary;
class Renderer;
class Window;
}  // namespace engine

class WindowSession {
 public:
  // fps: the frame cap from the command line (0: the "FrameRate" setting, else the game's 60).
  // Null, with the reason, when the game or the window cannot start.
  static std::unique_ptr<WindowSession> Open(const GameOptions& options, int fps, std::string& error);
  ~WindowSession();
  WindowSession(const WindowSession&) = delete;
  WindowSession& operator=(const WindowSession&) = delete;

  // Input, one game step, and (while the window is visible) one drawn frame, then the wait for
  // the next one. False once the window was closed.
  bool Frame();
  // The quit notification; the session is then destroyed.
  void Quit();

  Game& game() { return *game_; }
  engine::Window& window() { return *window_; }
  engine::Renderer& renderer() { return *renderer_; }
  int frameCap() const;

 private:
  WindowSession() = default;

  int fpsOption_ = 0;
  double dt_ = 1.0 / 60;
  std::unique_ptr<Game> game_;
  std::unique_ptr<engine::Window> window_;
  std::unique_ptr<engine::FontLibrary> fonts_;
  std::unique_ptr<engine::Renderer> renderer_;
  std::unique_ptr<engine::DrawList> frame_;  // kept: its lists keep their capacity
};
