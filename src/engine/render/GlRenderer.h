#pragma once
// The window's renderer on the GPU (OpenGL 3.3 core, on the window's context). Each frame: the
// letterbox bars, the world's shapes as instanced unit meshes with a depth buffer, flat-shaded
// by the same sun as WorldRasterizer (anti-aliased when the window has samples), then the
// billboards and the canvas through CanvasPainter as textured triangles, cut by scissor rects.
// The game's thread only packs instance data and vertices; no pixel is touched on the CPU.
//
// Textures are found as SdlRenderer finds them (same names, same refusals); text runs are
// rasterised as it does, once, into one shared texture (GlTextAtlas).

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureNames.h"

namespace engine {

class FontLibrary;
class Window;

struct GlRendererOptions {
  std::string textureRoot;   // folder for the default texture source
  int textAtlasSize = 2048;  // texels a side of the text runs' texture (lowered to what GL allows)
};

// Destroy it before the Window (it uses the window's context).
class GlRenderer final : public Renderer {
 public:
  // The window must carry an OpenGL context (Window::usesOpenGL).
  GlRenderer(Window& window, FontLibrary& fonts, const GlRendererOptions& options = {});
  ~GlRenderer() override;

  void Render(const Camera& camera, const DrawList& list) override;
  bool Screenshot(const std::string& path) override;
  bool drawsAnything() const override { return true; }

  // The last rendered frame, read back before it is shown.
  Image ReadPixels();

  void SetTextureSource(TextureSource source);
  void RegisterTexture(const std::string& name, const Image& image);

  const RenderStats& stats() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
