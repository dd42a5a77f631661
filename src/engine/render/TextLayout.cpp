/*
 * Text goes through stages: it is split into colour spans, decoded into one flat glyph array, cut
 * into lines paragraph by paragraph, then aligned and grouped into runs. After decoding, a line is
 * only an index range into that array, and a glyph's span index leads back to its colour.
 * Measuring takes the same path with truncation off and keeps only the size.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/render/FontLibrary.h"
#include "engine/render/RichText.h"

namespace engine {

namespace {

struct Glyph {
  char32_t cp;
  int span;  // index of its colour span
  float advance;
};

bool IsWide(char32_t cp) {
  return (cp >= 0x2e80 && cp <= 0x9fff) || (cp >= 0xac00 && cp <= 0xd7af) ||
         (cp >= 0xf900 && cp <= 0xfaff) || (cp >= 0xfe30 && cp <= 0xfe4f) ||
         (cp >= 0xff00 && cp <= 0xffef) || (cp >= 0x20000 && cp <= 0x2fa1f);
}

// Punctuation that must not begin a line.
bool NoBreakBefore(char32_t cp) {
  static constexpr std::u32string_view kClosing =
      U"，。、；：？！）」』】》〉”’…—·,.;:?!)]}%";
  return kClosing.find(cp) != std::u32string_view::npos;
}

bool IsSpace(char32_t cp) { return cp == U' ' || cp == U'\t' || cp == 0x3000; }

struct Line {
  std::size_t begin, end;  // glyph range, trailing spaces included
  float width;             // without trailing spaces
};

// Spaces at the end of the range are skipped before summing, so a range of spaces alone has width
// 0.
float WidthOf(const std::vector<Glyph>& g, std::size_t begin, std::size_t end) {
  while (end > begin && IsSpace(g[end - 1].cp)) --end;
  float w = 0;
  for (std::size_t i = begin; i < end; ++i) w += g[i].advance;
  return w;
}

// Breaks one paragraph (no "\n" inside) into lines.
void BreakParagraph(const std::vector<Glyph>& g, std::size_t begin, std::size_t end, float maxWidth,
                    std::vector<Line>& out) {
  // An empty paragraph still yields a line, so "a\n\nb" takes three. A maxWidth of 0 or less means
  // no wrapping.
  if (begin == end || maxWidth <= 0) {
    out.push_back({begin, end, WidthOf(g, begin, end)});
    return;
  }
  // Greedy: glyphs are added until one crosses the edge, then the line is cut at the last break
  // opportunity. With advances of 10 and maxWidth 35, "ab cd" overflows at "c" (width 40) and is
  // cut there, giving "ab " with width 20 and "cd" with width 20.
  std::size_t lineStart = begin;
  float width = 0;                   // of the glyphs since lineStart
  std::size_t breakAt = 0;           // a glyph a new line may start with (0 = none yet)
  for (std::size_t i = begin; i < end; ++i) {
    const Glyph& gl = g[i];
    if (i > lineStart) {
      char32_t prev = g[i - 1].cp;
      // A break falls after a whole group of spaces, so a wrapped line does not start with one.
      // Next to a wide character on either side no space is needed.
      bool opportunity = (IsSpace(prev) && !IsSpace(gl.cp)) ||
                         ((IsWide(gl.cp) || IsWide(prev)) && !IsSpace(gl.cp) && !NoBreakBefore(gl.cp));
      if (opportunity) breakAt = i;
    }
    width += gl.advance;
    if (IsSpace(gl.cp) || i == lineStart) continue;  // spaces may hang past the edge
    // The slack absorbs float rounding, so a text placed in a rect of exactly its measured width
    // does not wrap again.
    if (width > maxWidth + 0.01f) {
      // Without an opportunity on this line, the word itself is split before the glyph that
      // overflowed.
      std::size_t cut = breakAt > lineStart ? breakAt : i;
      if (cut == lineStart) continue;  // one glyph wider than the line: keep it
      out.push_back({lineStart, cut, WidthOf(g, lineStart, cut)});
      lineStart = cut;
      breakAt = 0;
      width = 0;
      // The glyphs from the cut up to i move down to the new line, so their advances are summed
      // again.
      for (std::size_t k = lineStart; k <= i; ++k) width += g[k].advance;
    }
  }
  out.push_back({lineStart, end, WidthOf(g, lineStart, end)});
}

}  // namespace

TextLayoutResult LayoutText(FontLibrary& fonts, std::string_view text, glm::vec2 rectSize,
                            const TextStyle& style, const Color& color) {
  TextLayoutResult result;
  int size = FontLibrary::PixelSize(style.fontSize);
  result.fontSize = size;
  result.lineHeight = fonts.LineHeight(size) * style.lineSpacing;

  std::vector<TextSpan> spans;
  if (style.richText) {
    spans = ParseRichText(text);
  } else {
    spans.push_back({std::string(text), std::nullopt});
  }

  std::vector<Glyph> glyphs;
  for (std::size_t s = 0; s < spans.size(); ++s) {
    const std::string& t = spans[s].text;
    for (std::size_t i = 0; i < t.size();) {
      // DecodeUtf8 moves i forward; the loop has no step of its own. Dropping "\r" makes "\r\n"
      // act as one line break.
      char32_t cp = DecodeUtf8(t, i);
      if (cp == U'\r') continue;
      float adv = cp == U'\n' ? 0.0f : fonts.Advance(cp, size);
      glyphs.push_back({cp, static_cast<int>(s), adv});
    }
  }

  std::vector<Line> lines;
  float maxWidth = style.wrap ? rectSize.x : 0.0f;
  std::size_t paraStart = 0;
  // Runs one step past the last glyph to close the last paragraph: empty text gives one line, and
  // "a\n" gives two.
  for (std::size_t i = 0; i <= glyphs.size(); ++i) {
    if (i == glyphs.size() || glyphs[i].cp == U'\n') {
      BreakParagraph(glyphs, paraStart, i, maxWidth, lines);
      paraStart = i + 1;
    }
  }

  std::size_t shown = lines.size();
  if (style.truncate && result.lineHeight > 0) {
    // The small addition keeps a quotient such as 2.99999 from losing a line that fits exactly.
    auto fit = static_cast<std::size_t>(std::floor(rectSize.y / result.lineHeight + 1e-4f));
    shown = std::min(shown, fit);
  }
  result.lineCount = static_cast<int>(shown);
  float totalHeight = result.lineHeight * static_cast<float>(shown);
  float widest = 0;
  for (std::size_t l = 0; l < shown; ++l) widest = std::max(widest, lines[l].width);
  result.size = {widest, totalHeight};

  int row = static_cast<int>(style.alignment) / 3;  // 0 upper, 1 middle, 2 lower
  int col = static_cast<int>(style.alignment) % 3;  // 0 left, 1 centre, 2 right
  // Negative when the lines are taller than the rect: with 60 in a rect of 40, middle starts at
  // -10 and lower at -20.
  float top = row == 0 ? 0.0f : row == 1 ? (rectSize.y - totalHeight) * 0.5f : rectSize.y - totalHeight;

  for (std::size_t l = 0; l < shown; ++l) {
    const Line& line = lines[l];
    float x = col == 0 ? 0.0f : col == 1 ? (rectSize.x - line.width) * 0.5f : rectSize.x - line.width;
    float y = top + result.lineHeight * static_cast<float>(l);
    std::size_t end = line.end;
    while (end > line.begin && IsSpace(glyphs[end - 1].cp)) --end;
    GlyphRun* run = nullptr;
    int runSpan = -1;
    for (std::size_t i = line.begin; i < end; ++i) {
      const Glyph& g = glyphs[i];
      if (!run || g.span != runSpan) {
        const auto& spanColor = spans[static_cast<std::size_t>(g.span)].color;
        Color c = spanColor ? Color{spanColor->r, spanColor->g, spanColor->b, spanColor->a * color.a}
                            : color;
        result.runs.push_back({{}, c, spanColor.has_value(), {x, y}, 0.0f, static_cast<int>(l)});
        // push_back may move the runs, so the pointer is taken afresh after each one.
        run = &result.runs.back();
        runSpan = g.span;
      }
      AppendUtf8(run->text, g.cp);
      run->width += g.advance;
      x += g.advance;
    }
  }
  // Runs of spaces only draw nothing.
  std::erase_if(result.runs, [](const GlyphRun& r) {
    // Runs go only after the size and line count are set, so dropping them does not change the
    // measurements.
    return std::all_of(r.text.begin(), r.text.end(), [](char c) { return c == ' ' || c == '\t'; });
  });
  return result;
}

glm::vec2 MeasureText(FontLibrary& fonts, std::string_view text, const TextStyle& style, float maxWidth) {
  TextStyle s = style;
  s.wrap = maxWidth > 0;
  // The rect passed below has height 0, and truncation would leave no lines to measure.
  s.truncate = false;
  return LayoutText(fonts, text, {maxWidth, 0.0f}, s, Color::White()).size;
}

}  // namespace engine
