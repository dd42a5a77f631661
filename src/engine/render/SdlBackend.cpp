// SDL's renderer as the window's drawing: the world rasterised in software (WorldRasterizer)
// and uploaded, then the widgets and the canvas through CanvasPainter as SDL_RenderGeometry
// batches. The fallback when there is no OpenGL, and the screenshot path under SDL's dummy driver.
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <list>
#include <unordered_map>

#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/CanvasPainter.h"
#include "engine/render/DrawList.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SdlWindowImpl.h"
#include "engine/render/TextureNames.h"
#include "engine/render/WorldRasterizer.h"

namespace engine {

// Draws a frame through SDL's renderer in the order bars, world, billboards, canvas. The world is
// rasterised on the CPU and copied in as one texture; CanvasPainter then calls back through the
// CanvasDevice methods for textures, text runs, clips and triangle batches. Image and text
// textures are cached by key across frames, failed lookups included, and all of them belong to the
// window's renderer. Render leaves the result in the back buffer, and Window::Present shows it.
// The assertions guard the cast in DrawTriangles, which hands CanvasVertex arrays to SDL without
// copying them.
static_assert(sizeof(CanvasVertex) == sizeof(SDL_Vertex) && offsetof(CanvasVertex, color) == offsetof(SDL_Vertex, color) &&
                  offsetof(CanvasVertex, uv) == offsetof(SDL_Vertex, tex_coord),
              "CanvasVertex is drawn as SDL_Vertex");

struct SdlRenderer::Impl final : CanvasDevice {
  struct TextureEntry {
    SDL_Texture* texture = nullptr;
    SDL_Texture* grey = nullptr;
    Image image;  // kept to make the grey copy on first use
    // Set when there is no texture to draw. The entry stays in the map, so the source is not
    // asked, nor a failure logged, on every frame.
    bool missing = false;
  };
  struct TextEntry {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    // This run's place in the lru list, which lets a hit move to the front without a search.
    std::list<std::string>::iterator lru;
  };

  Window::Impl& window;
  SDL_Renderer* r;
  FontLibrary& fonts;
  SdlRendererOptions options;
  TextureSource source;
  std::unordered_map<std::string, TextureEntry> textures;
  std::unordered_map<std::string, TextEntry> texts;
  // Holds the same keys as texts, one node for each entry; both must change together.
  std::list<std::string> lru;  // most recently used first
  SDL_Texture* worldTexture = nullptr;
  glm::ivec2 worldSize{0};
  WorldRasterizer raster;
  CanvasPainter painter;
  RenderStats stats;

  Impl(Window& w, FontLibrary& f, const SdlRendererOptions& o)
      : window(*w.impl_), r(w.impl_->renderer), fonts(f), options(o), source(TextureFolderSource(o.textureRoot)),
        painter(*this, f) {}

  ~Impl() override {
    for (auto& [name, t] : textures) {
      if (t.texture) SDL_DestroyTexture(t.texture);
      if (t.grey) SDL_DestroyTexture(t.grey);
    }
    for (auto& [key, t] : texts)
      if (t.texture) SDL_DestroyTexture(t.texture);
    if (worldTexture) SDL_DestroyTexture(worldTexture);
  }

  // ABGR8888 is a packed format, so on a little-endian machine its bytes lie in memory as R, G, B,
  // A. Null means SDL refused the texture, and callers treat that as nothing to draw.
  SDL_Texture* Upload(const Image& image) {
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
    if (!t) {
      Log::Error(std::string("texture not created: ") + SDL_GetError());
      return nullptr;
    }
    SDL_UpdateTexture(t, nullptr, image.rgba.data(), image.width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
  }

  // Loads on first use and remembers the outcome. The pointer stays valid while other names are
  // added, since unordered_map does not move its elements, but RegisterTexture on the same name
  // ends it.
  TextureEntry* FindEntry(const std::string& name) {
    auto it = textures.find(name);
    if (it == textures.end()) {
      TextureEntry entry;
      Image image;
      if (LoadNamedTexture(source, name, image)) {
        entry.texture = Upload(image);
        entry.image = std::move(image);
      }
      entry.missing = entry.texture == nullptr;
      it = textures.emplace(name, std::move(entry)).first;
    }
    return it->second.missing ? nullptr : &it->second;
  }

  // ---- CanvasDevice

  bool FindTexture(const std::string& name, bool grey, Texture& out) override {
    TextureEntry* entry = FindEntry(name);
    if (!entry) return false;
    SDL_Texture* tex = entry->texture;
    if (grey) {
      // The grey copy is made once from the kept image. If its upload fails, the coloured texture
      // is drawn instead and the next request tries again.
      if (!entry->grey) entry->grey = Upload(Greyscale(entry->image));
      if (entry->grey) tex = entry->grey;
    }
    out = {tex, entry->image.width, entry->image.height};
    return true;
  }

  bool TextTexture(int pixelSize, const std::string& text, Texture& out) override {
    // The separator keeps size and text apart: without it, size 1 with text "23" and size 12 with
    // text "3" would both give "123".
    std::string key = std::to_string(pixelSize) + '\x1f' + text;
    auto it = texts.find(key);
    if (it == texts.end()) {
      TextEntry entry;
      if (TTF_Font* font = fonts.Face(pixelSize)) {
        // Rendered in white, because SDL multiplies texture and vertex colours: one cached run
        // then serves every text colour.
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
        if (s) {
          entry.texture = SDL_CreateTextureFromSurface(r, s);
          entry.w = s->w;
          entry.h = s->h;
          SDL_FreeSurface(s);
          if (entry.texture) SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        }
        ++stats.textRunsRasterised;
      }
      // An entry is stored even when no texture came of it, as for an empty string, so a run that
      // fails is not tried again until it is trimmed. The key is copied into the list here, before
      // the map takes it by move.
      lru.push_front(key);
      entry.lru = lru.begin();
      it = texts.emplace(std::move(key), entry).first;
    } else {
      // Splicing relinks the node without copying it, so the iterator stored in the entry stays
      // valid.
      lru.splice(lru.begin(), lru, it->second.lru);
    }
    if (!it->second.texture) return false;
    out = {it->second.texture, it->second.w, it->second.h};
    return true;
  }

  void DrawTriangles(const void* texture, const std::vector<CanvasVertex>& vertices,
                     const std::vector<int>& indices) override {
    SDL_RenderGeometry(r, static_cast<SDL_Texture*>(const_cast<void*>(texture)),
                       reinterpret_cast<const SDL_Vertex*>(vertices.data()), static_cast<int>(vertices.size()),
                       indices.data(), static_cast<int>(indices.size()));
  }

  void SetClip(const PixelRect& clip) override {
    SDL_Rect rc{clip.x, clip.y, clip.w, clip.h};
    SDL_RenderSetClipRect(r, &rc);
  }

  // Between frames, so that no batch still points at a texture that goes.
  void TrimTextCache() {
    // A limit of zero or less counts as 1. The oldest run is at the back of the list, and the loop
    // runs once a frame, so a single frame may go over the limit.
    while (static_cast<int>(texts.size()) > std::max(options.textCacheLimit, 1)) {
      auto victim = texts.find(lru.back());
      if (victim->second.texture) SDL_DestroyTexture(victim->second.texture);
      texts.erase(victim);
      lru.pop_back();
    }
  }

  // ---- the frame

  void DrawWorld(const Camera& camera, const DrawList& list, const Rect& vp) {
    SDL_Rect dst{static_cast<int>(std::lround(vp.x)), static_cast<int>(std::lround(vp.y)),
                 static_cast<int>(std::lround(vp.w)), static_cast<int>(std::lround(vp.h))};
    // With no shapes the viewport is just filled, which spares the rasteriser and the upload;
    // worldTriangles keeps the 0 that Render set.
    if (list.shapes.empty()) {
      SDL_SetRenderDrawColor(r, list.clearColor.R8(), list.clearColor.G8(), list.clearColor.B8(), 255);
      SDL_RenderFillRect(r, &dst);
      return;
    }
    // Beyond the canvas's own resolution the world is scaled up rather than rasterised.
    glm::ivec2 size{std::min(dst.w, static_cast<int>(Letterbox::kCanvasWidth)),
                    std::min(dst.h, static_cast<int>(Letterbox::kCanvasHeight))};
    // A viewport that rounds to zero would ask for a texture without area, which SDL refuses.
    size = glm::max(size, glm::ivec2(1));
    // The texture and the raster's buffers are remade together, as the upload below takes its row
    // length from size. Testing for a null texture as well makes a failed creation try again on
    // the next frame.
    if (size != worldSize || !worldTexture) {
      if (worldTexture) SDL_DestroyTexture(worldTexture);
      worldTexture = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, size.x, size.y);
      worldSize = size;
      raster.Resize(size.x, size.y);
    }
    raster.Render(camera, list.shapes, list.clearColor);
    stats.worldTriangles = raster.trianglesDrawn();
    if (!worldTexture) return;
    SDL_UpdateTexture(worldTexture, nullptr, raster.pixels().data(), size.x * 4);
    // Stretches the raster over the whole viewport: a viewport of 2160 × 3840 gets a raster of
    // 1080 × 1920 drawn at twice its size.
    SDL_RenderCopy(r, worldTexture, nullptr, &dst);
  }

  void Render(const Camera& camera, const DrawList& list) {
    stats.worldTriangles = 0;
    stats.textRunsRasterised = 0;
    const Letterbox& lb = window.letterbox;
    const Rect& vp = lb.viewport();

    // The clip is renderer state that outlasts a frame, and one left set would cut the world.
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawColor(r, list.barColor.R8(), list.barColor.G8(), list.barColor.B8(), 255);
    SDL_RenderClear(r);
    DrawWorld(camera, list, vp);

    painter.Begin(vp);
    painter.DrawBillboards(camera, list.billboards);
    painter.DrawCanvas(list.canvas, lb.scale());
    painter.End();
    // The painter may leave its last clip in place; it is cleared for whatever draws next.
    SDL_RenderSetClipRect(r, nullptr);
    TrimTextCache();
    // Counted after the trim, so textCacheSize is what the next frame starts with. textureCount
    // includes names that were looked up and not found.
    stats.canvasItems = painter.itemsDrawn();
    stats.textCacheSize = static_cast<int>(texts.size());
    stats.textureCount = static_cast<int>(textures.size());
  }
};

SdlRenderer::SdlRenderer(Window& window, FontLibrary& fonts, const SdlRendererOptions& options)
    : impl_(std::make_unique<Impl>(window, fonts, options)) {}

SdlRenderer::~SdlRenderer() = default;

void SdlRenderer::Render(const Camera& camera, const DrawList& list) { impl_->Render(camera, list); }

// Reads the renderer's current target. SDL leaves the back buffer undefined after a present, so
// this belongs between Render and Window::Present. A failure returns an empty image, which
// Screenshot turns into false.
Image SdlRenderer::ReadPixels() {
  glm::ivec2 s = impl_->window.OutputSize();
  Image image(s.x, s.y);
  if (SDL_RenderReadPixels(impl_->r, nullptr, SDL_PIXELFORMAT_ABGR8888, image.rgba.data(), s.x * 4) != 0) {
    Log::Error(std::string("the frame cannot be read back: ") + SDL_GetError());
    return {};
  }
  return image;
}

bool SdlRenderer::Screenshot(const std::string& path) {
  Image image = ReadPixels();
  if (image.empty()) return false;
  return SavePng(path, image);
}

// Affects names looked up from now on; those already in the map keep their entry, missing ones
// too.
void SdlRenderer::SetTextureSource(TextureSource source) { impl_->source = std::move(source); }

// The old textures are destroyed at once, so call this between frames, when no batch refers to
// them. An empty image registers the name as missing, and the source is then not asked for it.
void SdlRenderer::RegisterTexture(const std::string& name, const Image& image) {
  auto it = impl_->textures.find(name);
  if (it != impl_->textures.end()) {
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    if (it->second.grey) SDL_DestroyTexture(it->second.grey);
    impl_->textures.erase(it);
  }
  Impl::TextureEntry entry;
  if (!image.empty()) entry.texture = impl_->Upload(image);
  entry.image = image;
  entry.missing = entry.texture == nullptr;
  impl_->textures.emplace(name, std::move(entry));
}

// Creates the texture as well as reading its size, so a first call can cost a file load and an
// upload.
glm::ivec2 SdlRenderer::TextureSize(const std::string& name) {
  Impl::TextureEntry* e = impl_->FindEntry(name);
  return e ? glm::ivec2(e->image.width, e->image.height) : glm::ivec2(0);
}

const RenderStats& SdlRenderer::stats() const { return impl_->stats; }

}  // namespace engine
