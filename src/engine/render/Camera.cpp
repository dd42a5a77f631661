/*
 * Builds the camera's matrices and converts points between world, viewport and screen. The
 * conversions work directly from the camera's axes and half extents rather than by inverting a
 * matrix, so they must be kept in step with ViewMatrix and ProjectionMatrix. Screen functions only
 * scale to and from viewport units and leave the rest to the viewport ones.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

glm::quat Camera::RotationFromEuler(const glm::vec3& degrees) {
  glm::vec3 r = glm::radians(degrees);
  glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  return qy * qx * qz;
}

Camera Camera::MapView(const glm::vec3& position, float orthographicSize) {
  Camera cam;
  cam.SetEulerAngles({kMapPitch, kMapYaw, 0.0f});
  cam.position = position;
  cam.orthographicSize = orthographicSize;
  return cam;
}

glm::vec3 Camera::MapPositionFor(const glm::vec3& groundPoint) {
  glm::vec3 f = RotationFromEuler({kMapPitch, kMapYaw, 0.0f}) * glm::vec3(0, 0, 1);
  // The camera looks down, so f.y is negative (about -0.719) and the distance positive. Ground at
  // y = 0 gives 75 / 0.719, about 104 units back along the view.
  float distance = (kMapHeight - groundPoint.y) / -f.y;
  return groundPoint - f * distance;
}

glm::mat4 Camera::ViewMatrix() const {
  glm::vec3 r = right(), u = up(), f = forward();
  glm::mat4 view(1.0f);
  // glm indexes the column first, so these lines fill rows with the camera axes.
  view[0][0] = r.x; view[1][0] = r.y; view[2][0] = r.z;
  view[0][1] = u.x; view[1][1] = u.y; view[2][1] = u.z;
  view[0][2] = f.x; view[1][2] = f.y; view[2][2] = f.z;
  // Moves the camera's own position to the origin, measured along each rotated axis.
  view[3][0] = -glm::dot(r, position);
  view[3][1] = -glm::dot(u, position);
  view[3][2] = -glm::dot(f, position);
  return view;
}

glm::mat4 Camera::ProjectionMatrix() const {
  float halfH = orthographicSize;
  float halfW = orthographicSize * aspect;
  glm::mat4 p(1.0f);
  p[0][0] = 1.0f / halfW;
  p[1][1] = 1.0f / halfH;
  // Depth grows forward in view space, so the scale is positive: nearClip maps to -1 and farClip
  // to 1. The two must differ.
  p[2][2] = 2.0f / (farClip - nearClip);
  p[3][2] = -(farClip + nearClip) / (farClip - nearClip);
  return p;
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
  glm::vec3 d = world - position;
  float halfH = orthographicSize, halfW = orthographicSize * aspect;
  // With a half width of 10, a point 5 units to the right lands at 0.5 + 0.5 * 5 / 10 = 0.75.
  return {0.5f + 0.5f * glm::dot(d, right()) / halfW, 0.5f + 0.5f * glm::dot(d, up()) / halfH,
          glm::dot(d, forward())};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
  float halfH = orthographicSize, halfW = orthographicSize * aspect;
  return position + right() * ((viewport.x * 2.0f - 1.0f) * halfW) +
         up() * ((viewport.y * 2.0f - 1.0f) * halfH) + forward() * viewport.z;
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world, glm::vec2 screenSize) const {
  glm::vec3 v = WorldToViewportPoint(world);
  return {v.x * screenSize.x, v.y * screenSize.y, v.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen, glm::vec2 screenSize) const {
  return ViewportToWorldPoint({screen.x / screenSize.x, screen.y / screenSize.y, screen.z});
}

Ray Camera::ViewportPointToRay(glm::vec2 viewport) const {
  // In an orthographic view all rays share one direction; only the origin varies with the point.
  return {ViewportToWorldPoint({viewport.x, viewport.y, nearClip}), glm::normalize(forward())};
}

Ray Camera::ScreenPointToRay(glm::vec2 screen, glm::vec2 screenSize) const {
  return ViewportPointToRay({screen.x / screenSize.x, screen.y / screenSize.y});
}

bool RaycastPlaneY(const Ray& ray, float height, glm::vec3& hit) {
  if (std::abs(ray.direction.y) < 1e-6f) return false;
  float t = (height - ray.origin.y) / ray.direction.y;
  // The plane lies behind the origin, and hit is left as it was, as in the parallel case.
  if (t < 0.0f) return false;
  hit = ray.GetPoint(t);
  return true;
}

}  // namespace engine
