// The order board drawn over an airship: per line the sweet's icon, "received/wanted" and a
// bar as full as the line is loaded; the price on top.
#include <gtest/gtest.h>

#include <algorithm>

#include "../support/GameFixture.h"
#include "world/OrderBoardDrawing.h"

namespace {

class OrderBoardDrawingTest : public GameFixture {
 protected:
  void SetUp() override {
    test.UseSourceAssets();
    StartGame();
  }
  template <typename T>
  static std::vector<const T*> Of(const std::vector<engine::CanvasItem>& items) {
    std::vector<const T*> out;
    for (const auto& i : items)
      if (const T* t = std::get_if<T>(&static_cast<const engine::CanvasItem::variant&>(i))) out.push_back(t);
    return out;
  }
};

TEST_F(OrderBoardDrawingTest, EachLineShowsItsIconCountAndLoadedShare) {
  OrderBoardLook look;
  look.price = "1.2K";
  look.lines = {{"Img_cj_巧克力", 12, 40}, {"Img_cj_蛋糕", 0, 20}};
  const auto items = OrderBoardItems(look);
  std::vector<std::string> texts;
  for (const auto* t : Of<engine::TextRun>(items)) texts.push_back(t->text);
  for (const char* expected : {"1.2K", "12/40", "0/20"})
    EXPECT_NE(std::find(texts.begin(), texts.end(), expected), texts.end()) << expected;
  // The bars: the first line's fill is 30 % of its frame, the empty line has none.
  std::vector<const engine::RoundedRect*> bars;
  for (const auto* r : Of<engine::RoundedRect>(items))
    if (r->rect.h <= 24) bars.push_back(r);
  ASSERT_EQ(bars.size(), 3u) << "two frames and one fill";
  EXPECT_NEAR(bars[1]->rect.w / (bars[0]->rect.w - 6), 0.3f, 0.01f);
  // The icons are the atlas's described sweets (a shape with a glyph), one per line.
  EXPECT_GE(texts.size(), 5u);
}

TEST_F(OrderBoardDrawingTest, AFullLineFillsItsBarAndAnOverloadedOneStopsThere) {
  OrderBoardLook look;
  look.lines = {{"Img_cj_可乐", 60, 40}};
  std::vector<const engine::RoundedRect*> bars;
  const auto items = OrderBoardItems(look);
  for (const auto* r : Of<engine::RoundedRect>(items))
    if (r->rect.h <= 24) bars.push_back(r);
  ASSERT_EQ(bars.size(), 2u);
  EXPECT_FLOAT_EQ(bars[1]->rect.w, bars[0]->rect.w - 6);
}

}  // namespace
