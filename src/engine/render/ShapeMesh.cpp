#include "engine/render/ShapeMesh.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace engine {

namespace {

constexpr int kSegments = 16;  // around the Y axis
constexpr int kRings = 10;     // pole to pole on a sphere

void AddQuad(ShapeMesh& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {  // a b c d CCW
  auto base = static_cast<std::uint32_t>(m.positions.size());
  m.positions.insert(m.positions.end(), {a, b, c, d});
  m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Adds triangles in the orientation that faces away from `inside`.
void AddTriangleOutward(ShapeMesh& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 inside) {
  glm::vec3 n = glm::cross(b - a, c - a);
  if (glm::dot(n, a - inside) < 0) std::swap(b, c);
  auto base = static_cast<std::uint32_t>(m.positions.size());
  m.positions.insert(m.positions.end(), {a, b, c});
  m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
}

ShapeMesh MakeBox() {
  ShapeMesh m;
  const float h = 0.5f;
  for (int axis = 0; axis < 3; ++axis) {
    for (float s : {-1.0f, 1.0f}) {
      glm::vec3 n(0), u(0), v(0);
      n[axis] = s;
      u[(axis + 1) % 3] = 1;
      v[(axis + 2) % 3] = 1;
      glm::vec3 c = n * h;
      glm::vec3 p[4] = {c - u * h - v * h, c + u * h - v * h, c + u * h + v * h, c - u * h + v * h};
      if (s < 0) AddQuad(m, p[0], p[3], p[2], p[1]);
      else AddQuad(m, p[0], p[1], p[2], p[3]);
    }
  }
  return m;
}

glm::vec3 Ring(int i, float radius, float y) {
  float a = glm::two_pi<float>() * static_cast<float>(i) / kSegments;
  return {radius * std::cos(a), y, radius * std::sin(a)};
}

// A convex surface of revolution about Y through the profile points (radius, y), pole to
// pole. Faces are turned away from the shape's centre; a point on the axis at the height of
// each band would lie in the plane of a flat cap and leave the cap's facing to chance.
ShapeMesh MakeRevolved(const std::vector<glm::vec2>& profile) {
  ShapeMesh m;
  const glm::vec3 inside(0, (profile.front().y + profile.back().y) * 0.5f, 0);
  for (std::size_t k = 0; k + 1 < profile.size(); ++k) {
    glm::vec2 p0 = profile[k], p1 = profile[k + 1];
    for (int i = 0; i < kSegments; ++i) {
      glm::vec3 a = Ring(i, p0.x, p0.y), b = Ring(i + 1, p0.x, p0.y);
      glm::vec3 c = Ring(i + 1, p1.x, p1.y), d = Ring(i, p1.x, p1.y);
      if (p0.x > 1e-6f) AddTriangleOutward(m, a, b, c, inside);
      if (p1.x > 1e-6f) AddTriangleOutward(m, a, c, d, inside);
    }
  }
  return m;
}

ShapeMesh MakeSphere() {
  std::vector<glm::vec2> profile;
  for (int r = 0; r <= kRings; ++r) {
    float t = glm::pi<float>() * static_cast<float>(r) / kRings;
    profile.push_back({0.5f * std::sin(t), -0.5f * std::cos(t)});
  }
  return MakeRevolved(profile);
}

ShapeMesh MakeCylinder() {
  return MakeRevolved({{0, -1}, {0.5f, -1}, {0.5f, 1}, {0, 1}});
}

ShapeMesh MakeCapsule() {
  std::vector<glm::vec2> profile;
  const int half = kRings / 2;
  for (int r = 0; r <= half; ++r) {  // bottom cap
    float t = glm::half_pi<float>() * static_cast<float>(r) / half;
    profile.push_back({0.5f * std::sin(t), -0.5f - 0.5f * std::cos(t)});
  }
  for (int r = 0; r <= half; ++r) {  // top cap
    float t = glm::half_pi<float>() * static_cast<float>(r) / half;
    profile.push_back({0.5f * std::cos(t), 0.5f + 0.5f * std::sin(t)});
  }
  return MakeRevolved(profile);
}

ShapeMesh MakePlane() {
  ShapeMesh m;
  AddQuad(m, {-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5});  // normal +Y
  m.doubleSided = true;
  return m;
}

ShapeMesh MakeQuad() {
  ShapeMesh m;
  AddQuad(m, {-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0});  // normal -Z
  m.doubleSided = true;
  return m;
}

}  // namespace

const ShapeMesh& UnitShapeMesh(ShapeKind kind) {
  static const ShapeMesh meshes[] = {MakeBox(), MakeCylinder(), MakeSphere(),
                                     MakeCapsule(), MakePlane(), MakeQuad()};
  return meshes[static_cast<int>(kind)];
}

}  // namespace engine
