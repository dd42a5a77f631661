/*
 * Writes a small sprite atlas and a prefab as JSON into a scratch folder, instantiates the prefab
 * under the root canvas and checks the draw list built from it. The fixture points the global
 * resource root at that folder, so the atlas has to be on disk before the prefab names its
 * sprites. Failures are read from the error lines that the base fixture's log sink collects.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/render/DrawList.h"
#include "engine/res/Resources.h"
#include "engine/ui/Sprite.h"
#include "UITestSupport.h"

namespace uitest {
namespace {

namespace fs = std::filesystem;

class SpriteTest : public UITest {
 protected:
  SpriteTest() {
    // The process id and the test name make the folder unique, so test processes running side by
    // side do not overwrite each other's files.
    dir = fs::temp_directory_path() / ("sw_sprite_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir / "Atlases");
    fs::create_directories(dir / "Prefabs");
    Resources::Get().SetRoot(dir);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a test can load it.
    std::ofstream(dir / "Atlases" / "Common.json") << R"({"texture": "Atlases/Common.png", "sprites": {
        "Icon_Money": {"rect": [64, 0, 96, 80], "border": [4, 4, 4, 4]},
        "Icon_Star": {"shape": "circle", "size": [120, 120], "color": "#FF0000", "glyph": "★"},
        "Broken": {"shape": "hexagon"}}})";
  }
  ~SpriteTest() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_F(SpriteTest, TemplatesDrawAtlasRegionsAndShapes) {
  std::ofstream(dir / "Prefabs" / "Icons.json") << R"({"name": "Icons", "components": [{"type": "RectTransform",
      "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}], "children": [
      {"name": "Money", "components": [{"type": "RectTransform", "sizeDelta": [10, 10]},
        {"type": "Image", "sprite": "Common/Icon_Money", "nativeSize": true, "imageType": "Filled",
         "fillMethod": "Radial360", "fillAmount": 0.25, "grey": true}]},
      {"name": "Star", "components": [{"type": "RectTransform", "anchoredPosition": [300, 0], "sizeDelta": [60, 60]},
        {"type": "Image", "sprite": "Common/Icon_Star", "color": [1, 1, 1, 0.5]}]},
      {"name": "Missing", "components": [{"type": "RectTransform", "anchoredPosition": [-300, 0]},
        {"type": "Image", "sprite": "Common/Icon_Nope", "color": "#00FF00"}]}]})";
  ASSERT_NE(Resources::Get().Instantiate("Icons", &canvas->transform()), nullptr);

  DrawList list;
  UISystem::Get().BuildDrawList(list);
  // Three nodes give four entries, because the star draws its circle and then its glyph as a text
  // run.
  ASSERT_EQ(list.canvas.size(), 4u);
  const auto& money = std::get<ImageQuad>(list.canvas[0]);
  EXPECT_EQ(money.texture, "Atlases/Common.png");
  EXPECT_EQ(money.source, (Rect{64, 0, 96, 80}));
  // The sprite's 96x80 replaces the 10x10 sizeDelta. Centred on the canvas point (540, 960), the
  // top left corner is (492, 920).
  EXPECT_EQ(money.rect, (Rect{540 - 48, 960 - 40, 96, 80})) << "native size";
  EXPECT_EQ(money.fill, FillMethod::Radial360);
  EXPECT_FLOAT_EQ(money.fillAmount, 0.25f);
  EXPECT_TRUE(money.grey);
  const auto& star = std::get<Circle>(list.canvas[1]);
  // The centre is 540 + 300 across, and the radius is half the node's 60, not of the sprite's 120,
  // as nativeSize is not set. The sprite's red is multiplied by the image's half-transparent
  // white.
  EXPECT_EQ(star.center, glm::vec2(840, 960));
  EXPECT_FLOAT_EQ(star.radius, 30);
  EXPECT_EQ(star.color, (Color{1, 0, 0, 0.5f}));
  EXPECT_EQ(std::get<TextRun>(list.canvas[2]).text, "★");
  EXPECT_EQ(std::get<FillRect>(list.canvas[3]).color, (Color{0, 1, 0, 1})) << "a missing sprite draws plain";

  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("\"Broken\""), std::string::npos) << errors[0];
  EXPECT_EQ(errors[1], "sprite \"Common/Icon_Nope\" is missing from assets/Atlases/Common.json");
  // This second lookup of the same missing sprite must return null without logging a third error.
  EXPECT_EQ(SpriteAtlases::Get().Find("Common/Icon_Nope"), nullptr);
  EXPECT_EQ(errors.size(), 2u) << "a missing sprite is reported once";
}

}  // namespace
}  // namespace uitest
