#pragma once
// Whether two values of floats hold the same bits: what a memo of float results compares, since
// -0 equals 0 and a NaN never equals itself, though either may give other results downstream.
// Only for types made of floats alone (no padding), such as glm's vectors and quaternions.

#include <cstring>
#include <type_traits>

namespace engine {

template <typename T>
bool SameBits(const T& a, const T& b) {
  static_assert(std::is_trivially_copyable_v<T> && sizeof(T) % sizeof(float) == 0);
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace engine
