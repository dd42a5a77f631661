/*
 * Converts colours between floats, packed 0xRRGGBBAA values and text, and intersects rectangles.
 * ParseColor brings both hex digits and colour names to the packed form, which FromPacked then
 * splits into channels.
 */
#include "engine/render/RenderTypes.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>
#include <utility>

namespace engine {

namespace {

std::uint8_t To8(float v) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The colour names rich text understands.
constexpr std::array<std::pair<std::string_view, std::uint32_t>, 22> kNamedColors{{
    {"aqua", 0x00ffffff},      {"black", 0x000000ff},     {"blue", 0x0000ffff},
    {"brown", 0xa52a2aff},     {"cyan", 0x00ffffff},      {"darkblue", 0x0000a0ff},
    {"fuchsia", 0xff00ffff},   {"green", 0x008000ff},     {"grey", 0x808080ff},
    {"lightblue", 0xadd8e6ff}, {"lime", 0x00ff00ff},      {"magenta", 0xff00ffff},
    {"maroon", 0x800000ff},    {"navy", 0x000080ff},      {"olive", 0x808000ff},
    {"orange", 0xffa500ff},    {"purple", 0x800080ff},    {"red", 0xff0000ff},
    {"silver", 0xc0c0c0ff},    {"teal", 0x008080ff},      {"white", 0xffffffff},
    {"yellow", 0xffff00ff},
}};

Color FromPacked(std::uint32_t v) {
  return Color::RGBA8(static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16),
                      static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v));
}

}  // namespace

std::uint8_t Color::R8() const { return To8(r); }
std::uint8_t Color::G8() const { return To8(g); }
std::uint8_t Color::B8() const { return To8(b); }
std::uint8_t Color::A8() const { return To8(a); }

// Text starting with '#' is decided by its digits alone and never falls through to the names,
// which match in any letter case.
std::optional<Color> ParseColor(std::string_view text) {
  if (!text.empty() && text.front() == '#') {
    std::string_view hex = text.substr(1);
    std::uint32_t value = 0;
    for (char c : hex) {
      int d = HexDigit(c);
      if (d < 0) return std::nullopt;
      // Overlong input may wrap here, which is harmless: the switch on the digit count rejects it.
      value = value * 16 + static_cast<std::uint32_t>(d);
    }
    switch (hex.size()) {
      case 3: {  // #RGB: each digit doubled
        std::uint32_t r = (value >> 8) & 0xf, g = (value >> 4) & 0xf, b = value & 0xf;
        // Multiplying by 17 repeats the digit, as 0xf * 17 = 0xff; "#f80" becomes 0xff8800ff, with
        // full alpha.
        return FromPacked((r * 17) << 24 | (g * 17) << 16 | (b * 17) << 8 | 0xff);
      }
      case 6: return FromPacked(value << 8 | 0xff);
      case 8: return FromPacked(value);
      default: return std::nullopt;
    }
  }
  std::string lower;
  lower.reserve(text.size());
  for (char c : text) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  for (const auto& [name, packed] : kNamedColors) {
    if (name == lower) return FromPacked(packed);
  }
  return std::nullopt;
}

Rect Rect::Intersect(const Rect& o) const {
  float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
  float x1 = std::min(xMax(), o.xMax()), y1 = std::min(yMax(), o.yMax());
  // Rectangles that only touch along an edge count as not meeting, and the sizes are set to zero
  // so they never come out negative.
  if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
