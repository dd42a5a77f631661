#pragma once
// Small worlds for the worker tests, built in code on a bare running game: a walkable
// grid, named path points, workers with an agent and an animator, and plain containers.

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "core/GameEntry.h"
#include "data/DataManager.h"
#include "data/SweetBuildingData.h"
#include "engine/anim/Animator.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavGraph.h"
#include "engine/nav/Navigation.h"
#include "engine/nav/Seeker.h"
#include "engine/scene/GameObject.h"
#include "workers/EmployeeContorl.h"
#include "world/PointManager.h"
#include "support/GameFixture.h"

class WorkersGame : public ::testing::Test {
 protected:
  // A running game on the source tree's tables and templates, with no scene.
  void StartBare() {
    test.UseSourceAssets();
    ASSERT_TRUE(test.Start());
  }
  template <typename T>
  T* Make(const std::string& name, engine::Transform* parent = nullptr) {
    return engine::GameObject::Create(name, parent)->AddComponent<T>();
  }
  Game& game() { return test.game(); }

  // A square grid of walkable nodes one unit apart, from (0, y, 0) to (size, y, size).
  static void MakeGrid(int graphIndex, float size, float y = 0) {
    engine::NavGraph* g = engine::Navigation::Get().CreateGraph(graphIndex, "grid");
    for (int x = 0; x <= static_cast<int>(size); ++x)
      for (int z = 0; z <= static_cast<int>(size); ++z) g->AddNode({static_cast<float>(x), y, static_cast<float>(z)});
    g->ConnectWithin(1.01f);
  }

  // A named path point below the point manager. Make every point before the first look-up.
  static PointNode* MakePoint(const std::string& name, const glm::vec3& position) {
    PointManager* points = PointManager::Instance();
    auto* go = engine::GameObject::Create(name, &points->transform());
    go->transform().SetPosition(position);
    return go->AddComponent<PointNode>();
  }

  template <typename T = EmployeeContorl>
  static T* MakeWorker(const std::string& name, engine::Transform* parent, const glm::vec3& position,
                       float speed = 2.0f) {
    auto* go = engine::GameObject::Create(name, parent);
    go->transform().SetPosition(position);
    auto* agent = go->AddComponent<engine::NavAgent>();
    agent->maxSpeed = speed;
    agent->endReachedDistance = 0.05f;
    go->AddComponent<engine::Seeker>();
    auto* anim = go->AddComponent<engine::Animator>();
    for (const char* state : {"idle", "walk", "carryMove", "packing", "fly", "pick", "put"})
      anim->AddState(state, 1.0f, true);
    auto* worker = go->AddComponent<T>();
    worker->MoveSpeed = speed;
    return worker;
  }

  static SweetBuildingData* Record(SweetBuildingID id) { return GameEntry::Data()->GetSweetBuildingData(id); }

  void Run(double seconds, double dt = 0.02) { test.Run(seconds, dt); }

  // Steps until done() holds or seconds have passed; true when it held.
  template <typename F>
  bool RunUntil(F done, double seconds, double dt = 0.02) {
    for (double t = 0; t < seconds; t += dt) {
      if (done()) return true;
      game().Step(dt);
    }
    return done();
  }

  LogRecorder logs;
  TestGame test;
};
