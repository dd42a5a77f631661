#pragma once
// Turns a frame's DrawList into pixels. Window mode uses GlRenderer (SdlRenderer when there is
// no OpenGL, and for screenshots under SDL's dummy driver); headless mode uses NullRenderer,
// which draws nothing and costs nothing, so the game runs the same either way.
//
// Per frame: build the DrawList, Render(camera, list), then Window::Present(). A Screenshot
// taken between Render and Present holds exactly that frame.

#include <string>

namespace engine {

class Camera;
struct DrawList;

// What the last frame cost, for tests and benchmarks.
struct RenderStats {
  int worldTriangles = 0;
  int canvasItems = 0;
  int textRunsRasterised = 0;  // this frame (cache misses)
  int textCacheSize = 0;
  int textureCount = 0;
  int drawCalls = 0;  // OpenGL only
};

class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual void Render(const Camera& camera, const DrawList& list) = 0;
  // Writes the last rendered frame as a PNG; false (logged) when it cannot.
  virtual bool Screenshot(const std::string& path) = 0;
  // False for the null renderer: callers may skip building draw lists.
  virtual bool drawsAnything() const = 0;
};

class NullRenderer final : public Renderer {
 public:
  void Render(const Camera&, const DrawList&) override {}
  bool Screenshot(const std::string& path) override;
  bool drawsAnything() const override { return false; }
};

}  // namespace engine
