// Pools of templates (PoolManager, PoolObj) and the plain ObjectPool.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/GameEntry.h"
#include "core/ObjectPool.h"
#include "core/PoolManager.h"
#include "core/PoolObj.h"
#include "engine/res/ComponentRegistry.h"
#include "support/GameFixture.h"

using engine::GameObject;
using engine::LogLevel;

namespace {

// Follows pooled objects from the first request through recycling to reuse, then checks the plain
// ObjectPool on its own. PoolManager loads a template by name, hands out instances through
// CreateObj and parks returned ones, inactive, under a node for each pool. The two counters here
// show how often the hooks run across those trips. The prefabs are written before the game starts.
class CountingPoolObj : public PoolObj {
 public:
  int creates = 0, recycles = 0;
  void OnCreate(std::string_view poolName) override {
    // The base still receives the pool name; the counter is merely added on top.
    PoolObj::OnCreate(poolName);
    ++creates;
  }
  void OnRecycle() override { ++recycles; }
};
engine::Component* MakeCounting(GameObject& go, const nlohmann::json&, engine::FieldContext&) {
  return go.AddComponent<CountingPoolObj>();
}
// The prefab below names this type in its JSON, which works only because it is registered here.
SW_REGISTER_COMPONENT(CountingPoolObj, MakeCounting);

class PoolTest : public GameFixture {
 protected:
  void SetUp() override {
    // The name and the scale of 2 differ on purpose from the "Coin" and the scale of 1 that the
    // tests expect, so both must be set by the pool. The longer raw-string delimiter is needed
    // because the name ends in a bracket followed by a quote, which would close a plain raw
    // string.
    WriteAsset("Prefabs/Coin.json",
               R"json({"name":"Coin(Clone)","scale":[2,2,2],"components":[{"type":"CountingPoolObj"}]})json");
    WriteAsset("Prefabs/Leaf.json", R"({"name":"Leaf","components":[{"type":"PoolObj"}]})");
    // Loads fine but carries no PoolObj, for the test of templates a pool cannot use.
    WriteAsset("Prefabs/Plain.json", R"({"name":"Plain"})");
    StartGame();
    logs.Clear();  // only what the test does counts
    pool = GameEntry::Pool();
    ASSERT_NE(pool, nullptr);
  }
  PoolManager* pool = nullptr;
};

TEST_F(PoolTest, TheFirstRequestMakesThePoolAndAnInstance) {
  GameObject* parent = GameObject::Create("Parent");
  // A scaled parent shows that it is the local scale that is set to 1.
  parent->transform().SetLocalScale({3, 3, 3});
  auto* coin = pool->CreateObj<CountingPoolObj>("Coin", &parent->transform());
  ASSERT_NE(coin, nullptr);
  EXPECT_TRUE(pool->HasPool("Coin"));
  EXPECT_EQ(coin->gameObject().name(), "Coin");
  EXPECT_EQ(coin->transform().parent(), &parent->transform());
  EXPECT_EQ(coin->transform().localScale(), glm::vec3(1, 1, 1));
  EXPECT_EQ(coin->PoolName, "Coin");
  EXPECT_EQ(coin->creates, 1);
  // Each pool has a node of its own below the manager, named after the pool; idle instances wait
  // there.
  engine::Transform* node = pool->RecycleNode("Coin");
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->gameObject().name(), "Coin");
  EXPECT_EQ(node->parent(), &pool->transform());
}

TEST_F(PoolTest, ARecycledInstanceComesBackTheSame) {
  auto* coin = pool->CreateObj<CountingPoolObj>("Coin");
  // Stands for a change made during use; it must be gone when the instance is handed out again.
  coin->transform().SetLocalScale({5, 5, 5});
  coin->RecycleSelf(false);
  EXPECT_FALSE(coin->gameObject().activeSelf());
  EXPECT_EQ(coin->transform().parent(), pool->RecycleNode("Coin"));
  EXPECT_EQ(coin->recycles, 1);
  EXPECT_EQ(pool->IdleCount("Coin"), 1);
  // Twice would hand it out twice.
  pool->Recycle("Coin", &coin->gameObject());
  EXPECT_EQ(pool->IdleCount("Coin"), 1);

  auto* again = pool->CreateObj<CountingPoolObj>("Coin");
  EXPECT_EQ(again, coin);
  EXPECT_TRUE(again->gameObject().activeInHierarchy());
  EXPECT_EQ(again->transform().localScale(), glm::vec3(1, 1, 1));
  // OnCreate runs at each hand-out and not once in an instance's life, so what it sets up must
  // bear repeating.
  EXPECT_EQ(again->creates, 2);
  EXPECT_NE(pool->CreateObj<CountingPoolObj>("Coin"), coin);  // none idle: a new one
}

TEST_F(PoolTest, PreloadedInstancesWaitInactive) {
  pool->CreateNewPool("Leaf", 3);
  EXPECT_EQ(pool->IdleCount("Leaf"), 3);
  game().Step(0.02);  // the loader's scaffolding goes at the end of the frame
  engine::Transform* node = pool->RecycleNode("Leaf");
  // Exactly the three instances: the loaded template itself does not stay under the node.
  ASSERT_EQ(node->children().size(), 3u);
  for (engine::Transform* child : node->children()) EXPECT_FALSE(child->gameObject().activeSelf());
  auto* leaf = pool->CreateObj<PoolObj>("Leaf");
  EXPECT_EQ(leaf->transform().parent(), node);  // no parent given: stays where it was
  EXPECT_TRUE(leaf->gameObject().activeInHierarchy());
  // Three were preloaded and one was taken; no new one is made while some are idle.
  EXPECT_EQ(pool->IdleCount("Leaf"), 2);
}

TEST_F(PoolTest, RecyclingIntoAnUnknownPoolChangesNothing) {
  GameObject* loose = GameObject::Create("Loose");
  loose->AddComponent<PoolObj>();
  pool->Recycle("Nowhere", loose);
  EXPECT_TRUE(logs.Has(LogLevel::Error, "不存在对象池:Nowhere"));
  // The unknown name is refused before the object is touched, so it stays active and in use.
  EXPECT_TRUE(loose->activeSelf());
  EXPECT_FALSE(pool->HasPool("Nowhere"));
}

TEST_F(PoolTest, RecycleChildsReturnsEveryActivePooledChild) {
  auto* holder = pool->CreateObj<PoolObj>("Leaf");
  auto* a = pool->CreateObj<CountingPoolObj>("Coin", &holder->transform());
  // Placed below the first coin rather than beside it. The search has to reach deeper levels, even
  // though the coin above is itself recycled in the same call.
  auto* b = pool->CreateObj<CountingPoolObj>("Coin", &a->transform());
  holder->RecycleChilds();
  // The call covers what is below the holder, not the holder, which is pooled too.
  EXPECT_TRUE(holder->gameObject().activeSelf());
  EXPECT_EQ(a->recycles, 1);
  EXPECT_EQ(b->recycles, 1);
  EXPECT_EQ(pool->IdleCount("Coin"), 2);
}

TEST_F(PoolTest, TemplatesThatCannotServeAPool) {
  // Three different reasons, each ending in null: no prefab file, a prefab without PoolObj, and a
  // pooled prefab without the requested component type.
  EXPECT_EQ(pool->CreateObj<PoolObj>("Missing"), nullptr);
  EXPECT_EQ(pool->CreateObj<PoolObj>("Plain"), nullptr);  // no PoolObj on it
  EXPECT_EQ(pool->CreateObj<CountingPoolObj>("Leaf"), nullptr);  // no such component
  EXPECT_GE(logs.Errors(), 3);
}

TEST(ObjectPoolTest, CountsAndReuse) {
  int gets = 0, releases = 0;
  // The first callback runs on Get, the second on Release. Clearing the vector there means that an
  // idle object holds no old contents.
  ObjectPool<std::vector<int>> pool([&](auto&) { ++gets; }, [&](auto& v) { ++releases; v.clear(); });
  auto* a = pool.Get();
  auto* b = pool.Get();
  a->push_back(1);
  // Counts what was ever made, in use or idle; after the release below it stays 2, split into one
  // active and one idle.
  EXPECT_EQ(pool.countAll(), 2);
  EXPECT_EQ(pool.countActive(), 2);
  pool.Release(a);
  EXPECT_EQ(pool.countInactive(), 1);
  EXPECT_EQ(pool.countActive(), 1);
  // Reading through the pointer is still valid here, since the pool keeps a released object
  // instead of destroying it.
  EXPECT_TRUE(a->empty());
  EXPECT_EQ(pool.Get(), a);
  EXPECT_EQ(pool.countAll(), 2);
  // Two fresh objects and one reused one: the callback runs for both kinds.
  EXPECT_EQ(gets, 3);
  EXPECT_EQ(releases, 1);
  (void)b;
}

TEST(ObjectPoolTest, ReleasingTwiceIsRefused) {
  // There is no game fixture here, so the test needs its own recorder in place before the second
  // release logs.
  LogRecorder logs;
  ObjectPool<int> pool;
  int* a = pool.Get();
  pool.Release(a);
  pool.Release(a);
  EXPECT_TRUE(logs.Has(LogLevel::Error, "Internal error. Trying to destroy object that is already released to pool."));
  EXPECT_EQ(pool.countInactive(), 1);
  // One entry is idle, so the first Get returns it and the next must make another. A double entry
  // would return the same pointer twice.
  EXPECT_EQ(pool.Get(), a);
  EXPECT_NE(pool.Get(), a);
}

}  // namespace
