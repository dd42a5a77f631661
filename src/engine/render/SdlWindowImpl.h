#pragma once
// The window's SDL state, shared by the render backend's files only (SdlWindow.cpp,
// SdlBackend.cpp, GlBackend.cpp): nothing else includes SDL's video headers.

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include <glm/vec2.hpp>

#include "engine/render/Letterbox.h"
#include "engine/render/Window.h"

namespace engine {

// Mesa runs GL calls on a driver thread of its own when asked (mesa_glthread), so the game's
// thread only queues them. Mesa reads the option once, when the display's first context is made:
// this must come before any context, the device probe's included. A value the user set stays.
inline void RequestGlDriverThread() { setenv("mesa_glthread", "true", 0); }

struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;  // software path
  SDL_GLContext gl = nullptr;        // OpenGL path
  int msaaSamples = 0;
  bool quit = false;
  bool minimised = false;
  bool hidden = false;
  Letterbox letterbox;
  int fpsCap = 60;
  Uint64 lastPresent = 0;
  Uint64 nextFrame = 0;  // when the next frame is due (performance counter)
  double lastFrameSeconds = 0;

  ~Impl() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (gl) SDL_GL_DeleteContext(gl);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  glm::ivec2 OutputSize() const {
    int w = 0, h = 0;
    if (gl) SDL_GL_GetDrawableSize(window, &w, &h);
    else SDL_GetRendererOutputSize(renderer, &w, &h);
    return {w, h};
  }

  void UpdateLetterbox() {
    glm::ivec2 s = OutputSize();
    letterbox = Letterbox(s.x, s.y);
  }

  // Window points (what mouse events report) to canvas units.
  glm::vec2 ToCanvas(int x, int y) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    glm::ivec2 out = OutputSize();
    glm::vec2 px(static_cast<float>(x) * static_cast<float>(out.x) / static_cast<float>(std::max(ww, 1)),
                 static_cast<float>(y) * static_cast<float>(out.y) / static_cast<float>(std::max(wh, 1)));
    return letterbox.WindowToCanvas(px);
  }
};

}  // namespace engine
