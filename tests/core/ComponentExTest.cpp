// Component_Ex's subscriptions and the component-singleton pattern.
#include <gtest/gtest.h>

#include <vector>

#include "core/Component_Ex.h"
#include "core/EventManager.h"
#include "core/GameEntry.h"
#include "core/GameManager.h"
#include "core/Singleton.h"
#include "support/GameFixture.h"

using engine::GameObject;
using engine::LogLevel;

namespace {

// Records the events that reach it, in order. For AddReward it reads the second argument, so such
// an event must be sent with at least two, as in Send(AddReward, 1, 300.0).
class Receiver : public Component_Ex {
 public:
  void DoEvent(EventID eventID, const EventArgs& param) override {
    seen.push_back(eventID);
    if (eventID == EventID::AddReward) amount = param[1].AsDouble();
  }
  std::vector<EventID> seen;
  double amount = 0;
};

class ComponentExTest : public GameFixture {
 protected:
  void SetUp() override { StartGame(); }
};

TEST_F(ComponentExTest, SubscribesToEveryEventInOrder) {
  auto* r = GameObject::Create("R")->AddComponent<Receiver>();
  ASSERT_EQ(GameEntry::GM()->EventLength, 36);
  ASSERT_EQ(r->SubscribedEvents().size(), 36u);
  EXPECT_EQ(r->SubscribedEvents().front(), EventID::None);
  // This is a position in the list, not the id's number: AddReward has the value 17, but no member
  // has the value 16, so it comes one place earlier.
  EXPECT_EQ(r->SubscribedEvents()[16], EventID::AddReward);
  EXPECT_EQ(r->SubscribedEvents().back(), EventID::CompleteTipsBubbleUI);
  // Also the ids nobody sends.
  GameEntry::Event()->Send(EventID::AddOrderGratuity);
  GameEntry::Event()->Send(EventID::AddReward, 1, 300.0);
  EXPECT_EQ(r->seen, (std::vector<EventID>{EventID::AddOrderGratuity, EventID::AddReward}));
  EXPECT_EQ(r->amount, 300.0);
}

TEST_F(ComponentExTest, AnInactiveReceiverMissesEventsForGood) {
  GameObject* parent = GameObject::Create("Parent");
  auto* r = GameObject::Create("R", &parent->transform())->AddComponent<Receiver>();
  // The receiver itself stays switched on; it is inactive only through its parent, and that is
  // enough to miss the event.
  parent->SetActive(false);
  GameEntry::Event()->Send(EventID::AddReward, 1, 300.0);
  parent->SetActive(true);
  EXPECT_TRUE(r->seen.empty());  // dropped, not queued
  GameEntry::Event()->Send(EventID::RefreshDataUI);
  EXPECT_EQ(r->seen, (std::vector<EventID>{EventID::RefreshDataUI}));
}

TEST_F(ComponentExTest, DestructionRemovesTheListeners) {
  // The game's own components may listen to this id as well, so the test compares with a count
  // taken beforehand and not with zero.
  const std::size_t before = GameEntry::Event()->ListenerCount(EventID::RefreshDataUI);
  GameObject* object = GameObject::Create("R");
  object->AddComponent<Receiver>();
  EXPECT_EQ(GameEntry::Event()->ListenerCount(EventID::RefreshDataUI), before + 1);
  GameObject::Destroy(object);
  // Runs a frame, so that the destruction is complete before the listeners are counted.
  game().Step(0.02);
  EXPECT_EQ(GameEntry::Event()->ListenerCount(EventID::RefreshDataUI), before);
  GameEntry::Event()->Send(EventID::RefreshDataUI);  // reaches nothing that is gone
}

TEST_F(ComponentExTest, AReceiverDestroyedDuringASendIsNotCalledAfterwards) {
  Receiver* b = nullptr;
  // Registered before both receivers, so it runs ahead of them in the send. It captures b by
  // reference because b is assigned only two lines further down.
  GameEntry::Event()->Register(EventID::RefreshTaskUI, [&](int, const EventArgs&) { GameObject::Destroy(b); });
  auto* a = GameObject::Create("First")->AddComponent<Receiver>();
  b = GameObject::Create("Second")->AddComponent<Receiver>();
  GameEntry::Event()->Send(EventID::RefreshTaskUI);
  EXPECT_EQ(a->seen.size(), 1u);
  EXPECT_TRUE(b->seen.empty());  // destruction takes effect at once for events
}

class Counted : public SingletonComponent<Counted> {
 public:
  int inits = 0;

 protected:
  void OnSingletonInit() override { ++inits; }
};

TEST_F(ComponentExTest, SingletonIsCreatedOnceNamedAfterItsClass) {
  Counted* c = Counted::Instance();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->gameObject().name(), "Counted");
  EXPECT_EQ(Counted::Instance(), c);
  EXPECT_EQ(c->inits, 1);
}

TEST_F(ComponentExTest, SingletonFindsTheOnePlacedInTheScene) {
  GameObject* placed = GameObject::Create("Placed");
  // An inactive object makes the lookup harder: Instance has to find the component there too and
  // must not create a second object, which would bear the name "Counted".
  placed->SetActive(false);
  auto* c = placed->AddComponent<Counted>();
  EXPECT_EQ(Counted::Instance(), c);
  // The placed component is initialised once, although it was added to an inactive object and then
  // looked up.
  EXPECT_EQ(c->inits, 1);
  EXPECT_EQ(game().runtime().scene().Find("Counted"), nullptr);
}

TEST_F(ComponentExTest, ASecondSingletonDestroysItselfWithAWarning) {
  Counted* c = Counted::Instance();
  GameObject* extra = GameObject::Create("Extra");
  extra->AddComponent<Counted>();
  EXPECT_TRUE(logs.Has(LogLevel::Warning, "has instance destory Counted"));
  // The extra object is still to be removed when the warning is logged; it has left the scene
  // after the next frame.
  game().Step(0.02);
  EXPECT_EQ(game().runtime().scene().Find("Extra"), nullptr);
  EXPECT_EQ(Counted::Instance(), c);
}

TEST_F(ComponentExTest, NothingOfAGameOutlivesIt) {
  Counted* first = Counted::Instance();
  // Marks the first game's instance. If it survived the restart, the count read below could not be
  // 1.
  first->inits = 41;
  ASSERT_TRUE(test.Restart());
  // InstanceOrNull creates nothing, so it can show that the restart left no instance behind.
  // Instance would make a new one and hide the difference.
  EXPECT_EQ(Counted::InstanceOrNull(), nullptr);
  Counted* second = Counted::Instance();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->inits, 1);
  test.Stop();
  EXPECT_EQ(Counted::InstanceOrNull(), nullptr);
  EXPECT_EQ(GameEntry::Event(), nullptr);
  EXPECT_EQ(GameEntry::GM(), nullptr);
  EXPECT_EQ(GameEntry::Util(), nullptr);
  EXPECT_EQ(Game::Current(), nullptr);
}

}  // namespace
