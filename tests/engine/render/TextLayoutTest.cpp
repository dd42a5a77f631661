/*
 * Lays out and measures short texts with FontLibrary and checks where lines break, where runs
 * land, which colours they carry and how large the result is. The fixture shares one font library
 * between its tests and skips them when no suitable font is installed. Expected widths and heights
 * come from MeasureText, Advance and LineHeight on that same library, so the numbers follow the
 * installed font instead of being fixed pixels. The last test stands outside the fixture, because
 * it covers the case where the font file is missing.
 */
#include <gtest/gtest.h>

#include "engine/render/FontLibrary.h"
#include "engine/render/TextLayout.h"

namespace engine {
namespace {

class TextLayoutTest : public ::testing::Test {
 protected:
  static FontLibrary& Fonts() {
    // A function-local static is built on first use and then kept, so the font is loaded once for
    // the whole test program.
    static FontLibrary fonts;
    return fonts;
  }
  void SetUp() override {
    // A skip raised in SetUp keeps the test body from running, so the bodies may take the font for
    // granted.
    if (!Fonts().available()) GTEST_SKIP() << "no CJK font installed (fonts-wqy-microhei)";
  }
  // The text of each shown line, in order.
  static std::vector<std::string> Lines(const TextLayoutResult& r) {
    // Sized by lineCount and not by the runs, so a line without runs still appears, as an empty
    // string. Each run.line must be below lineCount, since the index is not checked.
    std::vector<std::string> lines(static_cast<std::size_t>(r.lineCount));
    for (const GlyphRun& run : r.runs) lines[static_cast<std::size_t>(run.line)] += run.text;
    return lines;
  }
  static TextStyle Style(float size, TextAnchor align = TextAnchor::UpperLeft) {
    TextStyle s;
    s.fontSize = size;
    s.alignment = align;
    return s;
  }
};

TEST_F(TextLayoutTest, FindsTheChineseFontThroughFontconfig) {
  int index = -1;
  std::string file = FontLibrary::FindFontFile(FontLibrary::kDefaultFamily, &index);
  EXPECT_NE(file.find("wqy"), std::string::npos) << file;
  EXPECT_GE(index, 0);
  // Chinese glyphs are square, Latin ones narrower.
  EXPECT_NEAR(Fonts().Advance(U'金', 40), 40.0f, 2.0f);
  EXPECT_LT(Fonts().Advance(U'i', 40), 20.0f);
}

TEST_F(TextLayoutTest, BreaksLinesWhereTheyMayBreak) {
  // A box 4.5 characters wide holds four and not a fifth. With "金币不足。好" the fifth is a full stop,
  // which may not open a line, so "足" moves down with it and only three characters stay above.
  const float zh = Fonts().Advance(U'金', 40);
  struct Case { std::string text; float width; std::vector<std::string> lines; };
  const std::vector<Case> cases = {
      {"one two three", 10000, {"one two three"}},
      {"first\nsecond", 10000, {"first", "second"}},
      {"aaa bbb", MeasureText(Fonts(), "aaa b", Style(40)).x, {"aaa", "bbb"}},
      // Chinese breaks between any two characters...
      {"金币不足金币", zh * 4.5f, {"金币不足", "金币"}},
      // ...but never puts closing punctuation at the start of a line.
      {"金币不足。好", zh * 4.5f, {"金币不", "足。好"}},
      // A word longer than the line is cut where it must be.
      {"abcdefghijklmnop", MeasureText(Fonts(), "abcdefgh", Style(40)).x, {"abcdefgh", "ijklmnop"}},
      {"", 100, {""}},
  };
  for (const Case& c : cases) {
    TextLayoutResult r = LayoutText(Fonts(), c.text, {c.width, 1000}, Style(40), Color::White());
    std::vector<std::string> lines = Lines(r);
    // Empty text is judged only by having no runs; its row skips the comparison of lines.
    if (c.text.empty()) {
      EXPECT_TRUE(r.runs.empty());
      continue;
    }
    EXPECT_EQ(lines, c.lines) << c.text;
  }
}

TEST_F(TextLayoutTest, AlignsInsideTheRect) {
  const glm::vec2 rect{600, 300};
  // The free space is 600 - w across and 300 - lh down. An anchor puts none, half or all of it
  // before the text, which gives the expected top left corner of the run.
  const float w = MeasureText(Fonts(), "Hello", Style(40)).x;
  const float lh = Fonts().LineHeight(40);
  struct Case { TextAnchor align; float x, y; };
  const Case cases[] = {
      {TextAnchor::UpperLeft, 0, 0},
      {TextAnchor::MiddleCenter, (600 - w) / 2, (300 - lh) / 2},
      {TextAnchor::LowerRight, 600 - w, 300 - lh},
      {TextAnchor::UpperRight, 600 - w, 0},
  };
  for (const Case& c : cases) {
    TextLayoutResult r = LayoutText(Fonts(), "Hello", rect, Style(40, c.align), Color::White());
    // Has to be an ASSERT, because runs[0] is read right after it.
    ASSERT_EQ(r.runs.size(), 1u);
    EXPECT_NEAR(r.runs[0].position.x, c.x, 0.01f) << static_cast<int>(c.align);
    EXPECT_NEAR(r.runs[0].position.y, c.y, 0.01f) << static_cast<int>(c.align);
  }
}

TEST_F(TextLayoutTest, ColourTagsMakeSeparateRunsOnTheSameLine) {
  // The half-transparent base shows which part of the colour a tag replaces: "red" names no alpha,
  // so the run keeps 128/255 from the base.
  const Color base = Color::RGBA8(255, 255, 255, 128);
  TextLayoutResult r = LayoutText(Fonts(), "钱<color=red>不够</color>了", {1000, 100}, Style(30), base);
  ASSERT_EQ(r.runs.size(), 3u);
  EXPECT_EQ(r.runs[1].text, "不够");
  EXPECT_EQ(r.runs[1].color, (Color{1, 0, 0, base.a}));  // the tag's colour, the text's alpha
  EXPECT_EQ(r.runs[2].color, base);
  // The text is aligned to the left, so the first run starts at 0 and each later one starts at the
  // summed widths of those before it.
  EXPECT_NEAR(r.runs[1].position.x, r.runs[0].width, 0.01f);
  EXPECT_NEAR(r.runs[2].position.x, r.runs[0].width + r.runs[1].width, 0.01f);
  // Without rich text the tags are ordinary characters.
  TextStyle plain = Style(30);
  plain.richText = false;
  r = LayoutText(Fonts(), "<color=red>x</color>", {1000, 100}, plain, base);
  ASSERT_EQ(r.runs.size(), 1u);
  EXPECT_EQ(r.runs[0].text, "<color=red>x</color>");
}

TEST_F(TextLayoutTest, TruncateDropsLinesBelowTheRect) {
  const float lh = Fonts().LineHeight(30);
  TextStyle s = Style(30);
  s.truncate = true;
  // Two lines need 2 * lh and fit into 2.5 * lh; the third would end at 3 * lh, so it is dropped
  // whole and not shown in part.
  TextLayoutResult r = LayoutText(Fonts(), "1\n2\n3\n4", {200, lh * 2.5f}, s, Color::White());
  EXPECT_EQ(Lines(r), (std::vector<std::string>{"1", "2"}));
  s.truncate = false;
  r = LayoutText(Fonts(), "1\n2\n3\n4", {200, lh * 2.5f}, s, Color::White());
  EXPECT_EQ(r.lineCount, 4);
  // Without truncation the reported size may exceed the rect: four lines in a box 2.5 lines high.
  EXPECT_NEAR(r.size.y, lh * 4, 0.01f);
  s.lineSpacing = 1.5f;
  r = LayoutText(Fonts(), "1\n2", {200, 1000}, s, Color::White());
  EXPECT_NEAR(r.runs[1].position.y, lh * 1.5f, 0.01f);
}

TEST_F(TextLayoutTest, MeasureMatchesTheLaidOutSize) {
  TextStyle s = Style(36);
  glm::vec2 one = MeasureText(Fonts(), "升级 Upgrade", s);
  EXPECT_GT(one.x, 0);
  EXPECT_NEAR(one.y, Fonts().LineHeight(36), 0.01f);
  // One unit more than the wider word leaves room for either word but not for both, which forces
  // two lines. The measured width is then that of the longest line, not the limit passed in.
  float longest = std::max(MeasureText(Fonts(), "升级", s).x, MeasureText(Fonts(), "Upgrade", s).x);
  glm::vec2 wrapped = MeasureText(Fonts(), "升级 Upgrade", s, longest + 1);
  EXPECT_FLOAT_EQ(wrapped.x, longest);
  EXPECT_NEAR(wrapped.y, Fonts().LineHeight(36) * 2, 0.01f);
  // Trailing spaces do not widen the text.
  EXPECT_FLOAT_EQ(MeasureText(Fonts(), "ab   ", s).x, MeasureText(Fonts(), "ab", s).x);
}

TEST(FontLibraryTest, MissingFontFallsBackToStandInMetrics) {
  FontLibrary fonts("/nonexistent/font.ttf");
  EXPECT_FALSE(fonts.available());
  // Without a font, a Latin letter advances half the font size and a Chinese one the full size, so
  // "ab金" at 20 measures 10 + 10 + 20 = 40.
  EXPECT_FLOAT_EQ(fonts.Advance(U'a', 20), 10.0f);
  EXPECT_FLOAT_EQ(fonts.Advance(U'金', 20), 20.0f);
  TextStyle s;
  s.fontSize = 20;
  EXPECT_FLOAT_EQ(MeasureText(fonts, "ab金", s).x, 40.0f);
}

}  // namespace
}  // namespace engine
