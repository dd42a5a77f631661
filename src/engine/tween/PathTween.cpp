#include "engine/tween/PathTween.h"

#include <algorithm>
#include <cmath>
#include <cstring>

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

std::shared_ptr<const TweenPath::Curve> TweenPath::Sample(std::vector<glm::vec3> points, PathType type,
                                                          int perSegment) {
  auto curve = std::make_shared<Curve>();
  Curve& c = *curve;
  c.points = std::move(points);
  c.type = type;
  c.perSegment = perSegment;
  if (c.points.empty()) return curve;
  const int segments = static_cast<int>(c.points.size()) - 1;
  c.segments.reserve(static_cast<std::size_t>(segments));
  for (int s = 0; s < segments; ++s) c.segments.push_back(MakeSegment(c.points, s, type));
  const std::size_t samples = static_cast<std::size_t>(segments) * static_cast<std::size_t>(perSegment) + 1;
  c.samples.reserve(samples);
  c.samples.push_back({0, 0});
  glm::vec3 last = c.points.front();
  for (int s = 0; s < segments; ++s) {
    for (int i = 1; i <= perSegment; ++i) {
      float u = static_cast<float>(s) + static_cast<float>(i) / static_cast<float>(perSegment);
      glm::vec3 p = c.PointAtParameter(u);
      c.samples.push_back({c.samples.back().length + glm::distance(last, p), u});
      last = p;
    }
  }
  return curve;
}

std::shared_ptr<const TweenPath::Curve> TweenPath::Shared(std::vector<glm::vec3> points, PathType type,
                                                          int perSegment) {
  // The last curves made, enough for every belt of a fully built factory (a few dozen paths); the
  // same points bit for bit give the same samples bit for bit.
  constexpr std::size_t kKept = 64;
  thread_local std::vector<std::shared_ptr<const Curve>> recent;
  thread_local std::size_t next = 0;
  for (const auto& c : recent) {
    if (c->type == type && c->perSegment == perSegment && c->points.size() == points.size() &&
        std::memcmp(c->points.data(), points.data(), points.size() * sizeof(glm::vec3)) == 0)
      return c;
  }
  std::shared_ptr<const Curve> made = Sample(std::move(points), type, perSegment);
  if (recent.size() < kKept) recent.push_back(made);
  else recent[next++ % kKept] = made;
  return made;
}

TweenPath::TweenPath() {
  static const std::shared_ptr<const Curve> none = std::make_shared<Curve>();
  curve_ = none;
}

TweenPath::TweenPath(std::vector<glm::vec3> points, PathType type, int resolution)
    : curve_(Shared(std::move(points), type, type == PathType::Linear ? 1 : std::max(1, resolution))) {}

glm::vec3 TweenPath::Curve::PointAtParameter(float u) const {
  if (points.empty()) return glm::vec3(0);
  const int last = static_cast<int>(points.size()) - 1;
  if (last == 0 || u <= 0) return points.front();
  if (u >= static_cast<float>(last)) return points.back();
  const int s = std::min(static_cast<int>(u), last - 1);  // u > 0: truncating is flooring
  const float t = u - static_cast<float>(s);
  const Segment& g = segments[static_cast<std::size_t>(s)];
  Lanes at;
  if (type == PathType::Linear) {
    at = g.a + g.b * t;
  } else {
    const float t2 = t * t;
    const float t3 = t2 * t;
    at = 0.5f * (g.a + g.b * t + g.c * t2 + g.d * t3);
  }
  return {at[0], at[1], at[2]};
}

std::size_t TweenPath::SpanOf(float distance, std::size_t& last) const {
  const std::vector<Curve::Sampled>& samples = curve_->samples;
  // The lengths never decrease, so walking on from a span that starts behind the distance
  // finds the first sample beyond it, the one a binary search finds.
  std::size_t i = last;
  if (samples[i - 1].length <= distance) {
    const std::size_t end = std::min(samples.size(), i + 1 + kSpansWalked);
    for (; i < end; ++i)
      if (distance < samples[i].length) return last = i;
  }
  const auto beyond = std::upper_bound(samples.begin(), samples.end(), distance,
                                       [](float d, const Curve::Sampled& s) { return d < s.length; });
  last = static_cast<std::size_t>(beyond - samples.begin());
  return last;
}

glm::vec3 TweenPath::PointAtDistance(float distance, int question) const {
  const Curve& c = *curve_;
  if (c.samples.size() < 2) return c.points.empty() ? glm::vec3(0) : c.points.front();
  if (distance <= 0) return c.points.front();
  // Past the end, and also a length or distance that is not a number: nothing to search.
  if (!(distance < c.samples.back().length)) return c.points.back();
  const std::size_t i = SpanOf(distance, lastSpans_[question & 1]);
  const Curve::Sampled& from = c.samples[i - 1];
  const Curve::Sampled& to = c.samples[i];
  const float span = to.length - from.length;
  const float f = span > 0 ? (distance - from.length) / span : 0.0f;
  return c.PointAtParameter(from.param + (to.param - from.param) * f);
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

// Flattened: the curve questions, their search and the segment polynomial are worked inline.
[[gnu::flatten]] void PathTween::Apply(float eased) {
  if (path_.points().size() < 2) return;  // no waypoints: nothing to follow
  const float length = path_.length();
  const glm::vec3 at = path_.PointAtDistance(eased * length);
  if (local_) transform_.SetLocalPosition(at);
  else transform_.SetPosition(at);
  if (lookAhead_ <= 0 || length <= 0) return;
  glm::vec3 ahead = path_.PointAtDistance(std::min(eased + lookAhead_, 1.0f) * length, 1);
  if (glm::distance(ahead, at) < 1e-5f) return;  // at the end: keep the last heading
  if (local_ && transform_.parent()) ahead = transform_.parent()->TransformPoint(ahead);
  // Headless, nothing reads a product's heading: it is worked out only when read.
  transform_.LookAtWhenRead(ahead);
}

}  // namespace engine
