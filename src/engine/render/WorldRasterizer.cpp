/*
 * Renders shapes in software. Render moves each mesh into camera space, drops faces turned away,
 * picks one colour per triangle and passes pixel positions with camera depth to DrawTriangle,
 * which tests and writes the buffers. Resize allocates the colour and depth buffers together, row
 * by row with the same indexing, and Render clears both at its start, so nothing carries over
 * between frames.
 */
#include "engine/render/WorldRasterizer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include "engine/render/ShapeMesh.h"

namespace engine {

namespace {

std::uint32_t Pack(const Color& c, float shade) {
  // Shading comes before clamping and rounding: 0.5 at shade 0.45 is 0.225, stored as 57.
  auto ch = [shade](float v) {
    return static_cast<std::uint32_t>(std::lround(std::clamp(v * shade, 0.0f, 1.0f) * 255.0f));
  };
  return 0xff000000u | ch(c.r) << 16 | ch(c.g) << 8 | ch(c.b);
}

std::uint32_t PackOpaque(const Color& c) {
  auto ch = [](float v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return 0xff000000u | ch(c.r) << 16 | ch(c.g) << 8 | ch(c.b);
}

}  // namespace

float WorldRasterizer::Shade(const glm::vec3& worldNormal) {
  glm::vec3 toSun = -glm::normalize(kLightDirection);
  // Faces turned from the sun get the ambient share alone; a dot product of 0.5 gives 0.45 + 0.55
  // * 0.5 = 0.725. The normal must not have zero length, since it is normalised here.
  float diffuse = std::max(0.0f, glm::dot(glm::normalize(worldNormal), toSun));
  return kAmbient + (1.0f - kAmbient) * diffuse;
}

void WorldRasterizer::Resize(int width, int height) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  std::size_t n = static_cast<std::size_t>(width_) * height_;
  color_.assign(n, 0);
  depth_.assign(n, std::numeric_limits<float>::infinity());
}

void WorldRasterizer::Render(const Camera& cameraIn, const std::vector<WorldShape>& shapes,
                             const Color& background) {
  trianglesDrawn_ = 0;
  std::fill(color_.begin(), color_.end(), PackOpaque(background));
  std::fill(depth_.begin(), depth_.end(), std::numeric_limits<float>::infinity());
  // An empty buffer would make the aspect below divide by zero.
  if (width_ == 0 || height_ == 0) return;

  Camera camera = cameraIn;
  camera.aspect = static_cast<float>(width_) / static_cast<float>(height_);
  glm::mat4 view = camera.ViewMatrix();
  // Camera space to pixels: the same scale on both axes (the aspect comes from the buffer), y down.
  const float k = static_cast<float>(height_) / (2.0f * camera.orthographicSize);
  // The camera's axis lands in the middle of the buffer. At height 960 and orthographicSize 5, k
  // is 96 pixels per unit.
  const float cx = static_cast<float>(width_) * 0.5f, cy = static_cast<float>(height_) * 0.5f;

  for (const WorldShape& shape : shapes) {
    if (shape.color.a <= 0.0f) continue;
    const ShapeMesh& mesh = UnitShapeMesh(shape.kind);
    glm::mat4 toCamera = view * shape.model;
    glm::mat3 linear(shape.model);
    // A negative determinant, as from a scale of (-1, 1, 1), reverses the winding, so the computed
    // normal points inward and has to be flipped.
    bool mirrored = glm::determinant(linear) < 0.0f;

    // Each vertex is transformed once, however many triangles share it, and the buffer is reused
    // between shapes.
    scratch_.resize(mesh.positions.size());
    for (std::size_t i = 0; i < mesh.positions.size(); ++i)
      scratch_[i] = glm::vec3(toCamera * glm::vec4(mesh.positions[i], 1.0f));

    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
      const glm::vec3& a = scratch_[mesh.indices[t]];
      const glm::vec3& b = scratch_[mesh.indices[t + 1]];
      const glm::vec3& c = scratch_[mesh.indices[t + 2]];
      // Rejects only triangles wholly outside the depth range; those crossing a clip plane are cut
      // per pixel in DrawTriangle.
      if (std::max({a.z, b.z, c.z}) < camera.nearClip || std::min({a.z, b.z, c.z}) > camera.farClip) continue;
      glm::vec3 n = glm::cross(b - a, c - a);  // camera space; the camera looks along +z
      if (mirrored) n = -n;
      float len = glm::length(n);
      if (len <= 0.0f) continue;
      // Orthographic view rays are parallel, so the sign of n.z alone tells which side is seen.
      if (n.z >= 0.0f) {
        if (!mesh.doubleSided) continue;  // faces away
        // Lights a flat shape by the side that faces the camera.
        n = -n;
      }
      std::uint32_t color;
      if (shape.lit) {
        // Back to world space for the sun (the view's rotation is orthonormal).
        glm::vec3 worldNormal = glm::transpose(glm::mat3(view)) * (n / len);
        color = Pack(shape.color, Shade(worldNormal));
      } else {
        color = PackOpaque(shape.color);
      }
      auto px = [&](const glm::vec3& p) { return glm::vec3(cx + p.x * k, cy - p.y * k, p.z); };
      DrawTriangle(px(a), px(b), px(c), color, camera.nearClip, camera.farClip);
    }
  }
}

void WorldRasterizer::DrawTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                                   std::uint32_t color, float nearClip, float farClip) {
  // Edge functions in exact fixed point (1/256 pixel), so that triangles sharing an edge
  // neither leave cracks nor both cover a pixel.
  constexpr float kLimit = 4.0e6f;  // pixels; beyond this the products could overflow
  // One vertex beyond the limit drops the whole triangle. At the limit, coordinates reach about
  // 1.02e9 units and differences 2.05e9, so two products together stay near 8.4e18, below the
  // 64-bit maximum of about 9.2e18.
  for (const glm::vec3* v : {&a, &b, &c})
    if (std::abs(v->x) > kLimit || std::abs(v->y) > kLimit) return;
  auto fix = [](float v) { return static_cast<std::int64_t>(std::llround(v * 256.0f)); };
  std::int64_t x0 = fix(a.x), y0 = fix(a.y), x1 = fix(b.x), y1 = fix(b.y), x2 = fix(c.x), y2 = fix(c.y);
  float z0 = a.z, z1 = b.z, z2 = c.z;
  // Twice the signed area; its sign gives the winding on screen.
  std::int64_t area = (x1 - x0) * (y2 - y0) - (y1 - y0) * (x2 - x0);
  if (area == 0) return;
  if (area < 0) {  // orient so that the edge functions are positive inside
    std::swap(x1, x2);
    std::swap(y1, y2);
    // Depths must move with their vertices, or they would be interpolated from the wrong corners.
    std::swap(z1, z2);
    area = -area;
  }
  // Integer division rounds towards zero, so negatives need their own case: -1 belongs to pixel
  // -1, not 0.
  auto floorPx = [](std::int64_t v) { return static_cast<int>(v >= 0 ? v / 256 : -((-v + 255) / 256)); };
  int minX = std::max(0, floorPx(std::min({x0, x1, x2})));
  int maxX = std::min(width_ - 1, floorPx(std::max({x0, x1, x2})));
  int minY = std::max(0, floorPx(std::min({y0, y1, y2})));
  int maxY = std::min(height_ - 1, floorPx(std::max({y0, y1, y2})));
  if (minX > maxX || minY > maxY) return;
  ++trianglesDrawn_;

  struct Edge {
    std::int64_t dx, dy, value;  // steps per pixel in x and y, value at the first pixel centre
  };
  // Pixels are sampled at their centres, half of 256 units in.
  const std::int64_t px = static_cast<std::int64_t>(minX) * 256 + 128;
  const std::int64_t py = static_cast<std::int64_t>(minY) * 256 + 128;
  // The edge from (ax, ay) to (bx, by); pixels exactly on it count only for "owner" edges.
  auto makeEdge = [&](std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by) {
    std::int64_t ex = bx - ax, ey = by - ay;
    // Two neighbours with the same winding walk a shared edge in opposite directions, so just one
    // of them owns it. The other starts 1 lower, which turns an exact 0 into -1 and fails the
    // inside test.
    bool owner = ey > 0 || (ey == 0 && ex < 0);
    return Edge{-ey * 256, ex * 256, ex * (py - ay) - ey * (px - ax) - (owner ? 0 : 1)};
  };
  // Each edge is the one opposite the vertex of its number, so w0 grows towards vertex 0 and
  // serves as the weight of z0. Divided by the area, the three weights add up to about 1.
  Edge e0 = makeEdge(x1, y1, x2, y2), e1 = makeEdge(x2, y2, x0, y0), e2 = makeEdge(x0, y0, x1, y1);
  const float inv = 1.0f / static_cast<float>(area);
  for (int y = minY; y <= maxY; ++y) {
    std::int64_t w0 = e0.value, w1 = e1.value, w2 = e2.value;
    std::size_t row = static_cast<std::size_t>(y) * width_;
    for (int x = minX; x <= maxX; ++x) {
      // The sign bit of the OR is set if any value is negative, so one test covers all three
      // edges.
      if ((w0 | w1 | w2) >= 0) {
        float z = (static_cast<float>(w0) * z0 + static_cast<float>(w1) * z1 + static_cast<float>(w2) * z2) * inv;
        float& d = depth_[row + x];
        // On equal depth the surface drawn first stays.
        if (z < d && z >= nearClip && z <= farClip) {
          d = z;
          color_[row + x] = color;
        }
      }
      w0 += e0.dx;
      w1 += e1.dx;
      w2 += e2.dx;
    }
    e0.value += e0.dy;
    e1.value += e1.dy;
    e2.value += e2.dy;
  }
}

}  // namespace engine

