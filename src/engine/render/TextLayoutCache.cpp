/*
 * Finds a layout by text, rect size and style, and runs LayoutText only on a miss. Lookups use a
 * KeyView that borrows the text and style; an owning Key is built only for a new entry. Get stamps
 * entries with the frame number that EndFrame evicts by.
 */
#include "engine/render/TextLayoutCache.h"

#include <functional>

namespace engine {

namespace {

// A field that affects hashing must also be compared here, or equal keys could hash differently.
bool SameStyle(const TextStyle& a, const TextStyle& b) {
  return a.fontSize == b.fontSize && a.alignment == b.alignment && a.wrap == b.wrap && a.truncate == b.truncate &&
         a.lineSpacing == b.lineSpacing && a.richText == b.richText;
}

void Mix(std::size_t& h, std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); }

}  // namespace

bool TextLayoutCache::Key::operator==(const Key& o) const {
  return text == o.text && rectSize == o.rectSize && SameStyle(style, o.style);
}

std::size_t TextLayoutCache::Hash::operator()(const KeyView& k) const {
  std::size_t h = std::hash<std::string_view>{}(k.text);
  Mix(h, std::hash<float>{}(k.rectSize.x));
  Mix(h, std::hash<float>{}(k.rectSize.y));
  Mix(h, std::hash<float>{}(k.style->fontSize));
  // The flags start at 16, above the alignment values 0 to 8, so the bits do not overlap.
  Mix(h, static_cast<std::size_t>(k.style->alignment) | (k.style->wrap ? 16u : 0u) | (k.style->truncate ? 32u : 0u) |
             (k.style->richText ? 64u : 0u));
  Mix(h, std::hash<float>{}(k.style->lineSpacing));
  return h;
}

bool TextLayoutCache::Equal::operator()(const KeyView& a, const Key& b) const {
  return a.text == b.text && a.rectSize == b.rectSize && SameStyle(*a.style, b.style);
}

const TextLayoutResult& TextLayoutCache::Get(std::string_view text, glm::vec2 rectSize, const TextStyle& style) {
  auto it = entries_.find(KeyView{text, rectSize, &style});
  if (it == entries_.end()) {
    Entry entry{LayoutText(fonts_, text, rectSize, style, Color::White()), frame_};
    it = entries_.emplace(Key{std::string(text), rectSize, style}, std::move(entry)).first;
  }
  it->second.lastUsed = frame_;
  // The reference survives later insertions, as map elements do not move, but not the entry's
  // eviction in EndFrame.
  return it->second.layout;
}

void TextLayoutCache::EndFrame() {
  // Must run before the frame number advances, or every entry would look unused. Entries used this
  // frame stay even beyond the limit.
  if (entries_.size() > limit_)
    std::erase_if(entries_, [this](const auto& e) { return e.second.lastUsed != frame_; });
  ++frame_;
}

}  // namespace engine
