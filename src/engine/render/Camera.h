#pragma once
// The orthographic world camera, as plain math so that map picking and the game's coordinate
// helpers work headless. The camera looks along its local +Z with +Y up and +X to the right of
// the screen (the rotation a Transform gives it). Screen points are in pixels with the origin at
// the bottom-left and y up, viewport points 0..1 the same way; z is the distance in front of the
// camera along its view direction.

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
  glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera {
 public:
  // The factory camera: height 75, ortho size 15, looking down 46° and turned 138°.
  static constexpr float kMapHeight = 75.0f;
  static constexpr float kMapOrthographicSize = 15.0f;
  static constexpr float kFlightOrthographicSize = 20.0f;
  static constexpr float kMapPitch = 46.0f;
  static constexpr float kMapYaw = 138.0f;

  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  float orthographicSize = kMapOrthographicSize;  // half the visible height in world units
  float aspect = 9.0f / 16.0f;                    // width / height of the viewport
  float nearClip = 0.3f;
  float farClip = 1000.0f;

  // The map camera at a position (usually at height 75), with the fixed pitch and turn.
  static Camera MapView(const glm::vec3& position, float orthographicSize = kMapOrthographicSize);
  // The position from which the map camera sees groundPoint at the centre, from height 75.
  static glm::vec3 MapPositionFor(const glm::vec3& groundPoint);

  // Euler angles in degrees, applied Z, then X, then Y (as Transform does).
  static glm::quat RotationFromEuler(const glm::vec3& degrees);
  void SetEulerAngles(const glm::vec3& degrees) { rotation = RotationFromEuler(degrees); }

  glm::vec3 right() const { return rotation * glm::vec3(1, 0, 0); }
  glm::vec3 up() const { return rotation * glm::vec3(0, 1, 0); }
  glm::vec3 forward() const { return rotation * glm::vec3(0, 0, 1); }

  // World to camera space: x right, y up, z = distance along forward().
  glm::mat4 ViewMatrix() const;
  // Camera space to clip space: x, y in -1..1 across the viewport, z in -1..1 between the clips.
  glm::mat4 ProjectionMatrix() const;
  glm::mat4 ViewProjection() const { return ProjectionMatrix() * ViewMatrix(); }

  // Viewport point (x, y in 0..1, y up; z = depth) of a world point, and back.
  glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
  glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
  // The same in pixels of a screen of the given size.
  glm::vec3 WorldToScreenPoint(const glm::vec3& world, glm::vec2 screenSize) const;
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen, glm::vec2 screenSize) const;

  // The ray through a viewport / screen point, starting on the near clip plane.
  Ray ViewportPointToRay(glm::vec2 viewport) const;
  Ray ScreenPointToRay(glm::vec2 screen, glm::vec2 screenSize) const;

  // World units per screen pixel for a screen of the given height.
  float WorldUnitsPerPixel(float screenHeight) const { return 2.0f * orthographicSize / screenHeight; }
};

// Where a ray meets the horizontal plane y = height; false if it runs parallel or away from it.
bool RaycastPlaneY(const Ray& ray, float height, glm::vec3& hit);

}  // namespace engine
