#pragma once
// The renderer of window mode. Each frame: the letterbox bars, the world (shapes rasterised
// with depth, see WorldRasterizer, at the canvas viewport's pixel size), the billboards over it
// (farthest first), then the canvas items in order, scaled from 1080 × 1920 to the viewport.
//
// Textures are found by name through the texture source (by default: "<root>/<name>", ".png"
// added when the name has no extension; names with ".." or an absolute path are refused), or
// registered from memory. A texture that cannot be found is logged once and not drawn.
// Text is laid out with TextLayout and rasterised with SDL_ttf at the window's pixel size; the
// rasterised runs are cached (least recently used dropped first beyond textCacheLimit).

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureNames.h"

namespace engine {

class FontLibrary;
class Window;

struct SdlRendererOptions {
  std::string textureRoot;  // folder for the default texture source
  int textCacheLimit = 512; // rasterised text runs kept
};

// Draws into the window's SDL renderer: destroy it before the Window.
class SdlRenderer final : public Renderer {
 public:
  using TextureSource = engine::TextureSource;

  SdlRenderer(Window& window, FontLibrary& fonts, const SdlRendererOptions& options = {});
  ~SdlRenderer() override;

  void Render(const Camera& camera, const DrawList& list) override;
  bool Screenshot(const std::string& path) override;
  bool drawsAnything() const override { return true; }

  // The last rendered frame, read back from the window.
  Image ReadPixels();

  void SetTextureSource(TextureSource source);
  // Adds or replaces a texture by name.
  void RegisterTexture(const std::string& name, const Image& image);
  // Size in pixels of a texture (loaded on demand); {0, 0} when there is none.
  glm::ivec2 TextureSize(const std::string& name);

  const RenderStats& stats() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
