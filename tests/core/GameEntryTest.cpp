// The start-up order of the services and the registry's life with the game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/GameDataManager.h"
#include "core/GameEntry.h"
#include "core/GameManager.h"
#include "core/PoolManager.h"
#include "core/Singleton.h"
#include "support/GameFixture.h"

namespace {

std::vector<std::string> created;

// Stand-ins for services of other subsystems, recording which slots they could read.
template <int N>
class FakeService : public SingletonComponent<FakeService<N>> {
 protected:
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

template <int N>
ServiceRef MakeFake() {
  return ServiceRefOf(FakeService<N>::Instance());
}

class GameEntryTest : public GameFixture {
 protected:
  void SetUp() override {
    for (ServiceSlot slot : kFaked) saved.push_back(GameEntry::Factory(slot));
    created.clear();
  }
  void TearDown() override {
    test.Stop();
    for (std::size_t i = 0; i < std::size(kFaked); ++i) GameEntry::RegisterService(kFaked[i], saved[i]);
  }
  static constexpr ServiceSlot kFaked[] = {ServiceSlot::Config, ServiceSlot::Localization, ServiceSlot::Data,
                                           ServiceSlot::SDK,    ServiceSlot::Map,          ServiceSlot::Camera};
  std::vector<ServiceFactory> saved;
};

TEST_F(GameEntryTest, ServicesComeInTheFixedOrderEachSeeingOnlyEarlierSlots) {
  GameEntry::RegisterService(ServiceSlot::Map, &MakeFake<14>);
  GameEntry::RegisterService(ServiceSlot::Data, &MakeFake<9>);
  GameEntry::RegisterService(ServiceSlot::Config, &MakeFake<1>);
  GameEntry::RegisterService(ServiceSlot::Localization, &MakeFake<5>);
  GameEntry::RegisterService(ServiceSlot::SDK, &MakeFake<10>);
  GameEntry::RegisterService(ServiceSlot::Camera, &MakeFake<16>);
  StartGame();
  EXPECT_EQ(created, (std::vector<std::string>{"1:U----", "5:UGDE-", "9:UGDEP", "10:UGDEP", "14:UGDEP"}));
  EXPECT_NE(GameEntry::Map(), nullptr);
  EXPECT_EQ(static_cast<void*>(GameEntry::SDK()), static_cast<void*>(FakeService<10>::InstanceOrNull()));
  // A service without a slot comes into being on its first use.
  EXPECT_NE(GameEntry::Camera(), nullptr);
  EXPECT_EQ(created.back(), "16:UGDEP");
  EXPECT_EQ(GameEntry::Camera(), GameEntry::Camera());
}

TEST_F(GameEntryTest, AbsentServicesLeaveTheirSlotsEmpty) {
  for (ServiceSlot slot : kFaked) GameEntry::RegisterService(slot, nullptr);
  StartGame();
  EXPECT_EQ(GameEntry::Config(), nullptr);
  EXPECT_EQ(GameEntry::Map(), nullptr);
  EXPECT_EQ(GameEntry::Camera(), nullptr);
  EXPECT_NE(GameEntry::GM(), nullptr);
  EXPECT_NE(GameEntry::Pool(), nullptr);
  game().Step(0.1);  // and the game runs on
  EXPECT_TRUE(logs.Has(engine::LogLevel::Info, "游戏开始"));
}

TEST_F(GameEntryTest, OnlyOneGameAtATime) {
  StartGame();
  std::string error;
  EXPECT_EQ(Game::Start(test.options, error), nullptr);
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(Game::Current(), &game());
}

TEST_F(GameEntryTest, AnUnopenableSaveStopsTheStart) {
  test.options.saveDir = "/proc/sugarworks-cannot-be-here";
  std::string error;
  EXPECT_EQ(Game::Start(test.options, error), nullptr);
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(Game::Current(), nullptr);
  EXPECT_EQ(GameEntry::GM(), nullptr);
}

}  // namespace
