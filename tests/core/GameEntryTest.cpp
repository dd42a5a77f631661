// The start-up order of the services and the registry's life with the game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/GameDataManager.h"
#include "core/GameEntry.h"
#include "core/GameManager.h"
#include "core/PoolManager.h"
#include "core/Component_Ex.h"
#include "core/Singleton.h"
#include "engine/res/ComponentRegistry.h"
#include "support/GameFixture.h"

#include <nlohmann/json.hpp>

namespace {

// Starts whole games with chosen services left out, faked or placed in a scene, and checks what
// the registry holds afterwards. The fixture empties the slots outside the core and leaves
// starting to the tests, because factories, assets and options have to be in place before
// StartGame. Fakes write down which core slots were filled when they came up, which turns the
// start-up order into comparable strings. This receiver serves the scene test, where it records
// the events that reach a component loaded from JSON.
class SceneReceiver : public Component_Ex {
 public:
  void DoEvent(EventID eventID, const EventArgs&) override { seen.push_back(eventID); }
  std::vector<EventID> seen;
};
// Matches the signature the component registry calls for a scene or prefab entry. This component
// has no fields, so the JSON and the context go unused.
engine::Component* MakeSceneReceiver(engine::GameObject& go, const nlohmann::json&, engine::FieldContext&) {
  return go.AddComponent<SceneReceiver>();
}
// Makes the type known by name, so that "SceneReceiver" in a scene's JSON can be resolved.
SW_REGISTER_COMPONENT(SceneReceiver, MakeSceneReceiver);

// Global because the fakes are built by the registry and have no way to reach the fixture. It
// outlives a test, so SetUp clears it.
std::vector<std::string> created;

// Stand-ins for services of other subsystems, recording which slots they could read.
template <int N>
class FakeService : public SingletonComponent<FakeService<N>> {
 protected:
  // Writes the service's number and one position for each of five core slots, a letter if filled
  // and a dash if empty. "5:UGDE-" means that service 5 could read four of them but not yet the
  // pool.
  void OnSingletonInit() override {
    std::string seen = std::to_string(N) + ":";
    seen += GameEntry::Util() ? "U" : "-";
    seen += GameEntry::GM() ? "G" : "-";
    seen += GameEntry::GameData() ? "D" : "-";
    seen += GameEntry::Event() ? "E" : "-";
    seen += GameEntry::Pool() ? "P" : "-";
    created.push_back(seen);
  }
};

// A template function rather than a lambda with a capture, so each instantiation has an address
// that fits RegisterService. Each N is also a type of its own, and thus a separate singleton.
template <int N>
ServiceRef MakeFake() {
  return ServiceRefOf(FakeService<N>::Instance());
}

// Factories are registered globally, so what a test changes here would leak into later tests.
// SetUp keeps the registered ones and TearDown puts them back.
class GameEntryTest : public GameFixture {
 protected:
  // Every other subsystem's service is left out (or faked), so that no real service meets a
  // stand-in where it expects its own kind.
  void SetUp() override {
    for (const auto& entry : EnumEntries<ServiceSlot>()) {
      const auto slot = static_cast<ServiceSlot>(entry.value);
      // The position in this list later stands for the slot number, which requires that the enum's
      // entries come in order from 0 without gaps.
      saved.push_back(GameEntry::Factory(slot));
      // A null factory means that the slot stays empty after the start.
      if (!IsCore(slot)) GameEntry::RegisterService(slot, nullptr);
    }
    // The map's own set-up would meet a stand-in map.
    savedMapInit = GameEntry::RegisteredMapInit();
    GameEntry::RegisterMapInit(nullptr);
    created.clear();
  }
  void TearDown() override {
    test.Stop();
    for (std::size_t i = 0; i < saved.size(); ++i) GameEntry::RegisterService(static_cast<ServiceSlot>(i), saved[i]);
    GameEntry::RegisterMapInit(savedMapInit);
  }
  // These five stay real: the fakes report on exactly these slots.
  static bool IsCore(ServiceSlot slot) {
    return slot == ServiceSlot::Util || slot == ServiceSlot::GM || slot == ServiceSlot::GameData ||
           slot == ServiceSlot::Event || slot == ServiceSlot::Pool;
  }
  std::vector<ServiceFactory> saved;
  GameEntry::MapInit savedMapInit = nullptr;
};

TEST_F(GameEntryTest, ServicesComeInTheFixedOrderEachSeeingOnlyEarlierSlots) {
  // Registered deliberately out of order, 14 before 9 before 1, so the sequence checked below can
  // only come from the slots and not from the registrations.
  GameEntry::RegisterService(ServiceSlot::Map, &MakeFake<14>);
  GameEntry::RegisterService(ServiceSlot::Data, &MakeFake<9>);
  GameEntry::RegisterService(ServiceSlot::Config, &MakeFake<1>);
  GameEntry::RegisterService(ServiceSlot::Localization, &MakeFake<5>);
  GameEntry::RegisterService(ServiceSlot::SDK, &MakeFake<10>);
  GameEntry::RegisterService(ServiceSlot::Camera, &MakeFake<16>);
  StartGame();
  // Service 1 comes after Util but before the other four, 5 before the pool, and the rest after
  // all five. Camera was registered too, yet is missing here because the start does not create it.
  EXPECT_EQ(created, (std::vector<std::string>{"1:U----", "5:UGDE-", "9:UGDEP", "10:UGDEP", "14:UGDEP"}));
  EXPECT_NE(GameEntry::Map(), nullptr);
  // Compared as bare addresses because the accessor's type and the fake's type are unrelated.
  EXPECT_EQ(static_cast<void*>(GameEntry::SDK()), static_cast<void*>(FakeService<10>::InstanceOrNull()));
  // A service without a slot comes into being on its first use.
  EXPECT_NE(GameEntry::Camera(), nullptr);
  EXPECT_EQ(created.back(), "16:UGDEP");
  // The second access must return the instance made by the first one, not build another.
  EXPECT_EQ(GameEntry::Camera(), GameEntry::Camera());
}

TEST_F(GameEntryTest, AbsentServicesLeaveTheirSlotsEmpty) {
  StartGame();
  EXPECT_EQ(GameEntry::Config(), nullptr);
  EXPECT_EQ(GameEntry::Map(), nullptr);
  EXPECT_EQ(GameEntry::Camera(), nullptr);
  EXPECT_NE(GameEntry::GM(), nullptr);
  EXPECT_NE(GameEntry::Pool(), nullptr);
  // A frame with most slots empty: the core has to cope with services that are null.
  game().Step(0.1);  // and the game runs on
  EXPECT_TRUE(logs.Has(engine::LogLevel::Info, "游戏开始"));
}

TEST_F(GameEntryTest, OnlyOneGameAtATime) {
  StartGame();
  std::string error;
  // The refusal is a null result with a reason in error, and the running game remains the current
  // one.
  EXPECT_EQ(Game::Start(test.options, error), nullptr);
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(Game::Current(), &game());
}

TEST_F(GameEntryTest, AnUnopenableSaveStopsTheStart) {
  // /proc is provided by the Linux kernel and does not let directories be created, even for root,
  // so opening the save fails whatever rights the test runs with.
  test.options.saveDir = "/proc/sugarworks-cannot-be-here";
  std::string error;
  EXPECT_EQ(Game::Start(test.options, error), nullptr);
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(Game::Current(), nullptr);
  // A failed start leaves no half-built registry behind.
  EXPECT_EQ(GameEntry::GM(), nullptr);
}

TEST_F(GameEntryTest, TheSceneEntryStartsFirstAndFindsThePlacedServices) {
  // Written before the start, because the placed PoolManager preloads this prefab while the scene
  // comes up.
  WriteAsset("Prefabs/Spark.json", R"({"name":"Spark","components":[{"type":"PoolObj"}]})");
  // GameEntry stands first among the roots. The pool's settings sit in the scene itself, and
  // "DefauleCount" is spelled as the loader expects it; its 2 becomes the two idle instances
  // checked below.
  WriteAsset("Scenes/Test.json", R"({"roots":[
    {"name":"Entry","components":[{"type":"GameEntry"}]},
    {"name":"Pools","components":[{"type":"PoolManager","m_PoolDatas":[{"PoolName":"Spark","DefauleCount":2}]}]},
    {"name":"Listener","components":[{"type":"SceneReceiver"}]}
  ]})");
  test.options.scene = "Test";
  StartGame();
  PoolManager* pool = GameEntry::Pool();
  ASSERT_NE(pool, nullptr);
  // The slot must hold the component placed in the scene, recognised by its object's name, with no
  // extra "PoolManager" object beside it.
  EXPECT_EQ(pool->gameObject().name(), "Pools");
  EXPECT_EQ(pool->IdleCount("Spark"), 2);
  EXPECT_EQ(game().runtime().scene().Find("PoolManager"), nullptr);
  auto* receiver = game().runtime().scene().FindObjectOfType<SceneReceiver>();
  ASSERT_NE(receiver, nullptr);
  GameEntry::Event()->Send(EventID::RefreshDataUI);
  // The test never subscribes the receiver, so being loaded with the scene was enough to connect
  // it. The exact list also rules out a double delivery.
  EXPECT_EQ(receiver->seen, (std::vector<EventID>{EventID::RefreshDataUI}));
  EXPECT_FALSE(logs.Has(engine::LogLevel::Warning, "has instance destory PoolManager"));
  // (The tables this empty assets folder lacks are other services' business.)
  for (const auto& line : logs.Starting(engine::LogLevel::Error, ""))
    EXPECT_TRUE(line.find("Spark") == std::string::npos && line.find("Scenes") == std::string::npos) << line;
}

TEST_F(GameEntryTest, ASceneWithoutGameEntryDoesNotStart) {
  WriteAsset("Scenes/Bare.json", R"({"roots":[{"name":"Nothing"}]})");
  test.options.scene = "Bare";
  std::string error;
  EXPECT_EQ(Game::Start(test.options, error), nullptr);
  // The message has to name what the scene lacks.
  EXPECT_NE(error.find("GameEntry"), std::string::npos) << error;
  // A scene file that does not exist fails the same way, and after both attempts no game is
  // current.
  test.options.scene = "Missing";
  EXPECT_EQ(Game::Start(test.options, error), nullptr);
  EXPECT_EQ(Game::Current(), nullptr);
}

}  // namespace
