// Path moves: through every waypoint, at an even speed, facing along the path.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/tween/Tweens.h"

using namespace engine;

TEST(TweenPathTest, CatmullRomPassesThroughEveryPointAndMeasuresItsLength) {
  TweenPath straight({{0, 0, 0}, {3, 0, 0}, {3, 4, 0}}, PathType::Linear, 10);
  EXPECT_FLOAT_EQ(straight.length(), 7.0f);
  EXPECT_EQ(straight.PointAtDistance(5), glm::vec3(3, 2, 0));

  TweenPath curve({{0, 0, 0}, {2, 0, 0}, {2, 0, 2}, {0, 0, 2}}, PathType::CatmullRom, 10);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(curve.PointAtParameter(float(i)), curve.points()[i]);
  // A spline through collinear points is the line itself.
  TweenPath line({{0, 0, 0}, {1, 1, 1}, {2, 2, 2}}, PathType::CatmullRom, 10);
  EXPECT_NEAR(line.length(), 2 * std::sqrt(3.0f), 1e-4);
  EXPECT_GT(curve.length(), 6.0f) << "a curve is longer than its chords";
  EXPECT_LT(curve.length(), 7.0f);
}

TEST(TweenPathTest, AnswersTheSameWhateverItWasAskedBefore) {
  // A path remembers where its last questions landed; one made afresh for each question
  // remembers nothing.
  const std::vector<glm::vec3> points{{0, 0, 0}, {2, 0, 0}, {2, 0, 2}, {2, 0, 2}, {0, 0, 2}, {-1, 3, 1}};
  for (PathType type : {PathType::CatmullRom, PathType::Linear}) {
    const TweenPath path(points, type, 10);
    const float length = path.length();
    std::vector<float> asked;
    for (int i = 0; i <= 200; ++i) asked.push_back(length * static_cast<float>(i) / 200);      // on
    for (int i = 200; i >= 0; i -= 7) asked.push_back(length * static_cast<float>(i) / 200);  // back
    for (float f : {0.9f, 0.05f, 0.5f, 0.51f, 0.2f, 1.0f, 0.999f, 0.0f, -1.0f, 2.0f})
      asked.push_back(length * f);  // jumps, the ends and beyond them
    for (float at = 0; at <= 1; at += 0.013f) {  // where a tween is and a point ahead of it
      asked.push_back(length * at);
      asked.push_back(length * std::min(at + 0.1f, 1.0f));
    }
    for (std::size_t i = 0; i < asked.size(); ++i) {
      const float d = asked[i];
      SCOPED_TRACE(d);
      // Each question starts from its own remembered span, as a tween's position and point ahead do.
      const int question = static_cast<int>(i & 1);
      EXPECT_EQ(path.PointAtDistance(d, question), TweenPath(points, type, 10).PointAtDistance(d));
    }
  }
}

TEST(PathTweenTest, MovesAtAnEvenSpeedAndLooksAhead) {
  Runtime rt;
  Transform& tr = GameObject::Create("model")->transform();
  tr.SetPosition({0, 0, 0});
  // Three straight legs: 2 along x, 2 along z, 2 back along -x.
  PathTween* t = DoPath(tr, {{2, 0, 0}, {2, 0, 2}, {0, 0, 2}}, 6.0f, PathType::Linear)
                     ->SetEase(Ease::Linear)->SetLookAt(0.01f);
  bool reached = false;
  t->OnComplete([&] { reached = true; });
  for (int i = 0; i < 10; ++i) rt.Step(0.1);  // 1 s: 1 unit along the first leg
  EXPECT_NEAR(glm::distance(tr.position(), glm::vec3(1, 0, 0)), 0, 1e-4);
  EXPECT_NEAR(glm::dot(tr.forward(), glm::vec3(1, 0, 0)), 1, 1e-4) << "faces along the path";
  for (int i = 0; i < 20; ++i) rt.Step(0.1);  // 3 s: the middle of the second leg
  EXPECT_NEAR(glm::distance(tr.position(), glm::vec3(2, 0, 1)), 0, 1e-4);
  EXPECT_NEAR(glm::dot(tr.forward(), glm::vec3(0, 0, 1)), 1, 1e-4);
  for (int i = 0; i < 31; ++i) rt.Step(0.1);
  EXPECT_TRUE(reached);
  EXPECT_EQ(tr.position(), glm::vec3(0, 0, 2));
  EXPECT_NEAR(glm::dot(tr.forward(), glm::vec3(-1, 0, 0)), 1, 1e-3) << "keeps the last heading";
}

TEST(PathTweenTest, CurvedLocalPathFromWhereTheObjectIs) {
  Runtime rt;
  Transform& parent = GameObject::Create("parent")->transform();
  parent.SetPosition({10, 0, 0});
  Transform& tr = GameObject::Create("model", &parent)->transform();
  tr.SetLocalPosition({0, 0, 0});
  PathTween* t = DoLocalPath(tr, {{1, 0, 1}, {2, 0, 0}}, 1.0f)->SetEase(Ease::Linear)->SetLookAt(0.1f);
  for (int i = 0; i < 5; ++i) rt.Step(0.1);
  EXPECT_EQ(t->path().points().front(), glm::vec3(0));
  EXPECT_NEAR(glm::distance(tr.localPosition(), glm::vec3(1, 0, 1)), 0, 1e-3f)
      << "half way along a symmetric curve is its middle waypoint";
  // Over the top of the curve, looking a little ahead: along +x and already turning down.
  EXPECT_GT(tr.forward().x, 0.9f);
  EXPECT_LT(tr.forward().z, -0.1f);
  for (int i = 0; i < 6; ++i) rt.Step(0.1);
  EXPECT_EQ(tr.position(), glm::vec3(12, 0, 0));
}
