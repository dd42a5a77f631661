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
  if (width_ == 0 || height_ == 0) return;

  Camera camera = cameraIn;
  camera.aspect = static_cast<float>(width_) / static_cast<float>(height_);
  glm::mat4 view = camera.ViewMatrix();
  // Camera space to pixels: the same scale on both axes (the aspect comes from the buffer), y down.
  const float k = static_cast<float>(height_) / (2.0f * camera.orthographicSize);
  const float cx = static_cast<float>(width_) * 0.5f, cy = static_cast<float>(height_) * 0.5f;

  for (const WorldShape& shape : shapes) {
    if (shape.color.a <= 0.0f) continue;
    const ShapeMesh& mesh = UnitShapeMesh(shape.kind);
    glm::mat4 toCamera = view * shape.model;
    glm::mat3 linear(shape.model);
    bool mirrored = glm::determinant(linear) < 0.0f;

    scratch_.resize(mesh.positions.size());
    for (std::size_t i = 0; i < mesh.positions.size(); ++i)
      scratch_[i] = glm::vec3(toCamera * glm::vec4(mesh.positions[i], 1.0f));

    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
      const glm::vec3& a = scratch_[mesh.indices[t]];
      const glm::vec3& b = scratch_[mesh.indices[t + 1]];
      const glm::vec3& c = scratch_[mesh.indices[t + 2]];
      if (std::max({a.z, b.z, c.z}) < camera.nearClip || std::min({a.z, b.z, c.z}) > camera.farClip) continue;
      glm::vec3 n = glm::cross(b - a, c - a);  // camera space; the camera looks along +z
      if (mirrored) n = -n;
      float len = glm::length(n);
      if (len <= 0.0f) continue;
      if (n.z >= 0.0f) {
        if (!mesh.doubleSided) continue;  // faces away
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
  float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
  if (std::abs(area) < 1e-8f) return;
  // Orient so that the edge functions are positive inside.
  const glm::vec3* v0 = &a;
  const glm::vec3* v1 = &b;
  const glm::vec3* v2 = &c;
  if (area < 0) {
    std::swap(v1, v2);
    area = -area;
  }
  int minX = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
  int maxX = std::min(width_ - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
  int minY = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
  int maxY = std::min(height_ - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
  if (minX > maxX || minY > maxY) return;
  ++trianglesDrawn_;

  // Edge function E_ij(p) = (vj - vi) x (p - vi); weights for the opposite vertex.
  auto edge = [](const glm::vec3& p, const glm::vec3& q, float x, float y) {
    return (q.x - p.x) * (y - p.y) - (q.y - p.y) * (x - p.x);
  };
  const float inv = 1.0f / area;
  // Steps per pixel in x and y for each edge.
  const float e0dx = -(v2->y - v1->y), e0dy = v2->x - v1->x;
  const float e1dx = -(v0->y - v2->y), e1dy = v0->x - v2->x;
  const float e2dx = -(v1->y - v0->y), e2dy = v1->x - v0->x;
  // Top-left rule: pixels exactly on an edge belong to one triangle only.
  auto bias = [](float dx, float dy) { return (dy > 0 || (dy == 0 && dx < 0)) ? 0.0f : -1e-6f; };
  const float b0 = bias(e0dx, e0dy), b1 = bias(e1dx, e1dy), b2 = bias(e2dx, e2dy);

  float sx = static_cast<float>(minX) + 0.5f, sy = static_cast<float>(minY) + 0.5f;
  float r0 = edge(*v1, *v2, sx, sy), r1 = edge(*v2, *v0, sx, sy), r2 = edge(*v0, *v1, sx, sy);
  for (int y = minY; y <= maxY; ++y) {
    float w0 = r0, w1 = r1, w2 = r2;
    std::size_t row = static_cast<std::size_t>(y) * width_;
    for (int x = minX; x <= maxX; ++x) {
      if (w0 + b0 >= 0 && w1 + b1 >= 0 && w2 + b2 >= 0) {
        float z = (w0 * v0->z + w1 * v1->z + w2 * v2->z) * inv;
        float& d = depth_[row + x];
        if (z < d && z >= nearClip && z <= farClip) {
          d = z;
          color_[row + x] = color;
        }
      }
      w0 += e0dx;
      w1 += e1dx;
      w2 += e2dx;
    }
    r0 += e0dy;
    r1 += e1dy;
    r2 += e2dy;
  }
}

}  // namespace engine

