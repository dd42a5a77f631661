/*
 * Pins down how marked-up text becomes coloured spans, along with the colour and UTF-8 helpers.
 * Tables pair an input with its exact result, and each row's input is printed on failure.
 * Malformed input is expected to yield no colour, literal text or a replacement character, never
 * an error.
 */
#include <gtest/gtest.h>

#include "engine/render/RichText.h"

namespace engine {
namespace {

TEST(ColorTest, ParsesHexAndNames) {
  struct Case { const char* text; std::optional<Color> expected; };
  // Short hex doubles each digit, so #fa0 means ffaa00. Names ignore case and must match whole,
  // and green is the CSS value 128, not 255.
  const Case cases[] = {
      {"#ff0000", Color::RGBA8(255, 0, 0)},
      {"#00FF0080", Color::RGBA8(0, 255, 0, 128)},
      {"#fa0", Color::RGBA8(0xff, 0xaa, 0x00)},
      {"red", Color::RGBA8(255, 0, 0)},
      {"Green", Color::RGBA8(0, 128, 0)},
      {"yellow", Color::RGBA8(255, 255, 0)},
      {"#12345", std::nullopt},
      {"#gg0000", std::nullopt},
      {"reddish", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseColor(c.text), c.expected) << c.text;
}

TEST(RichTextTest, SplitsTextIntoColouredSpans) {
  const Color red = Color::RGBA8(255, 0, 0), green = Color::RGBA8(0, 128, 0);
  const Color blue = Color::RGBA8(0x11, 0x22, 0xff);
  struct Case { const char* text; std::vector<TextSpan> spans; };
  // Closing a nested colour returns to the one around it. Neighbouring text of equal colour is
  // joined into one span, even across dropped tags. After the unknown colour "nope" its opening
  // tag stays as text, but the closing tag still vanishes.
  const Case cases[] = {
      {"plain", {{"plain", std::nullopt}}},
      {"金币<color=red>不足</color>!", {{"金币", std::nullopt}, {"不足", red}, {"!", std::nullopt}}},
      {"<color=#1122ff>a<color=green>b</color>c</color>d",
       {{"a", blue}, {"b", green}, {"c", blue}, {"d", std::nullopt}}},
      {"<color=\"red\">q</color>", {{"q", red}}},
      {"<b>bold</b> <size=40>big</size>", {{"bold big", std::nullopt}}},
      // Not understood: shown as written.
      {"a<3 and <color=nope>x</color>", {{"a<3 and <color=nope>x", std::nullopt}}},
      {"<unknown>tag", {{"<unknown>tag", std::nullopt}}},
      {"open <color=red", {{"open <color=red", std::nullopt}}},
      // A stray closing tag changes nothing.
      {"</color>x", {{"x", std::nullopt}}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseRichText(c.text), c.spans) << c.text;
}

TEST(RichTextTest, Utf8DecodesAndReencodes) {
  const std::string text = "A金💰é";
  std::u32string cps;
  // DecodeUtf8 moves i past what it read, so the loop has no step of its own. The characters take
  // one to four bytes each.
  for (std::size_t i = 0; i < text.size();) cps.push_back(DecodeUtf8(text, i));
  EXPECT_EQ(cps, U"A金💰é");
  std::string back;
  for (char32_t cp : cps) AppendUtf8(back, cp);
  EXPECT_EQ(back, text);
  // A cut-off sequence decodes to the replacement character and moves on.
  std::string broken = "\xe9\x87";
  // The lead byte e9 announces three bytes but only two are present. The index moves by one, not
  // to the end, so decoding resumes at the very next byte.
  std::size_t i = 0;
  EXPECT_EQ(DecodeUtf8(broken, i), U'\uFFFD');
  EXPECT_EQ(i, 1u);
}

}  // namespace
}  // namespace engine
