// The world pass and the main camera, the coordinate helpers, and screenshots of the game's
// own pages through the scenario command, compared with tests/golden/ui_*.png within a
// tolerance (SW_UPDATE_GOLDEN=1 rewrites them; look at them before committing).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "../support/GameFixture.h"
#include "../support/GoldenImage.h"
#include "core/GameEntry.h"
#include "core/LocalizationManager.h"
#include "core/ScenarioCommands.h"
#include "core/Util.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/render/CameraComponent.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Image.h"
#include "engine/render/SceneShapes.h"
#include "engine/render/View.h"
#include "engine/scene/GameObject.h"
#include "progression/GuideManager.h"
#include "ui/UIPageData.h"
#include "ui/UIPage_NoEnough.h"

namespace {

namespace fs = std::filesystem;
// Builds its own small world instead of loading the factory's: SetUp starts the game in Chinese
// without guides, and a test then calls BuildYard to get a known camera, four shapes and one
// label. The counts and golden images below depend on exactly these objects.
class SceneDrawTest : public GameFixture {
 protected:
  void SetUp() override {
    test.UseSourceAssets();
    LocalizationManager::SetDeviceLanguageOverride(SystemLanguage::ChineseSimplified);
    StartGame();
    // No tutorial takes the camera or the screen.
    GameEntry::Guide()->_dicGuides.clear();
    game().Step(1.0 / 60);
  }
  // The override is static and would otherwise pass to the next test.
  void TearDown() override { LocalizationManager::SetDeviceLanguageOverride(std::nullopt); }
  // The map camera over the origin and a small factory yard of shapes.
  void BuildYard() {
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    // MapView works out where a map camera must stand to look at the origin. Only its pose is
    // copied to the object, because the camera component takes its position from there; the size
    // is set on the component separately.
    engine::Camera pose = engine::Camera::MapView(engine::Camera::MapPositionFor({0, 0, 0}), 10.0f);
    cam->transform().SetPosition(pose.position);
    cam->transform().SetRotation(pose.rotation);
    cam->AddComponent<engine::CameraComponent>()->orthographicSize = 10.0f;
    auto shape = [](const char* name, engine::ShapeKind kind, glm::vec3 at, glm::vec3 scale, const char* colour) {
      engine::GameObject* go = engine::GameObject::Create(name);
      go->transform().SetPosition(at);
      go->transform().SetLocalScale(scale);
      auto* r = go->AddComponent<engine::ShapeRenderer>();
      r->kind = kind;
      // The result of ParseColor is used without a check, so the colour must be a valid literal.
      r->color = *engine::ParseColor(colour);
      return go;
    };
    shape("Ground", engine::ShapeKind::Plane, {0, 0, 0}, {1.4f, 1, 1.4f}, "#7DB86A");
    shape("Factory", engine::ShapeKind::Box, {-3, 1.5f, 2}, {4, 3, 3}, "#C98B5A");
    shape("Silo", engine::ShapeKind::Cylinder, {3, 2, -1}, {1.5f, 2, 1.5f}, "#E8C547");
    shape("Tree", engine::ShapeKind::Sphere, {0, 1, -4}, {2, 2, 2}, "#3C8D40");
    // The label stands above the silo, at the same x and z. It is the one billboard that the tests
    // count.
    engine::GameObject* tips = engine::GameObject::Create("HeadTips");
    tips->transform().SetPosition({3, 5, -1});
    tips->AddComponent<engine::BillboardRenderer>()->SetLabel("+1.5K", {220, 80}, engine::Color::White(),
                                                              *engine::ParseColor("#000000A0"), 48);
    // The step carries the new camera's pose over to the view before anything is drawn or
    // converted.
    game().Step(1.0 / 60);
  }
  engine::Image Screenshot(const std::string& name) {
    return golden::Screenshot(name);
  }
  void ExpectMatchesGolden(const engine::Image& frame, const std::string& name) {
    golden::ExpectMatches(frame, name);
  }
};

// Each live particle is a dot; a particle system added after its renderer, or removed while the
// renderer stays, is followed.
TEST_F(SceneDrawTest, ParticlesAreDotsOfTheSystemOnTheRenderersObject) {
  BuildYard();
  engine::GameObject* fx = engine::GameObject::Create("Sparks");
  fx->AddComponent<engine::ParticleSystemRenderer>();
  // The same list is passed to each Build, which must replace its contents: appended entries would
  // make the later counts too high.
  engine::DrawList list;
  engine::View::Get().Build(list);
  EXPECT_EQ(list.billboards.size(), 1u);  // the yard's tip only: no system yet
  auto* system = fx->AddComponent<engine::ParticleSystem>();
  // Keeps the system from emitting by itself, so the five particles of Emit are the only ones.
  // Their lifetime of 10 seconds keeps them alive for the count.
  system->playOnAwake = false;
  system->startLifetime = 10;
  system->Emit(5);
  engine::View::Get().Build(list);
  // The yard's label plus five particles.
  EXPECT_EQ(list.billboards.size(), 6u);
  engine::GameObject::Destroy(system);
  // The removal is given a frame to take effect before the list is built again.
  game().Step(1.0 / 60);
  engine::View::Get().Build(list);
  EXPECT_EQ(list.billboards.size(), 1u);
}

TEST_F(SceneDrawTest, ShapesJoinTheWorldPassWhileActiveAndTheMainCameraFollowsItsObject) {
  BuildYard();
  engine::DrawList list;
  engine::View::Get().Build(list);
  EXPECT_EQ(list.shapes.size(), 4u);
  EXPECT_EQ(list.billboards.size(), 1u);
  EXPECT_FALSE(list.canvas.empty());  // the loading page above it
  engine::GameObject* silo = game().runtime().scene().Find("Silo");
  ASSERT_NE(silo, nullptr);
  silo->SetActive(false);
  // Built without a step in between, so hiding an object must affect the very next list.
  engine::View::Get().Build(list);
  EXPECT_EQ(list.shapes.size(), 3u);

  engine::CameraComponent* cam = engine::CameraComponent::main();
  ASSERT_NE(cam, nullptr);
  cam->transform().SetPosition(cam->transform().position() + glm::vec3(5, 0, 0));
  cam->orthographicSize = 20;
  // Changes to the camera object reach the view during a step, unlike the hidden silo above.
  game().Step(1.0 / 60);
  EXPECT_FLOAT_EQ(engine::View::Get().camera.orthographicSize, 20);
  EXPECT_NEAR(engine::View::Get().camera.position.x, cam->transform().position().x, 1e-4);
}

TEST_F(SceneDrawTest, CoordinateHelpersAgreeWithEachOther) {
  BuildYard();
  // The point the camera looks at is the middle of the screen and of the UI.
  const glm::vec2 centre = Util::WorldPointToUIPoint({0, 0, 0});
  EXPECT_NEAR(centre.x, 0, 0.5);
  EXPECT_NEAR(centre.y, 0, 0.5);
  const glm::vec3 world(2, 0, -3);
  // A round trip: the point is projected to the screen and back, and must return to within a
  // thousandth of a unit. The depth-carrying third component is handed back unchanged.
  const glm::vec3 screen = Util::WorldPointToScreenPoint(world);
  const glm::vec3 back = Util::ScreenPointToWorldPoint(screen);
  EXPECT_NEAR(back.x, world.x, 1e-3);
  EXPECT_NEAR(back.y, world.y, 1e-3);
  EXPECT_NEAR(back.z, world.z, 1e-3);
  const glm::vec2 ui = Util::ScreenPointToUIPoint({screen.x, screen.y});
  const glm::vec2 s = Util::UIPointToScreenPoint(ui);
  EXPECT_NEAR(s.x, screen.x, 1e-3);
  EXPECT_NEAR(s.y, screen.y, 1e-3);
  // UI coordinates start at the middle of the screen. With 540 and 960 as half its width and
  // height, a screen x of 600 becomes a UI x of 60.
  EXPECT_NEAR(ui.x, screen.x - 540, 1e-3);
  EXPECT_NEAR(ui.y, screen.y - 960, 1e-3);
}

TEST_F(SceneDrawTest, LoadingOverTheWorldMatchesTheGoldenImage) {
  if (!engine::FontLibrary().available()) GTEST_SKIP() << "no CJK font installed (fonts-wqy-microhei)";
  BuildYard();
  // Two simulated seconds, always the same number of steps, so the loading page is caught at the
  // same point of its progress.
  for (int i = 0; i < 120; ++i) game().Step(1.0 / 60);
  engine::Image frame = Screenshot("loading.png");
  // Stops here on a wrong size, before the pictures are compared.
  ASSERT_EQ(frame.width, 540);
  ExpectMatchesGolden(frame, "ui_loading.png");
}

TEST_F(SceneDrawTest, TheNoticeOverTheWorldMatchesTheGoldenImage) {
  if (!engine::FontLibrary().available()) GTEST_SKIP() << "no CJK font installed (fonts-wqy-microhei)";
  BuildYard();
  // Ten simulated seconds; the notice must be the only page over the yard.
  for (int i = 0; i < 600; ++i) game().Step(1.0 / 60);  // the loading page has gone
  UIPage_NoEnough::Open(TipsType::CompleteAirOrder);
  // Three quarters of a second, counted from the opening.
  for (int i = 0; i < 45; ++i) game().Step(1.0 / 60);   // risen and fully shown
  ExpectMatchesGolden(Screenshot("notice.png"), "ui_notice.png");
}

}  // namespace
