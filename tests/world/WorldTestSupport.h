#pragma once
// A bare running game (the source tree's tables, no scene) for world classes built by hand,
// and the factory scene for whole-map tests.

#include <string>

#include "core/GameDataManager.h"
#include "core/GameEntry.h"
#include "core/UserData.h"
#include "engine/scene/GameObject.h"
#include "support/GameFixture.h"

class WorldGame : public ::testing::Test {
 protected:
  void StartBare() {
    test.UseSourceAssets();
    ASSERT_TRUE(test.Start());
  }
  // The factory map with the tutorial done, so the world runs without the guide.
  void StartFactory(const std::function<void(GameDataManager&)>& before = nullptr) {
    test.UseSourceAssets();
    test.options.scene = "Factory";
    // The save is prepared in a first run on the same folder: keys set there are read at the next start.
    ASSERT_TRUE(test.Start());
    GameDataManager* data = GameEntry::GameData();
    data->SetBool(std::string(UserData::GuideID) + "新手引导", true);
    data->SetBool("CompleteGuide", true);
    data->SetBool(UserData::GameLoading, true);
    if (before) before(*data);
    ASSERT_TRUE(test.Restart());
  }
  template <typename T>
  T* Make(const std::string& name, engine::Transform* parent = nullptr) {
    return engine::GameObject::Create(name, parent)->AddComponent<T>();
  }
  Game& game() { return test.game(); }

  LogRecorder logs;
  TestGame test;
};
