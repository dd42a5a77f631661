#include <gtest/gtest.h>

#include "engine/render/FontLibrary.h"
#include "engine/render/TextLayoutCache.h"

namespace engine {
namespace {

FontLibrary& Fonts() {
  static FontLibrary fonts;
  return fonts;
}

TextStyle Style(float size, bool wrap = true) {
  TextStyle s;
  s.fontSize = size;
  s.alignment = TextAnchor::MiddleCenter;
  s.wrap = wrap;
  return s;
}

// The cached layout must draw exactly what a fresh one does, whatever colour the text has.
TEST(TextLayoutCacheTest, DrawsWhatAFreshLayoutDrawsInAnyColour) {
  TextLayoutCache cache(Fonts());
  struct Case {
    const char* text;
    glm::vec2 rect;
    TextStyle style;
    Color color;
  };
  const Case cases[] = {
      {"Cocoa factory  Lv.3", {400, 68}, Style(44, false), Color::White()},
      {"a <color=#FF000080>red</color> word that wraps over lines", {220, 200}, Style(32), Color{0.2f, 0.4f, 0.6f, 0.5f}},
      {"巧克力工厂 等级3", {200, 120}, Style(40), Color::RGBA8(0xff, 0xd2, 0x3f, 40)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    for (int frame = 0; frame < 2; ++frame) {  // the first lays out, the second is found
      const TextLayoutResult fresh = LayoutText(Fonts(), c.text, c.rect, c.style, c.color);
      const TextLayoutResult& cached = cache.Get(c.text, c.rect, c.style);
      ASSERT_EQ(cached.runs.size(), fresh.runs.size());
      EXPECT_EQ(cached.fontSize, fresh.fontSize);
      EXPECT_EQ(cached.lineCount, fresh.lineCount);
      for (std::size_t i = 0; i < fresh.runs.size(); ++i) {
        EXPECT_EQ(cached.runs[i].text, fresh.runs[i].text);
        EXPECT_EQ(cached.runs[i].position, fresh.runs[i].position);
        const Color tinted = TintedRunColor(cached.runs[i], c.color), want = fresh.runs[i].color;
        EXPECT_FLOAT_EQ(tinted.r, want.r);
        EXPECT_FLOAT_EQ(tinted.g, want.g);
        EXPECT_FLOAT_EQ(tinted.b, want.b);
        EXPECT_FLOAT_EQ(tinted.a, want.a);
      }
      cache.EndFrame();
    }
  }
  EXPECT_EQ(cache.size(), 3u);
}

// Same text in another box or style is another layout; the same one is not laid out twice.
TEST(TextLayoutCacheTest, KeysOnRectAndStyleAndKeepsWhatIsUsedWhenOverItsLimit) {
  TextLayoutCache cache(Fonts(), 2);
  const TextLayoutResult* first = &cache.Get("a long sentence of words", {600, 100}, Style(32));
  EXPECT_EQ(&cache.Get("a long sentence of words", {600, 100}, Style(32)), first);
  EXPECT_NE(cache.Get("a long sentence of words", {120, 300}, Style(32)).lineCount, first->lineCount);
  cache.Get("a long sentence of words", {600, 100}, Style(32, false));
  EXPECT_EQ(cache.size(), 3u);
  cache.EndFrame();  // over the limit, but all were used in this frame
  EXPECT_EQ(cache.size(), 3u);
  cache.Get("a long sentence of words", {600, 100}, Style(32));
  cache.EndFrame();  // the two not used in this frame go
  EXPECT_EQ(cache.size(), 1u);
}

}  // namespace
}  // namespace engine
