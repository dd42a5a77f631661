#pragma once
// Lays a text out in a rect: lines broken at "\n", and (with wrap) before a word that would
// cross the right edge; Chinese and Japanese characters break anywhere except before closing
// punctuation. A word longer than the line breaks where it must. Trailing spaces do not count
// towards a line's width. Lines are spaced by the font's line height times lineSpacing; with
// truncate, lines that do not fit wholly above the bottom are dropped. No best fit.
//
// The result is in the rect's own units (canvas units), relative to its top-left corner, made of
// glyph runs: one line's characters of one colour. Measuring (for layout and preferred sizes)
// and drawing use this same code, so they agree.

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/DrawList.h"

namespace engine {

class FontLibrary;

struct GlyphRun {
  std::string text;
  Color color;
  bool tagged = false;  // the colour comes from a rich-text tag (its alpha times the text's)
  glm::vec2 position{0.0f};  // top-left of the run's line box
  float width = 0.0f;
  int line = 0;
};

struct TextLayoutResult {
  std::vector<GlyphRun> runs;
  int fontSize = 0;          // the whole-pixel size laid out
  float lineHeight = 0.0f;   // after lineSpacing
  int lineCount = 0;         // lines shown (after truncation)
  glm::vec2 size{0.0f};      // extent of the shown lines: widest line × lines' height
};

TextLayoutResult LayoutText(FontLibrary& fonts, std::string_view text, glm::vec2 rectSize,
                            const TextStyle& style, const Color& color);

// The size the text wants: unwrapped when maxWidth <= 0, else wrapped at maxWidth.
glm::vec2 MeasureText(FontLibrary& fonts, std::string_view text, const TextStyle& style,
                      float maxWidth = 0.0f);

}  // namespace engine
