#include <epoxy/gl.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/render/FontLibrary.h"
#include "engine/render/GlTextAtlas.h"

namespace engine {

namespace {

// Transparent texels between runs, so that a sample just past a run's edge finds nothing.
constexpr int kPadding = 1;
// The white corner for untextured triangles.
constexpr int kWhiteSize = 2;
constexpr std::size_t kMaxOwnTextures = 32;

}  // namespace

std::size_t GlTextAtlas::Hash::operator()(const KeyView& k) const {
  return std::hash<std::string_view>{}(k.text) ^ (static_cast<std::size_t>(k.pixelSize) * 0x9e3779b97f4a7c15ULL);
}

GlTextAtlas::GlTextAtlas(FontLibrary& fonts, int size) : fonts_(fonts), size_(size) {
  GLint largest = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
  if (largest > 0) size_ = std::min(size_, static_cast<int>(largest));
  StartAfresh();
  resets_ = 0;
}

GlTextAtlas::~GlTextAtlas() {
  EndFrame();
  glDeleteTextures(1, &texture_);
  if (!ownTextures_.empty()) glDeleteTextures(static_cast<GLsizei>(ownTextures_.size()), ownTextures_.data());
}

unsigned GlTextAtlas::NewTexture(int width, int height) const {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
  // Runs are drawn at the pixel size they were rasterised at: nearest keeps them crisp.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
  glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
  return id;
}

void GlTextAtlas::StartAfresh() {
  if (texture_) retired_.push_back(texture_);
  retired_.insert(retired_.end(), ownTextures_.begin(), ownTextures_.end());
  ownTextures_.clear();
  runs_.clear();
  shelves_.clear();
  texture_ = NewTexture(size_, size_);
  // Only written texels are ever sampled: each slot is uploaded whole, its padding included.
  constexpr int corner = kWhiteSize + kPadding;
  std::uint8_t white[corner * corner] = {};
  for (int y = 0; y < kWhiteSize; ++y)
    for (int x = 0; x < kWhiteSize; ++x) white[y * corner + x] = 255;
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, corner, corner, GL_RED, GL_UNSIGNED_BYTE, white);
  nextShelfY_ = corner;
  ++resets_;
}

// Shelf packing: a slot goes on the first shelf tall enough (and not much taller) with room left,
// else on a new shelf below the others.
bool GlTextAtlas::Place(int pw, int ph, int& x, int& y) {
  for (Shelf& s : shelves_) {
    if (s.height >= ph && s.height <= ph + ph / 4 + 2 && s.x + pw <= size_) {
      x = s.x;
      y = s.y;
      s.x += pw;
      return true;
    }
  }
  if (nextShelfY_ + ph > size_ || pw > size_) return false;
  shelves_.push_back({nextShelfY_, ph, pw});
  x = 0;
  y = nextShelfY_;
  nextShelfY_ += ph;
  return true;
}

bool GlTextAtlas::Find(int pixelSize, std::string_view text, Run& out) {
  auto it = runs_.find(KeyView{pixelSize, text});
  if (it != runs_.end()) {
    out = it->second;
    return out.texture != 0;
  }
  Run run;
  TTF_Font* font = fonts_.Face(pixelSize);
  SDL_Surface* s = font ? TTF_RenderUTF8_Blended(font, std::string(text).c_str(), SDL_Color{255, 255, 255, 255}) : nullptr;
  if (font) ++rasterised_;
  SDL_Surface* argb = s ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
  if (argb && argb->w > 0 && argb->h > 0) {
    run.width = argb->w;
    run.height = argb->h;
    // The slot: the run with transparent padding around it. The blended run is white
    // throughout, so its alpha is all there is to keep.
    const int sw = run.width + 2 * kPadding, sh = run.height + 2 * kPadding;
    std::vector<std::uint8_t> slot(static_cast<std::size_t>(sw) * static_cast<std::size_t>(sh), 0);
    for (int y = 0; y < run.height; ++y) {
      const auto* row =
          reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch);
      std::uint8_t* out = &slot[static_cast<std::size_t>((y + kPadding) * sw + kPadding)];
      for (int x = 0; x < run.width; ++x) out[x] = static_cast<std::uint8_t>(row[x] >> 24);
    }
    int x = 0, y = 0;
    if (!Place(sw, sh, x, y)) {
      StartAfresh();
      if (!Place(sw, sh, x, y)) x = y = -1;
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (x >= 0) {
      run.texture = texture_;
      glBindTexture(GL_TEXTURE_2D, texture_);
      glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, sw, sh, GL_RED, GL_UNSIGNED_BYTE, slot.data());
      const float k = 1.0f / static_cast<float>(size_);
      run.uv = {static_cast<float>(x + kPadding) * k, static_cast<float>(y + kPadding) * k,
                static_cast<float>(run.width) * k, static_cast<float>(run.height) * k};
    } else {
      // Wider than the whole atlas; a few such are kept, then everything starts afresh.
      if (ownTextures_.size() >= kMaxOwnTextures) StartAfresh();
      run.texture = NewTexture(sw, sh);
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, sw, sh, GL_RED, GL_UNSIGNED_BYTE, slot.data());
      ownTextures_.push_back(run.texture);
      const float ku = 1.0f / static_cast<float>(sw), kv = 1.0f / static_cast<float>(sh);
      run.uv = {kPadding * ku, kPadding * kv, static_cast<float>(run.width) * ku, static_cast<float>(run.height) * kv};
    }
  }
  if (argb) SDL_FreeSurface(argb);
  if (s) SDL_FreeSurface(s);
  runs_.emplace(Key{pixelSize, std::string(text)}, run);
  out = run;
  return run.texture != 0;
}

void GlTextAtlas::EndFrame() {
  if (!retired_.empty()) glDeleteTextures(static_cast<GLsizei>(retired_.size()), retired_.data());
  retired_.clear();
  rasterised_ = 0;
}

}  // namespace engine
