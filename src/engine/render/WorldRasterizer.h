#pragma once
// Draws the world's shapes from the orthographic camera into a colour buffer, flat-shaded (one
// colour per triangle, lit by a fixed sun) with a depth buffer, so overlaps come out right
// whatever order the shapes arrive in, intersecting ones included. Plain C++: headless tests can
// read the pixels, and the SDL renderer uploads them as the world layer.
//
// Shapes are opaque: alpha is ignored, except that alpha 0 hides a shape.

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"

namespace engine {

class WorldRasterizer {
 public:
  // The sun, in world space (pointing from the sun into the scene). It lights the tops most
  // and the two sides the map camera sees differently.
  static constexpr glm::vec3 kLightDirection{0.55f, -0.8f, -0.25f};
  static constexpr float kAmbient = 0.45f;

  void Resize(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }

  // Clears to `background` and draws every shape; the camera's aspect is taken from the buffer.
  void Render(const Camera& camera, const std::vector<WorldShape>& shapes, const Color& background);

  // Pixels as 0xAARRGGBB, rows top to bottom.
  const std::vector<std::uint32_t>& pixels() const { return color_; }
  std::uint32_t PixelAt(int x, int y) const { return color_[static_cast<std::size_t>(y) * width_ + x]; }
  // Depth of the nearest surface at a pixel (camera distance; +infinity where nothing is).
  float DepthAt(int x, int y) const { return depth_[static_cast<std::size_t>(y) * width_ + x]; }

  int trianglesDrawn() const { return trianglesDrawn_; }

  // The shade factor of a face with this world normal (1 = full colour).
  static float Shade(const glm::vec3& worldNormal);

 private:
  void DrawTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, std::uint32_t color,
                    float nearClip, float farClip);

  int width_ = 0, height_ = 0;
  std::vector<std::uint32_t> color_;
  std::vector<float> depth_;
  std::vector<glm::vec3> scratch_;
  int trianglesDrawn_ = 0;
};

}  // namespace engine
