#pragma once
// Small value types shared by the drawing layer: colours and rectangles.
// Canvas and window coordinates are y-down with the origin at the top-left corner.

#include <cstdint>
#include <optional>
#include <string_view>

#include <glm/vec2.hpp>

namespace engine {

// Straight (not premultiplied) RGBA, each channel 0..1.
struct Color {
  float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;

  static constexpr Color RGBA8(std::uint8_t r, std::uint8_t g, std::uint8_t b,
                               std::uint8_t a = 255) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }

  Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  bool operator==(const Color&) const = default;

  // Channels clamped to 0..1 and rounded to 0..255.
  std::uint8_t R8() const;
  std::uint8_t G8() const;
  std::uint8_t B8() const;
  std::uint8_t A8() const;
};

// A colour as rich-text tags and colour fields write it: "#RGB", "#RRGGBB", "#RRGGBBAA" or one of
// the named colours ("red", "green", "white", "yellow", "orange", ...). Nothing for other text.
std::optional<Color> ParseColor(std::string_view text);

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;

  float xMax() const { return x + w; }
  float yMax() const { return y + h; }
  glm::vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
  bool Contains(glm::vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
  bool empty() const { return w <= 0 || h <= 0; }
  // The overlap of both (empty when they do not meet).
  Rect Intersect(const Rect& o) const;
  bool operator==(const Rect&) const = default;
};

}  // namespace engine
