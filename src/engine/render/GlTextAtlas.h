#pragma once
// Text runs for the GL renderer, rasterised once (SDL_ttf, white) into one shared texture, so
// the canvas's texts and its untextured shapes (the atlas's corner texel is white) draw in the
// same batches instead of one per run. Coverage only is kept (one byte a texel, swizzled to
// white with that alpha), exactly what the blended run holds.
//
// A full atlas starts afresh in a new texture: the old one stays until EndFrame, because the
// frame's queued draws still point at it. A run too wide for the atlas gets a texture of its own
// (kept until the atlas starts afresh). Internal to the render backend: needs the GL context
// current and GL headers included first.

#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderTypes.h"

namespace engine {

class FontLibrary;

class GlTextAtlas {
 public:
  struct Run {
    unsigned texture = 0;
    int width = 0, height = 0;  // the run's pixels
    Rect uv;                    // where they are in the texture, 0..1
  };

  GlTextAtlas(FontLibrary& fonts, int size);
  ~GlTextAtlas();
  GlTextAtlas(const GlTextAtlas&) = delete;
  GlTextAtlas& operator=(const GlTextAtlas&) = delete;

  // False when the run cannot be rasterised (no font, empty text).
  bool Find(int pixelSize, std::string_view text, Run& out);
  // The atlas's texture: texel (0, 0) is opaque white, for untextured triangles.
  unsigned texture() const { return texture_; }
  // After the frame's draws: frees what the frame retired.
  void EndFrame();

  int size() const { return size_; }
  std::size_t runCount() const { return runs_.size(); }
  int rasterisedThisFrame() const { return rasterised_; }
  int resets() const { return resets_; }

 private:
  struct Key {
    int pixelSize;
    std::string text;
  };
  struct KeyView {
    int pixelSize;
    std::string_view text;
  };
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(const KeyView& k) const;
    std::size_t operator()(const Key& k) const { return (*this)(KeyView{k.pixelSize, k.text}); }
  };
  struct Equal {
    using is_transparent = void;
    static KeyView View(const Key& k) { return {k.pixelSize, k.text}; }
    static KeyView View(const KeyView& k) { return k; }
    template <typename A, typename B>
    bool operator()(const A& a, const B& b) const {
      return View(a).pixelSize == View(b).pixelSize && View(a).text == View(b).text;
    }
  };
  struct Shelf {
    int y, height, x;  // x: where the next run goes
  };

  void StartAfresh();
  bool Place(int w, int h, int& x, int& y);
  unsigned NewTexture(int width, int height) const;

  FontLibrary& fonts_;
  int size_;
  unsigned texture_ = 0;
  std::vector<Shelf> shelves_;
  int nextShelfY_ = 0;
  std::unordered_map<Key, Run, Hash, Equal> runs_;
  std::vector<unsigned> ownTextures_;  // runs too wide for the atlas
  std::vector<unsigned> retired_;
  int rasterised_ = 0;
  int resets_ = 0;
};

}  // namespace engine
