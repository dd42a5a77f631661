// Every behaviour tree shipped in assets/BehaviorTrees/ builds: its node types are
// registered, its settings and bindings are sound.
#include <gtest/gtest.h>

#include "engine/bt/BehaviorTree.h"
#include "engine/bt/BehaviorTreeLibrary.h"
#include "engine/res/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

using namespace engine;

TEST(TreeAssetsTest, EveryTreeBuilds) {
  Runtime rt;
  Resources::Get().SetRoot(SW_SOURCE_ASSETS);
  auto names = bt::BehaviorTreeLibrary::Get().Names();
  if (names.empty()) GTEST_SKIP() << "no trees in assets/BehaviorTrees yet";
  auto* owner = GameObject::Create("owner")->AddComponent<BehaviorTree>();
  for (const std::string& name : names) {
    std::string error;
    EXPECT_NE(bt::BehaviorTreeLibrary::Get().Build(name, *owner, &error), nullptr) << error;
  }
}
