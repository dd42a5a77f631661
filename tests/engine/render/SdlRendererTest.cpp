// Screenshot tests: SDL's dummy video driver with the software renderer draws a known frame,
// which is compared with tests/golden/ within a tolerance that allows for font rasterisation
// differences between machines but not for a missing layer. SW_UPDATE_GOLDEN=1 rewrites the
// golden images (look at them before committing).
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Image.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Window.h"
#include "support/XDisplay.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

const fs::path kGolden = fs::path(SW_TEST_FIXTURES).parent_path() / "golden";

Camera MapCamera(glm::vec3 target) { return Camera::MapView(Camera::MapPositionFor(target), 10.0f); }

// A ground point so many units right of and above (on screen) the origin, for the map camera.
glm::vec3 Ground(float right, float up) {
  Camera cam = Camera::MapView({0, 0, 0});
  glm::vec3 f = cam.forward();
  return cam.right() * right + glm::normalize(glm::vec3(f.x, 0, f.z)) * up;
}

glm::vec3 Lift(glm::vec3 p, float y) { return {p.x, y, p.z}; }

glm::mat4 At(glm::vec3 p, glm::vec3 scale = glm::vec3(1), float yawDegrees = 0) {
  glm::mat4 m = glm::translate(glm::mat4(1), p);
  m = glm::rotate(m, glm::radians(yawDegrees), glm::vec3(0, 1, 0));
  return glm::scale(m, scale);
}

// A 32 × 32 test card: four coloured quarters and a white frame.
Image TestCard() {
  Image img(32, 32);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      std::uint8_t* p = img.pixel(x, y);
      bool frame = x < 2 || y < 2 || x > 29 || y > 29;
      bool right = x >= 16, bottom = y >= 16;
      p[0] = frame ? 255 : right ? 40 : 230;
      p[1] = frame ? 255 : bottom ? 200 : 60;
      p[2] = frame ? 255 : (right != bottom) ? 220 : 30;
      p[3] = 255;
    }
  }
  return img;
}

class SdlRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    window_ = Window::Create({.iconPath = {}, .width = 540, .height = 960, .hidden = true, .fpsCap = 0});
    ASSERT_TRUE(window_) << "the dummy video driver must open a window";
    fonts_ = std::make_unique<FontLibrary>();
    if (!fonts_->available()) GTEST_SKIP() << "no CJK font installed (fonts-wqy-microhei)";
    texDir_ = fs::temp_directory_path() / ("sw_render_" + std::to_string(::getpid()));
    fs::create_directories(texDir_);
    ASSERT_TRUE(SavePng((texDir_ / "card.png").string(), TestCard()));
    renderer_ = std::make_unique<SdlRenderer>(*window_, *fonts_, SdlRendererOptions{texDir_.string()});
  }
  void TearDown() override {
    renderer_.reset();
    std::error_code ec;
    if (!texDir_.empty()) fs::remove_all(texDir_, ec);
  }

  // The known scene: a small factory corner, a billboard, and a page of UI over it.
  static DrawList Scene() {
    DrawList list;
    list.clearColor = Color::RGBA8(0x3a, 0x4a, 0x5a);
    list.AddShape(ShapeKind::Plane, At({0, 0, 0}, glm::vec3(6)), Color::RGBA8(0x8f, 0xc0, 0x6a));
    list.AddShape(ShapeKind::Box, At(Lift(Ground(0, 2), 1.5f), {5, 3, 3}, 20), Color::RGBA8(0xe8, 0x9a, 0x5c));  // factory
    list.AddShape(ShapeKind::Box, At(Lift(Ground(-1, -2.5f), 0.3f), {1.2f, 0.6f, 7}, 138),
                  Color::RGBA8(0x55, 0x5a, 0x66));  // a belt, crossing the factory's front
    list.AddShape(ShapeKind::Cylinder, At(Lift(Ground(4.5f, 4.5f), 2.5f), {1.8f, 2.5f, 1.8f}),
                  Color::RGBA8(0xd0, 0xd8, 0xe8));  // a silo
    list.AddShape(ShapeKind::Sphere, At(Lift(Ground(-5.5f, 4), 1.8f), glm::vec3(2.8f)), Color::RGBA8(0x5c, 0xa8, 0x4a));
    list.AddShape(ShapeKind::Box, At(Lift(Ground(-5.5f, 4), 0.5f), {0.4f, 1, 0.4f}), Color::RGBA8(0x7a, 0x50, 0x30));
    list.AddShape(ShapeKind::Capsule, At(Lift(Ground(3, -2), 1), {0.7f, 1, 0.7f}), Color::RGBA8(0x3c, 0x7c, 0xe8));  // a worker
    Billboard tip;
    tip.position = Lift(Ground(3, -2), 2.6f);
    tip.scale = 0.02f;
    tip.items.emplace_back(RoundedRect{{-60, -30, 120, 60}, Color::RGBA8(255, 255, 255, 230), 20});
    TextStyle tipStyle;
    tipStyle.fontSize = 36;
    tipStyle.alignment = TextAnchor::MiddleCenter;
    tip.items.emplace_back(TextRun{"+12", {-60, -30, 120, 60}, Color::RGBA8(0x20, 0x90, 0x20), tipStyle});
    list.billboards.push_back(tip);

    // The UI: a top bar with a coin and a money text, a panel with images and a clipped list.
    list.AddRect({0, 0, 1080, 140}, Color::RGBA8(0x22, 0x22, 0x33, 220));
    list.canvas.emplace_back(Circle{{80, 70}, 44, Color::RGBA8(0xff, 0xc8, 0x30)});
    list.canvas.emplace_back(Circle{{80, 70}, 44, Color::RGBA8(0xb0, 0x80, 0x10), 8});
    TextStyle money;
    money.fontSize = 56;
    money.alignment = TextAnchor::MiddleLeft;
    list.AddText("金币 12.5K <color=#7CFC00>+300/秒</color>", {150, 20, 900, 100}, Color::White(), money);

    list.canvas.emplace_back(RoundedRect{{90, 1180, 900, 620}, Color::RGBA8(0xf4, 0xec, 0xdc, 240), 40});
    list.canvas.emplace_back(RectOutline{{90, 1180, 900, 620}, Color::RGBA8(0x90, 0x60, 0x30), 6});
    ImageQuad card;
    card.texture = "card";
    card.rect = {140, 1240, 200, 200};
    list.AddImage(card);
    ImageQuad tinted = card;
    tinted.rect = {380, 1240, 200, 200};
    tinted.rotation = 20;
    tinted.color = Color::RGBA8(255, 255, 255, 160);
    list.AddImage(tinted);
    ImageQuad radial = card;
    radial.rect = {620, 1240, 200, 200};
    radial.fill = FillMethod::Radial360;
    radial.fillAmount = 0.7f;
    radial.fillOrigin = 2;
    list.AddImage(radial);
    ImageQuad grey = card;
    grey.rect = {840, 1240, 100, 100};
    grey.grey = true;
    list.AddImage(grey);
    ImageQuad bar = card;
    bar.rect = {840, 1360, 100, 80};
    bar.fill = FillMethod::Horizontal;
    bar.fillAmount = 0.5f;
    list.AddImage(bar);

    TextStyle body;
    body.fontSize = 44;
    body.alignment = TextAnchor::UpperCenter;
    list.AddText("升级巧克力工厂 Upgrade the <color=red>chocolate</color> factory", {140, 1480, 800, 130},
                 Color::RGBA8(0x40, 0x30, 0x20), body);
    // A clipped list: the second row is cut at the clip's bottom edge.
    list.PushClipRect({140, 1640, 800, 120});
    list.AddRect({140, 1640, 800, 70}, Color::RGBA8(0x70, 0xb0, 0xe0));
    list.AddRect({140, 1720, 800, 70}, Color::RGBA8(0xe0, 0x70, 0x90));
    list.PopClipRect();
    return list;
  }

  std::unique_ptr<Window> window_;
  std::unique_ptr<FontLibrary> fonts_;
  std::unique_ptr<SdlRenderer> renderer_;
  fs::path texDir_;
};

// The largest difference of a 30 × 30 cell's average colour (0..255): glyphs that come out a
// pixel off barely move a cell's average (about 5), a missing text or image moves it by 30 and more.
double WorstCellAverageDelta(const Image& a, const Image& b) {
  const int cell = 30;
  double worst = 0;
  for (int y = 0; y + cell <= a.height; y += cell) {
    for (int x = 0; x + cell <= a.width; x += cell) {
      for (int c = 0; c < 4; ++c) {
        long sa = 0, sb = 0;
        for (int r = 0; r < cell; ++r) {
          for (int k = 0; k < cell; ++k) {
            sa += a.pixel(x + k, y + r)[c];
            sb += b.pixel(x + k, y + r)[c];
          }
        }
        worst = std::max(worst, std::abs(double(sa - sb)) / (cell * cell));
      }
    }
  }
  return worst;
}

void ExpectMatchesGolden(const Image& frame, const std::string& name) {
  const fs::path golden = kGolden / name;
  const char* update = std::getenv("SW_UPDATE_GOLDEN");
  if ((update && *update == '1') || !fs::exists(golden)) {
    ASSERT_TRUE(SavePng(golden.string(), frame));
    if (!(update && *update == '1')) FAIL() << "golden image " << golden << " was missing and has been written; review it";
    return;
  }
  Image expected;
  ASSERT_TRUE(LoadPng(golden.string(), expected));
  ImageDifference whole = CompareImages(frame, expected, 48);
  ASSERT_TRUE(whole.sameSize);
  EXPECT_LT(whole.meanChannelDelta, 3.0) << name;
  EXPECT_LT(whole.differingFraction, 0.03) << name;
  EXPECT_LT(WorstCellAverageDelta(frame, expected), 15.0) << name;
  if (::testing::Test::HasFailure()) {
    fs::path actual = fs::temp_directory_path() / ("actual_" + name);
    SavePng(actual.string(), frame);
    ADD_FAILURE() << "this frame was written to " << actual;
  }
}

TEST_F(SdlRendererTest, KnownSceneMatchesTheGoldenImage) {
  Camera cam = MapCamera(Ground(0, -2));
  renderer_->Render(cam, Scene());
  Image frame = renderer_->ReadPixels();
  ASSERT_EQ(frame.width, 540);
  ASSERT_EQ(frame.height, 960);
  ExpectMatchesGolden(frame, "render_scene.png");
  EXPECT_GT(renderer_->stats().worldTriangles, 50);
}

TEST_F(SdlRendererTest, WideWindowLetterboxesTheSameFrame) {
  window_->SetSize(800, 960);
  Camera cam = MapCamera(Ground(0, -2));
  renderer_->Render(cam, Scene());
  Image frame = renderer_->ReadPixels();
  ASSERT_EQ(frame.width, 800);
  // The bars stay bar-coloured; the canvas sits in the middle 540 columns.
  for (int y : {0, 480, 959}) {
    EXPECT_EQ(frame.pixel(10, y)[0], 0);
    EXPECT_EQ(frame.pixel(789, y)[1], 0);
  }
  Image middle(540, 960);
  for (int y = 0; y < 960; ++y) std::copy_n(frame.pixel(130, y), 540 * 4, middle.pixel(0, y));
  ExpectMatchesGolden(middle, "render_scene.png");
}

TEST_F(SdlRendererTest, ScreenshotWritesThePng) {
  renderer_->Render(MapCamera({0, 0, 0}), Scene());
  fs::path shot = texDir_ / "shot.png";
  ASSERT_TRUE(renderer_->Screenshot(shot.string()));
  Image back;
  ASSERT_TRUE(LoadPng(shot.string(), back));
  EXPECT_EQ(CompareImages(back, renderer_->ReadPixels(), 0).maxChannelDelta, 0);
}

TEST_F(SdlRendererTest, TextRunsAreCachedAcrossFramesAndBounded) {
  Camera cam = MapCamera({0, 0, 0});
  DrawList list = Scene();
  renderer_->Render(cam, list);
  EXPECT_GT(renderer_->stats().textRunsRasterised, 0);
  renderer_->Render(cam, list);
  EXPECT_EQ(renderer_->stats().textRunsRasterised, 0);

  SdlRenderer small(*window_, *fonts_, {texDir_.string(), 8});
  DrawList many;
  for (int i = 0; i < 40; ++i) many.AddText(std::to_string(i), {0, float(i) * 40, 200, 40}, Color::White(), {});
  small.Render(cam, many);
  EXPECT_LE(small.stats().textCacheSize, 8);
  EXPECT_EQ(small.stats().textRunsRasterised, 40);
}

TEST_F(SdlRendererTest, TextureNamesStayInsideTheRoot) {
  for (const char* name : {"../card", "/etc/passwd", "a/../../card", "missing"}) {
    EXPECT_EQ(renderer_->TextureSize(name), glm::ivec2(0)) << name;
  }
  EXPECT_EQ(renderer_->TextureSize("card"), glm::ivec2(32, 32));
  // Registered images are found by name without a file.
  renderer_->RegisterTexture("Atlases/dot", TestCard());
  EXPECT_EQ(renderer_->TextureSize("Atlases/dot"), glm::ivec2(32, 32));
  // A missing texture draws nothing (and the frame survives).
  DrawList list;
  ImageQuad q;
  q.texture = "missing";
  q.rect = {0, 0, 1080, 1920};
  list.AddImage(q);
  list.clearColor = Color::RGBA8(10, 20, 30);
  renderer_->Render(MapCamera({0, 0, 0}), list);
  EXPECT_EQ(renderer_->ReadPixels().pixel(270, 480)[2], 30);
}

TEST_F(SdlRendererTest, WindowEventsArriveInCanvasUnits) {
  window_->SetSize(1000, 960);  // bars of 230 px on either side
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 230 + 270;
  e.button.y = 480;
  SDL_PushEvent(&e);
  e.type = SDL_MOUSEBUTTONUP;
  e.button.x = 100;  // in the left bar
  SDL_PushEvent(&e);
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.preciseY = -2;
  wheel.wheel.y = -2;
  SDL_PushEvent(&wheel);
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_ESCAPE;
  SDL_PushEvent(&key);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);

  InputQueue queue;
  window_->PumpEvents(queue);
  std::vector<InputEvent> events;
  for (InputEvent ev; queue.Poll(ev);) {
    if (ev.kind != InputEventKind::PointerMove && ev.kind != InputEventKind::WindowResized) events.push_back(ev);
  }
  ASSERT_EQ(events.size(), 5u);
  EXPECT_EQ(events[0].kind, InputEventKind::PointerDown);
  EXPECT_EQ(events[0].button, MouseButton::Left);
  EXPECT_NEAR(events[0].position.x, 540, 0.01f);
  EXPECT_NEAR(events[0].position.y, 960, 0.01f);
  EXPECT_TRUE(events[0].insideCanvas);
  EXPECT_EQ(events[1].kind, InputEventKind::PointerUp);
  EXPECT_FALSE(events[1].insideCanvas);
  EXPECT_EQ(events[2].kind, InputEventKind::Wheel);
  EXPECT_FLOAT_EQ(events[2].wheelDelta, -2);
  EXPECT_EQ(events[3].key, Key::Escape);
  EXPECT_EQ(events[4].kind, InputEventKind::Quit);
  EXPECT_TRUE(window_->closeRequested());
}


// The same frame on the GPU: the window's OpenGL renderer (Mesa under an X display, started
// here when there is none) draws the known scene within the golden's tolerance of the software
// path, which makes the golden. Without MSAA both sample pixel centres alike.
class GlRendererTest : public SdlRendererTest {
 protected:
  test_support::IgnoreGlDriverLeaks driverLeaks_;
  void SetUp() override {
    SdlRendererTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    Camera cam = MapCamera(Ground(0, -2));
    renderer_->Render(cam, Scene());
    software_ = renderer_->ReadPixels();
    renderer_->Render(cam, Labels());
    softwareLabels_ = renderer_->ReadPixels();
    renderer_.reset();
    window_.reset();
    if (std::string why = test_support::EnsureXDisplay(); !why.empty()) GTEST_SKIP() << "no X display for OpenGL: " << why;
    setenv("SDL_VIDEODRIVER", "x11", 1);
    window_ = Window::Create({.iconPath = {}, .width = 540, .height = 960, .hidden = true, .openGL = true, .fpsCap = 0});
    ASSERT_TRUE(window_);
    if (!window_->usesOpenGL()) GTEST_SKIP() << "the display has no OpenGL 3.3 core driver";
    gl_ = std::make_unique<GlRenderer>(*window_, *fonts_, GlRendererOptions{texDir_.string()});
  }
  void TearDown() override {
    gl_.reset();
    window_.reset();
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    SdlRendererTest::TearDown();
  }
  // Forty different labels, as building signs and counts are: dark text on light plates.
  static DrawList Labels() {
    DrawList list;
    TextStyle style;
    style.fontSize = 60;
    style.alignment = TextAnchor::MiddleCenter;
    style.wrap = false;
    for (int i = 0; i < 40; ++i) {
      const Rect plate{40.0f + static_cast<float>(i % 4) * 255, 60.0f + static_cast<float>(i / 4) * 180, 235, 150};
      list.canvas.emplace_back(RoundedRect{plate, Color::RGBA8(0xf4, 0xec, 0xdc), 30});
      list.AddText("Lv." + std::to_string(i * 7 + 3), plate, Color::RGBA8(0x30, 0x20, 0x10), style);
    }
    return list;
  }
  void ExpectLikeSoftware(const Image& frame, const Image& software, const char* what) {
    ImageDifference d = CompareImages(frame, software, 48);
    EXPECT_LT(d.meanChannelDelta, 3.0) << what;
    EXPECT_LT(d.differingFraction, 0.03) << what;
    EXPECT_LT(WorstCellAverageDelta(frame, software), 40.0) << what;
  }
  Image software_, softwareLabels_;
  std::unique_ptr<GlRenderer> gl_;
};

TEST_F(GlRendererTest, DrawsTheKnownSceneAsTheSoftwarePathDoes) {
  gl_->Render(MapCamera(Ground(0, -2)), Scene());
  Image frame = gl_->ReadPixels();
  ASSERT_EQ(frame.width, 540);
  ASSERT_EQ(frame.height, 960);
  ImageDifference d = CompareImages(frame, software_, 48);
  EXPECT_LT(d.meanChannelDelta, 3.0);
  EXPECT_LT(d.differingFraction, 0.03);
  // SDL's software geometry samples scaled images at their edges a texel apart from the GPU
  // (about 34 at the radial fill's rim); a missing image or text moves a cell much further.
  EXPECT_LT(WorstCellAverageDelta(frame, software_), 40.0);
  EXPECT_GT(gl_->stats().worldTriangles, 50);
  // One instanced draw per shape kind in the scene, not one per shape.
  EXPECT_LT(gl_->stats().drawCalls, 40);
  if (HasFailure()) SavePng((fs::temp_directory_path() / "gl_render_scene.png").string(), frame);
}

// Texts share one texture with the untextured plates, so many labels draw in one batch; an atlas
// too small for one frame's texts starts afresh mid-frame and still shows every one of them.
TEST_F(GlRendererTest, LabelsDrawInOneBatchAndSurviveAFullTextAtlas) {
  const Camera cam = MapCamera(Ground(0, -2));
  gl_->Render(cam, Labels());
  ExpectLikeSoftware(gl_->ReadPixels(), softwareLabels_, "roomy atlas");
  EXPECT_EQ(gl_->stats().drawCalls, 1);
  EXPECT_EQ(gl_->stats().textRunsRasterised, 40);
  gl_->Render(cam, Labels());
  EXPECT_EQ(gl_->stats().textRunsRasterised, 0);  // all found again

  gl_.reset();
  gl_ = std::make_unique<GlRenderer>(*window_, *fonts_, GlRendererOptions{texDir_.string(), 128});
  for (const char* frame : {"tiny atlas, first frame", "tiny atlas, second frame"}) {
    gl_->Render(cam, Labels());
    ExpectLikeSoftware(gl_->ReadPixels(), softwareLabels_, frame);
    EXPECT_LE(gl_->stats().textCacheSize, 40);
  }
  if (HasFailure()) SavePng((fs::temp_directory_path() / "gl_render_labels.png").string(), gl_->ReadPixels());
}

TEST_F(GlRendererTest, ScreenshotHoldsTheRenderedFrame) {
  gl_->Render(MapCamera({0, 0, 0}), Scene());
  fs::path shot = texDir_ / "gl_shot.png";
  ASSERT_TRUE(gl_->Screenshot(shot.string()));
  Image back;
  ASSERT_TRUE(LoadPng(shot.string(), back));
  EXPECT_EQ(CompareImages(back, gl_->ReadPixels(), 0).maxChannelDelta, 0);
}

}  // namespace
}  // namespace engine
