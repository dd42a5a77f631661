/*
 * Checks the arithmetic that links world, viewport, screen and canvas positions for the
 * orthographic map camera and the letterboxed window. Most tests build a camera aimed at a ground
 * point, push points through one conversion and compare them with a hand-derived value or with the
 * way back. The tap test joins both halves: canvas to screen, screen to ray, ray to ground, and
 * back again. Comparisons use tolerances because the float conversions don't return exact values.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/Letterbox.h"

namespace engine {
namespace {

// Derives the camera position from the ground point that should appear in the middle of the view,
// so tests can speak of targets and not of camera positions.
Camera MapCamera(glm::vec3 groundTarget, float size = Camera::kMapOrthographicSize) {
  return Camera::MapView(Camera::MapPositionFor(groundTarget), size);
}

void ExpectNear(glm::vec3 a, glm::vec3 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(CameraTest, MapPoseLooksDownFromHeight75AtItsTarget) {
  Camera cam = MapCamera({12, 0, -7});
  EXPECT_NEAR(cam.position.y, 75.0f, 1e-3f);
  // The pitch tips the view 46° below the horizon; the turn points it south-east-ish.
  EXPECT_NEAR(std::asin(-cam.forward().y), glm::radians(46.0f), 1e-4f);
  glm::vec3 f = cam.forward();
  // The turn is measured from +z towards +x, hence x before z in atan2.
  EXPECT_NEAR(std::atan2(f.x, f.z), glm::radians(138.0f), 1e-4f);
  // The third viewport component is the distance along the view direction: from height 75 at a 46°
  // pitch that is 75 / sin 46°, about 104.3.
  ExpectNear(cam.WorldToViewportPoint({12, 0, -7}), {0.5f, 0.5f, 75.0f / std::sin(glm::radians(46.0f))});
  // The right and up axes stay level and square to the view.
  EXPECT_NEAR(cam.right().y, 0.0f, 1e-5f);
  EXPECT_NEAR(glm::dot(cam.up(), cam.forward()), 0.0f, 1e-5f);
}

TEST(CameraTest, OrthographicSizeIsHalfTheVisibleHeight) {
  struct Case { float size; float aspect; };
  for (Case c : {Case{15, 9.0f / 16.0f}, Case{20, 9.0f / 16.0f}, Case{15, 1.5f}}) {
    Camera cam = MapCamera({0, 0, 0}, c.size);
    cam.aspect = c.aspect;
    // The distance of 50 is arbitrary, since depth doesn't change x and y in an orthographic view.
    glm::vec3 centre = cam.position + cam.forward() * 50.0f;
    EXPECT_NEAR(cam.WorldToViewportPoint(centre + cam.up() * c.size).y, 1.0f, 1e-4f) << c.size;
    // Half the width is size times aspect: 15 × 9/16 = 8.4375 units left of the centre lands on
    // viewport x = 0.
    EXPECT_NEAR(cam.WorldToViewportPoint(centre - cam.right() * c.size * c.aspect).x, 0.0f, 1e-4f);
    // For size 15 this is 30 / 1920 = 0.015625 units per pixel.
    EXPECT_NEAR(cam.WorldUnitsPerPixel(1920.0f), 2.0f * c.size / 1920.0f, 1e-7f);
  }
}

TEST(CameraTest, WorldScreenWorldRoundTrip) {
  Camera cam = MapCamera({3, 0, 4});
  const glm::vec2 screen{1080, 1920};
  const glm::vec3 points[] = {{3, 0, 4}, {-10, 0, 8}, {0, 12.5f, 0}, {20, -3, -20}, {3.25f, 1, 4.75f}};
  for (glm::vec3 p : points) {
    glm::vec3 s = cam.WorldToScreenPoint(p, screen);
    // The way back works only because s.z carries the depth; x and y alone would leave a whole
    // line of candidates.
    ExpectNear(cam.ScreenToWorldPoint(s, screen), p);
    // A ray through the point's screen position passes through the point.
    Ray ray = cam.ScreenPointToRay({s.x, s.y}, screen);
    // Projecting onto the direction gives the distance along the ray, which relies on the
    // direction having unit length.
    float along = glm::dot(p - ray.origin, ray.direction);
    ExpectNear(ray.GetPoint(along), p);
  }
}

TEST(CameraTest, ProjectionMatrixAgreesWithViewportPoints) {
  Camera cam = MapCamera({0, 0, 0});
  glm::vec3 p{5, 2, -9};
  glm::vec4 clip = cam.ViewProjection() * glm::vec4(p, 1.0f);
  glm::vec3 v = cam.WorldToViewportPoint(p);
  // Clip coordinates run from -1 to 1 and viewport coordinates from 0 to 1. No division by w is
  // needed, because it stays 1 without perspective, as checked below.
  EXPECT_NEAR((clip.x + 1) * 0.5f, v.x, 1e-5f);
  EXPECT_NEAR((clip.y + 1) * 0.5f, v.y, 1e-5f);
  EXPECT_NEAR(clip.w, 1.0f, 1e-6f);
}

TEST(CameraTest, TapOnTheScreenFindsTheGroundPoint) {
  Camera cam = MapCamera({0, 0, 0});
  Letterbox box(540, 960);
  // A tap at the canvas centre hits the camera's target; one near the top hits farther away.
  glm::vec2 screenSize = box.canvasSize();
  glm::vec3 hit;
  ASSERT_TRUE(RaycastPlaneY(cam.ScreenPointToRay(box.CanvasToScreen({540, 960}), screenSize), 0.0f, hit));
  ExpectNear(hit, {0, 0, 0});
  ASSERT_TRUE(RaycastPlaneY(cam.ScreenPointToRay(box.CanvasToScreen({540, 100}), screenSize), 0.0f, hit));
  // The expected ground point isn't computed by hand; projecting the hit back must return to
  // canvas height 100.
  glm::vec3 s = cam.WorldToScreenPoint(hit, screenSize);
  EXPECT_NEAR(box.ScreenToCanvas({s.x, s.y}).y, 100.0f, 1e-2f);
  // A level ray at height 5 runs parallel to the ground and never meets it, so the raycast must
  // report failure.
  Ray sideways{{0, 5, 0}, {1, 0, 0}};
  EXPECT_FALSE(RaycastPlaneY(sideways, 0.0f, hit));
}

TEST(LetterboxTest, KeepsTheCanvasAspectWithBarsOutside) {
  struct Case { int w, h; Rect viewport; float scale; };
  // The scale is the smaller of w / 1080 and h / 1920, and the leftover is halved between two
  // bars. For 270 × 960 that is min(0.25, 0.5) = 0.25, a 270 × 480 viewport and (960 - 480) / 2 =
  // 240 above it.
  const Case cases[] = {
      {540, 960, {0, 0, 540, 960}, 0.5f},          // exactly 9:16
      {1080, 1920, {0, 0, 1080, 1920}, 1.0f},
      {1000, 960, {230, 0, 540, 960}, 0.5f},       // wide: bars left and right
      {540, 1200, {0, 120, 540, 960}, 0.5f},       // tall: bars top and bottom
      {270, 960, {0, 240, 270, 480}, 0.25f},
  };
  for (const Case& c : cases) {
    Letterbox box(c.w, c.h);
    EXPECT_EQ(box.viewport(), c.viewport) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(box.scale(), c.scale);
    // Canvas corners land on the viewport's corners and come back.
    glm::vec2 corner = box.CanvasToWindow(glm::vec2{1080, 1920});
    EXPECT_FLOAT_EQ(corner.x, c.viewport.xMax());
    EXPECT_FLOAT_EQ(corner.y, c.viewport.yMax());
    // An inner point away from the corners also catches an offset that is added one way but not
    // removed the other.
    glm::vec2 back = box.WindowToCanvas(box.CanvasToWindow(glm::vec2{123, 456}));
    EXPECT_NEAR(back.x, 123, 1e-3f);
    EXPECT_NEAR(back.y, 456, 1e-3f);
  }
}

TEST(LetterboxTest, PointsInTheBarsAreOutsideTheCanvas) {
  // The canvas covers x from 230 to 770 here, so 100 and 900 fall in the bars and 500 doesn't.
  Letterbox box(1000, 960);
  EXPECT_FALSE(box.InsideCanvas(box.WindowToCanvas({100, 500})));
  EXPECT_TRUE(box.InsideCanvas(box.WindowToCanvas({500, 500})));
  EXPECT_FALSE(box.InsideCanvas(box.WindowToCanvas({900, 500})));
  Letterbox degenerate(0, 0);  // a minimised window must not divide by zero
  EXPECT_GT(degenerate.scale(), 0.0f);
}

}  // namespace
}  // namespace engine
