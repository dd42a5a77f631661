#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/ShapeMesh.h"
#include "engine/render/WorldRasterizer.h"

namespace engine {
namespace {

Camera MapCamera(glm::vec3 target) { return Camera::MapView(Camera::MapPositionFor(target), 5.0f); }

glm::mat4 At(glm::vec3 p, glm::vec3 scale = glm::vec3(1)) {
  return glm::scale(glm::translate(glm::mat4(1), p), scale);
}

glm::ivec2 PixelOf(const Camera& cam, const WorldRasterizer& r, glm::vec3 p) {
  Camera c = cam;
  c.aspect = static_cast<float>(r.width()) / r.height();
  glm::vec3 v = c.WorldToViewportPoint(p);
  return {static_cast<int>(v.x * r.width()), static_cast<int>((1 - v.y) * r.height())};
}

std::uint32_t Rgb(std::uint32_t argb) { return argb & 0xffffff; }

TEST(ShapeMeshTest, ClosedShapesFaceOutward) {
  for (ShapeKind kind : {ShapeKind::Box, ShapeKind::Cylinder, ShapeKind::Sphere, ShapeKind::Capsule}) {
    const ShapeMesh& m = UnitShapeMesh(kind);
    ASSERT_FALSE(m.indices.empty());
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
      glm::vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]], c = m.positions[m.indices[t + 2]];
      glm::vec3 n = glm::cross(b - a, c - a);
      glm::vec3 centre = (a + b + c) / 3.0f;
      // Every unit body is convex about the origin, flat caps included.
      EXPECT_GT(glm::dot(n, centre), 1e-7f) << static_cast<int>(kind) << " triangle " << t / 3;
    }
  }
  // Sizes of the usual primitives.
  auto extent = [](ShapeKind k) {
    glm::vec3 hi(-1e9f);
    for (glm::vec3 p : UnitShapeMesh(k).positions) hi = glm::max(hi, p);
    return hi;
  };
  EXPECT_NEAR(extent(ShapeKind::Cylinder).y, 1.0f, 1e-5f);
  EXPECT_NEAR(extent(ShapeKind::Capsule).y, 1.0f, 1e-5f);
  EXPECT_NEAR(extent(ShapeKind::Sphere).x, 0.5f, 1e-5f);
  EXPECT_NEAR(extent(ShapeKind::Plane).x, 5.0f, 1e-5f);
}

TEST(WorldRasterizerTest, NearerShapeWinsWhateverTheOrder) {
  Camera cam = MapCamera({0, 0, 0});
  WorldRasterizer r;
  r.Resize(90, 160);
  // The red box stands between the camera and the blue one.
  glm::vec3 toCamera = -cam.forward();
  WorldShape red{ShapeKind::Box, At(toCamera * 3.0f), Color::RGBA8(255, 0, 0), false};
  WorldShape blue{ShapeKind::Box, At({0, 0, 0}, glm::vec3(2)), Color::RGBA8(0, 0, 255), false};
  glm::ivec2 centre = PixelOf(cam, r, {0, 0, 0});
  for (const auto& shapes : {std::vector<WorldShape>{red, blue}, std::vector<WorldShape>{blue, red}}) {
    r.Render(cam, shapes, Color::Black());
    EXPECT_EQ(Rgb(r.PixelAt(centre.x, centre.y)), 0xff0000u);
    // Beside the small box the big one shows.
    glm::ivec2 side = PixelOf(cam, r, cam.right() * 0.8f);
    EXPECT_EQ(Rgb(r.PixelAt(side.x, side.y)), 0x0000ffu);
  }
}

TEST(WorldRasterizerTest, WorkerOnAWideFloorIsNotHiddenByIt) {
  // A capsule standing near the far edge of a large box floor: painter's sorting by object
  // would draw the floor over it; the depth buffer must not.
  Camera cam = MapCamera({0, 0, 0});
  WorldRasterizer r;
  r.Resize(180, 320);
  glm::vec3 farSide = glm::normalize(glm::vec3(cam.forward().x, 0, cam.forward().z)) * 3.0f;
  WorldShape floor{ShapeKind::Box, At({0, -0.25f, 0}, {8, 0.5f, 8}), Color::RGBA8(200, 200, 200), false};
  WorldShape worker{ShapeKind::Capsule, At(farSide + glm::vec3(0, 1, 0), glm::vec3(0.5f)),
                    Color::RGBA8(0, 255, 0), false};
  r.Render(cam, {floor, worker}, Color::Black());
  glm::ivec2 p = PixelOf(cam, r, farSide + glm::vec3(0, 1, 0));
  EXPECT_EQ(Rgb(r.PixelAt(p.x, p.y)), 0x00ff00u);
}

TEST(WorldRasterizerTest, LightShadesTopAndSidesApart) {
  Camera cam = MapCamera({0, 0, 0});
  WorldRasterizer r;
  r.Resize(180, 320);
  r.Render(cam, {WorldShape{ShapeKind::Box, At({0, 0, 0}, glm::vec3(4)), Color::White()}}, Color::Black());
  glm::ivec2 top = PixelOf(cam, r, {0, 2, 0});
  glm::ivec2 sideA = PixelOf(cam, r, {-2, 0, 0});  // the two faces the map camera sees
  glm::ivec2 sideB = PixelOf(cam, r, {0, 0, 2});
  std::uint32_t t = r.PixelAt(top.x, top.y) & 0xff, a = r.PixelAt(sideA.x, sideA.y) & 0xff,
                b = r.PixelAt(sideB.x, sideB.y) & 0xff;
  EXPECT_GT(t, a);
  EXPECT_GT(a, b);
  EXPECT_GE(b, static_cast<std::uint32_t>(WorldRasterizer::kAmbient * 255) - 1);
  EXPECT_NEAR(WorldRasterizer::Shade(glm::vec3(0, 1, 0)), t / 255.0f, 1.0f / 255);
}

TEST(WorldRasterizerTest, HiddenAndClippedShapesDrawNothing) {
  Camera cam = MapCamera({0, 0, 0});
  WorldRasterizer r;
  r.Resize(90, 160);
  glm::vec3 behind = cam.position - cam.forward() * 10.0f;  // behind the camera
  r.Render(cam,
           {WorldShape{ShapeKind::Sphere, At({0, 0, 0}), Color{1, 0, 0, 0}},
            WorldShape{ShapeKind::Box, At(behind, glm::vec3(3)), Color::White()}},
           Color::RGBA8(1, 2, 3));
  EXPECT_EQ(r.trianglesDrawn(), 0);
  for (std::uint32_t px : r.pixels()) ASSERT_EQ(Rgb(px), 0x010203u);
}

TEST(WorldRasterizerTest, MirroredAndFlatShapesStillShow) {
  Camera cam = MapCamera({0, 0, 0});
  WorldRasterizer r;
  r.Resize(90, 160);
  glm::ivec2 c = PixelOf(cam, r, {0, 0, 0});
  // A box scaled by -1 turns its triangles inside out; it must not vanish.
  r.Render(cam, {WorldShape{ShapeKind::Box, At({0, 0, 0}, {-1, 1, 1}), Color::RGBA8(0, 255, 0), false}}, Color::Black());
  EXPECT_EQ(Rgb(r.PixelAt(c.x, c.y)), 0x00ff00u);
  // A plane is seen from below as well as from above.
  glm::mat4 flipped = glm::rotate(glm::mat4(1), glm::pi<float>(), glm::vec3(1, 0, 0)) * At({0, 0, 0}, glm::vec3(0.2f));
  r.Render(cam, {WorldShape{ShapeKind::Plane, flipped, Color::RGBA8(0, 0, 255), false}}, Color::Black());
  EXPECT_EQ(Rgb(r.PixelAt(c.x, c.y)), 0x0000ffu);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(WorldRasterizerTest, SharedEdgesLeaveNoCracks) {
  // Ground planes seen at a slant: the two triangles of each share a long diagonal, and a
  // tiled floor shares many edges; every pixel must be covered.
  struct Case { float size; float tile; float turn; };
  for (Case c : {Case{10, 60, 0}, Case{15, 60, 0}, Case{20, 100, 33}, Case{10, 1, 0}}) {
    Camera cam = MapCamera({0.3f, 0, -0.7f});
    cam.orthographicSize = c.size;
    WorldRasterizer r;
    r.Resize(540, 960);
    std::vector<WorldShape> shapes;
    int n = c.tile >= 60 ? 0 : 20;  // one big plane, or a tiled floor
    for (int i = -n; i <= n; ++i)
      for (int j = -n; j <= n; ++j) {
        glm::mat4 m = glm::rotate(glm::mat4(1), glm::radians(c.turn), glm::vec3(0, 1, 0));
        m = glm::translate(m, {i * c.tile, 0, j * c.tile});
        shapes.push_back({ShapeKind::Plane, glm::scale(m, glm::vec3(c.tile / 10)), Color::RGBA8(0, 200, 0), false});
      }
    r.Render(cam, shapes, Color::Black());
    int holes = 0;
    for (std::uint32_t px : r.pixels()) holes += Rgb(px) == 0;
    EXPECT_EQ(holes, 0) << "size " << c.size << " tile " << c.tile << " turn " << c.turn;
  }
}

}  // namespace
}  // namespace engine
