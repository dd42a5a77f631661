#pragma once
// Laid-out texts kept between frames: the window lays out every visible text each frame, and
// most of them (signs, labels, counts) do not change from one frame to the next. An entry is
// found by the text, its rect's size and its style; the colour is left out, so a fading text
// stays one entry (TintedRunColor applies it).
//
// Call EndFrame once a frame: beyond `limit` entries, those not used in that frame go.

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

#include <glm/vec2.hpp>

#include "engine/render/TextLayout.h"

namespace engine {

class FontLibrary;

class TextLayoutCache {
 public:
  explicit TextLayoutCache(FontLibrary& fonts, std::size_t limit = 1024) : fonts_(fonts), limit_(limit) {}

  // The layout as LayoutText gives it for a white text; runs keep their tag colours.
  const TextLayoutResult& Get(std::string_view text, glm::vec2 rectSize, const TextStyle& style);
  void EndFrame();
  std::size_t size() const { return entries_.size(); }

 private:
  struct Key {
    std::string text;
    glm::vec2 rectSize;
    TextStyle style;
    bool operator==(const Key& o) const;
  };
  struct KeyView {
    std::string_view text;
    glm::vec2 rectSize;
    const TextStyle* style;
  };
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(const Key& k) const { return (*this)(KeyView{k.text, k.rectSize, &k.style}); }
    std::size_t operator()(const KeyView& k) const;
  };
  struct Equal {
    using is_transparent = void;
    bool operator()(const Key& a, const Key& b) const { return a == b; }
    bool operator()(const KeyView& a, const Key& b) const;
    bool operator()(const Key& a, const KeyView& b) const { return (*this)(b, a); }
  };
  struct Entry {
    TextLayoutResult layout;
    unsigned lastUsed = 0;
  };

  FontLibrary& fonts_;
  std::size_t limit_;
  unsigned frame_ = 0;
  std::unordered_map<Key, Entry, Hash, Equal> entries_;
};

// A run's colour for a text drawn in `color`: its tag's colour with the text's alpha, else the text's.
inline Color TintedRunColor(const GlyphRun& run, const Color& color) {
  return run.tagged ? Color{run.color.r, run.color.g, run.color.b, run.color.a * color.a} : color;
}

}  // namespace engine
