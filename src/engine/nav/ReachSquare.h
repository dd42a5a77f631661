#pragma once
// A reach test without the square root: sqrt(s) <= r holds for exactly the squared distances s
// up to ReachSquare(r). The float square root is correctly rounded and so never decreases as s
// grows; the s it keeps at or below r therefore run from 0 to a largest one, found here by
// stepping from r * r. Squared distances are never negative, and a NaN fails either test.
//   glm::distance(a, b) <= r   is   glm::dot(a - b, a - b) <= ReachSquare(r)

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

inline float ReachSquare(float r) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  if (!(0.0f <= r)) return std::numeric_limits<float>::quiet_NaN();  // below 0, or NaN: never
  if (r == kInf) return kInf;
  float s = std::min(r * r, std::numeric_limits<float>::max());
  while (std::sqrt(s) > r) s = std::nextafter(s, 0.0f);
  for (float up = std::nextafter(s, kInf); up != kInf && std::sqrt(up) <= r; up = std::nextafter(s, kInf)) s = up;
  return s;
}

}  // namespace engine
