#pragma once
// Turns a frame's DrawList into pixels. Window mode uses SdlRenderer; headless mode uses
// NullRenderer, which draws nothing and costs nothing, so the game runs the same either way.
//
// Per frame: build the DrawList, Render(camera, list), then Window::Present(). A Screenshot
// taken between Render and Present holds exactly that frame.

#include <string>

namespace engine {

class Camera;
struct DrawList;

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
