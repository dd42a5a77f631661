#include "engine/tween/PathTween.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/scene/Transform.h"

namespace engine {

namespace {
// A question about to leave the remembered spans mostly lands within a few samples ahead.
constexpr int kSpansWalked = 4;
}  // namespace

TweenPath::Segment TweenPath::MakeSegment(const std::vector<glm::vec3>& points, int s, PathType type) {
  const int last = static_cast<int>(points.size()) - 1;
  const glm::vec3& p1 = points[s];
  const glm::vec3& p2 = points[s + 1];
  auto lanes = [](const glm::vec3& v) { return Lanes{v.x, v.y, v.z, 0.0f}; };
  if (type == PathType::Linear) return {lanes(p1), lanes(p2 - p1), Lanes{}, Lanes{}};
  const glm::vec3 p0 = s > 0 ? points[s - 1] : 2.0f * p1 - p2;
  const glm::vec3 p3 = s + 2 <= last ? points[s + 2] : 2.0f * p2 - p1;
  return {lanes(2.0f * p1), lanes(-p0 + p2), lanes(2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3),
          lanes(-p0 + 3.0f * p1 - 3.0f * p2 + p3)};
}

TweenPath::TweenPath(std::vector<glm::vec3> points, PathType type, int resolution)
    : type_(type), points_(std::move(points)) {
  if (points_.empty()) return;
  const int segments = static_cast<int>(points_.size()) - 1;
  segments_.reserve(static_cast<std::size_t>(segments));
  for (int s = 0; s < segments; ++s) segments_.push_back(MakeSegment(points_, s, type_));
  const int perSegment = type_ == PathType::Linear ? 1 : std::max(1, resolution);
  const std::size_t samples = static_cast<std::size_t>(segments) * static_cast<std::size_t>(perSegment) + 1;
  params_.reserve(samples);
  lengths_.reserve(samples);
  params_.push_back(0);
  lengths_.push_back(0);
  glm::vec3 last = points_.front();
  for (int s = 0; s < segments; ++s) {
    for (int i = 1; i <= perSegment; ++i) {
      float u = static_cast<float>(s) + static_cast<float>(i) / static_cast<float>(perSegment);
      glm::vec3 p = PointAtParameter(u);
      params_.push_back(u);
      lengths_.push_back(lengths_.back() + glm::distance(last, p));
      last = p;
    }
  }
}

glm::vec3 TweenPath::PointAtParameter(float u) const {
  if (points_.empty()) return glm::vec3(0);
  const int last = static_cast<int>(points_.size()) - 1;
  if (last == 0 || u <= 0) return points_.front();
  if (u >= static_cast<float>(last)) return points_.back();
  const int s = std::min(static_cast<int>(u), last - 1);  // u > 0: truncating is flooring
  const float t = u - static_cast<float>(s);
  const Segment& g = segments_[static_cast<std::size_t>(s)];
  Lanes at;
  if (type_ == PathType::Linear) {
    at = g.a + g.b * t;
  } else {
    const float t2 = t * t;
    const float t3 = t2 * t;
    at = 0.5f * (g.a + g.b * t + g.c * t2 + g.d * t3);
  }
  return {at[0], at[1], at[2]};
}

std::size_t TweenPath::SpanOf(float distance) const {
  auto holds = [&](std::size_t i) { return lengths_[i - 1] <= distance && distance < lengths_[i]; };
  if (holds(lastSpans_[0])) return lastSpans_[0];
  if (holds(lastSpans_[1])) return lastSpans_[1];
  // Moving on: walk forward from the further remembered span behind the distance. The lengths
  // never decrease, so the first sample beyond it is the one a binary search finds.
  const bool behind0 = lengths_[lastSpans_[0] - 1] <= distance;
  const bool behind1 = lengths_[lastSpans_[1] - 1] <= distance;
  const int further = lastSpans_[0] > lastSpans_[1] ? 0 : 1;
  std::size_t& slot = lastSpans_[behind0 && behind1 ? further : behind0 ? 0 : behind1 ? 1 : further];
  if (behind0 || behind1) {
    const std::size_t end = std::min(lengths_.size(), slot + 1 + kSpansWalked);
    for (std::size_t i = slot + 1; i < end; ++i)
      if (distance < lengths_[i]) return slot = i;
  }
  slot = static_cast<std::size_t>(std::upper_bound(lengths_.begin(), lengths_.end(), distance) - lengths_.begin());
  return slot;
}

glm::vec3 TweenPath::PointAtDistance(float distance) const {
  if (lengths_.size() < 2) return points_.empty() ? glm::vec3(0) : points_.front();
  if (distance <= 0) return points_.front();
  // Past the end, and also a length or distance that is not a number: nothing to search.
  if (!(distance < lengths_.back())) return points_.back();
  const std::size_t i = SpanOf(distance);
  const float span = lengths_[i] - lengths_[i - 1];
  const float f = span > 0 ? (distance - lengths_[i - 1]) / span : 0.0f;
  return PointAtParameter(params_[i - 1] + (params_[i] - params_[i - 1]) * f);
}

PathTween::PathTween(Transform& transform, std::vector<glm::vec3> waypoints, float duration,
                     PathType type, bool local, int resolution)
    : ChainedTween<PathTween>(duration),
      transform_(transform),
      local_(local),
      waypoints_(std::move(waypoints)),
      type_(type),
      resolution_(resolution) {
  Tween::SetTarget(&transform);
}

PathTween* PathTween::SetLookAt(float lookAhead) {
  lookAhead_ = std::clamp(lookAhead, 0.0001f, 1.0f);
  return this;
}

void PathTween::Begin() {
  std::vector<glm::vec3> points;
  points.reserve(waypoints_.size() + 1);
  points.push_back(local_ ? transform_.localPosition() : transform_.position());
  for (const glm::vec3& p : waypoints_) {
    if (isRelative()) points.push_back(points.front() + p);
    else points.push_back(p);
  }
  path_ = TweenPath(std::move(points), type_, resolution_);
}

void PathTween::Apply(float eased) {
  if (path_.points().size() < 2) return;  // no waypoints: nothing to follow
  const float length = path_.length();
  const glm::vec3 at = path_.PointAtDistance(eased * length);
  if (local_) transform_.SetLocalPosition(at);
  else transform_.SetPosition(at);
  if (lookAhead_ <= 0 || length <= 0) return;
  glm::vec3 ahead = path_.PointAtDistance(std::min(eased + lookAhead_, 1.0f) * length);
  if (glm::distance(ahead, at) < 1e-5f) return;  // at the end: keep the last heading
  if (local_ && transform_.parent()) ahead = transform_.parent()->TransformPoint(ahead);
  // Headless, nothing reads a product's heading: it is worked out only when read.
  transform_.LookAtWhenRead(ahead);
}

}  // namespace engine
