// The order board drawn over an airship: per line the sweet's icon, "received/wanted" and a
// bar as full as the line is loaded; the price on top.
#include <gtest/gtest.h>

#include <algorithm>

#include "../support/CanvasItems.h"
#include "../support/GameFixture.h"
#include "engine/render/SceneShapes.h"
#include "engine/render/View.h"
#include "engine/scene/GameObject.h"
#include "world/Aircraft.h"
#include "world/OrderBoardDrawing.h"

namespace {

class OrderBoardDrawingTest : public GameFixture {
 protected:
  void SetUp() override {
    test.UseSourceAssets();
    StartGame();
  }
};

TEST_F(OrderBoardDrawingTest, EachLineShowsItsIconCountAndLoadedShare) {
  OrderBoardLook look;
  look.price = "1.2K";
  look.lines = {{"Img_cj_巧克力", 12, 40}, {"Img_cj_蛋糕", 0, 20}};
  const auto items = OrderBoardItems(look);
  std::vector<std::string> texts;
  for (const auto* t : ItemsOf<engine::TextRun>(items)) texts.push_back(t->text);
  for (const char* expected : {"1.2K", "12/40", "0/20"})
    EXPECT_NE(std::find(texts.begin(), texts.end(), expected), texts.end()) << expected;
  // The bars: the first line's fill is 30 % of its frame, the empty line has none.
  std::vector<const engine::RoundedRect*> bars;
  for (const auto* r : ItemsOf<engine::RoundedRect>(items))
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
  for (const auto* r : ItemsOf<engine::RoundedRect>(items))
    if (r->rect.h <= 24) bars.push_back(r);
  ASSERT_EQ(bars.size(), 2u);
  EXPECT_FLOAT_EQ(bars[1]->rect.w, bars[0]->rect.w - 6);
}

// The board is drawn again only when what it shows changed; it must still follow every load
// and never keep a stale count.
TEST_F(OrderBoardDrawingTest, TheBoardOverAnAirshipFollowsItsLoadFrameByFrame) {
  auto* go = engine::GameObject::Create("Board");
  auto* board = go->AddComponent<UI_AircaftOrder>();
  auto* line = engine::GameObject::Create("Line", &go->transform())->AddComponent<UI_AircaftOrderItem>();
  board->aircaftOrderItemDatas = {line};
  board->priceText = "300";
  line->Init(OrderData(2, ::ProductID::QiaoKeLi));
  line->gameObject().SetActive(true);
  auto texts = [&] {  // in a drawn frame
    engine::DrawList list;
    engine::View::Get().Build(list);
    std::vector<std::string> out;
    for (const auto* t : ItemsOf<engine::TextRun>(go->GetComponent<engine::BillboardRenderer>()->items)) out.push_back(t->text);
    return out;
  };
  auto shows = [&](const std::string& s) {
    auto all = texts();
    return std::find(all.begin(), all.end(), s) != all.end();
  };
  test.Run(0.3);
  EXPECT_TRUE(shows("0/40"));
  EXPECT_TRUE(shows("300"));
  line->SetValue(20);
  test.Run(0.1);
  EXPECT_TRUE(shows("20/40"));
  EXPECT_FALSE(shows("0/40"));
  board->priceText = "450";
  test.Run(0.1);
  EXPECT_TRUE(shows("450"));
  line->gameObject().SetActive(false);  // a loaded line leaves the board
  test.Run(0.1);
  EXPECT_FALSE(shows("20/40"));
}

}  // namespace
