#pragma once
// The standard eases as pure functions of t in [0, 1]: Evaluate(ease, 0) = 0 and
// Evaluate(ease, 1) = 1 for every ease; Back and Elastic leave [0, 1] in between. One table
// serves every tween, and the tests check it against the closed forms.

#include <optional>
#include <string_view>

namespace engine {

#define SW_EASES(X)                                                                     \
  X(Linear) X(InSine) X(OutSine) X(InOutSine) X(InQuad) X(OutQuad) X(InOutQuad)         \
  X(InCubic) X(OutCubic) X(InOutCubic) X(InQuart) X(OutQuart) X(InOutQuart)             \
  X(InQuint) X(OutQuint) X(InOutQuint) X(InExpo) X(OutExpo) X(InOutExpo) X(InCirc)      \
  X(OutCirc) X(InOutCirc) X(InBack) X(OutBack) X(InOutBack) X(InBounce) X(OutBounce)    \
  X(InOutBounce) X(InElastic) X(OutElastic) X(InOutElastic)

enum class Ease {
#define SW_EASE_MEMBER(name) name,
  SW_EASES(SW_EASE_MEMBER)
#undef SW_EASE_MEMBER
};

inline constexpr int kEaseCount = static_cast<int>(Ease::InOutElastic) + 1;

// The overshoot of the Back eases (10% past the end for OutBack).
inline constexpr float kBackOvershoot = 1.70158f;

float Evaluate(Ease ease, float t);

std::string_view EaseName(Ease ease);
std::optional<Ease> ParseEase(std::string_view name);

}  // namespace engine
