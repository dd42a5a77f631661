#pragma once
// Moves a transform along a path through waypoints, starting where the object is when the
// tween starts. The speed along the path is even (the ease then shapes it); with SetLookAt the
// object faces a point further along the path.
//
//   DoPath(model, waypoints, length / speed, PathType::CatmullRom)
//       ->SetLookAt(0.1f)->SetEase(Ease::Linear)->OnComplete(onReached);

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/tween/Tween.h"

namespace engine {

class Transform;

enum class PathType { Linear, CatmullRom };

// The curve: straight segments, or a uniform Catmull-Rom spline through every point (the ends
// continued by mirroring their neighbours). Sampled `resolution` times per segment to find
// positions by distance travelled.
class TweenPath {
 public:
  TweenPath();
  TweenPath(std::vector<glm::vec3> points, PathType type, int resolution);

  const std::vector<glm::vec3>& points() const { return curve_->points; }
  float length() const { return curve_->samples.empty() ? 0.0f : curve_->samples.back().length; }
  // On the curve: segment index plus fraction, 0 .. points - 1.
  glm::vec3 PointAtParameter(float u) const { return curve_->PointAtParameter(u); }
  // After travelling `distance` along the sampled curve (clamped to the ends). `question` (0 or
  // 1) names the remembered sample span the search starts from: a moving tween asks about its
  // position and a point ahead, each mostly in the same span as the frame before or a little
  // further on. The answer does not depend on it.
  glm::vec3 PointAtDistance(float distance, int question = 0) const;

 private:
  // A segment's curve as a polynomial in its fraction t, with the terms that depend only on
  // its points worked out once: linear a + b t, Catmull-Rom (a + b t + c t^2 + d t^3) / 2.
  // Each term holds x, y, z (and an unused lane), so that all three are worked at once, each
  // with the very operations of the scalar sum.
  using Lanes = float __attribute__((vector_size(16)));
  // One cache line each: a moving tween reads a segment or two every frame.
  struct alignas(64) Segment {
    Lanes a, b, c, d;
  };
  // The sampled curve, which depends on nothing but its points, type and samples per segment:
  // paths made through the very same points (the products of a belt) share one.
  struct Curve {
    // Each sample's distance along the curve and parameter, side by side: a question reads both of
    // the two samples around its distance.
    struct Sampled {
      float length;
      float param;
    };
    std::vector<Sampled> samples;
    PathType type = PathType::CatmullRom;
    int perSegment = 1;
    std::vector<Segment> segments;
    std::vector<glm::vec3> points;
    glm::vec3 PointAtParameter(float u) const;
  };
  static Segment MakeSegment(const std::vector<glm::vec3>& points, int s, PathType type);
  static std::shared_ptr<const Curve> Sample(std::vector<glm::vec3> points, PathType type, int perSegment);
  static std::shared_ptr<const Curve> Shared(std::vector<glm::vec3> points, PathType type, int perSegment);
  // The first sample beyond distance (length i-1 <= distance < length i), for a
  // distance inside the path, searched on from the span `last` and remembered there.
  std::size_t SpanOf(float distance, std::size_t& last) const;

  std::shared_ptr<const Curve> curve_;
  mutable std::size_t lastSpans_[2] = {1, 1};  // of each question
};

class PathTween final : public ChainedTween<PathTween> {
 public:
  PathTween(Transform& transform, std::vector<glm::vec3> waypoints, float duration, PathType type,
            bool local, int resolution);

  // Turns the object to look at the point `lookAhead` (a fraction of the path) further on.
  PathTween* SetLookAt(float lookAhead);

  const TweenPath& path() const { return path_; }  // built when the tween starts

 protected:
  void Begin() override;
  void Apply(float eased) override;

 private:
  // What every frame reads first.
  Transform& transform_;
  float lookAhead_ = -1;
  bool local_;
  TweenPath path_;
  std::vector<glm::vec3> waypoints_;
  PathType type_;
  int resolution_;
};

}  // namespace engine
