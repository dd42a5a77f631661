// The event bus: order, snapshot rule, removal, the text form and typed arguments.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/GameEntry.h"
#include "support/GameFixture.h"

using engine::LogLevel;

namespace {

class EventManagerTest : public GameFixture {
 protected:
  void SetUp() override {
    StartGame();
    // The start of the game may log too, and the tests below compare exact error counts.
    logs.Clear();  // only what the test does counts
    bus = GameEntry::Event();
    ASSERT_NE(bus, nullptr);
  }
  EventManager* bus = nullptr;
  std::vector<std::string> calls;
};

TEST_F(EventManagerTest, ListenersRunInRegistrationOrderAndTwiceWhenRegisteredTwice) {
  // Builds a listener that writes its tag, the id and the number of arguments: "a:3:0" is listener
  // a, called for RefreshDataUI, whose value is 3, with no arguments.
  auto note = [this](std::string tag) {
    return [this, tag](int id, const EventArgs& args) {
      calls.push_back(tag + ":" + std::to_string(id) + ":" + std::to_string(args.size()));
    };
  };
  bus->Register(EventID::RefreshDataUI, note("a"));
  bus->Register(EventID::RefreshDataUI, note("b"));
  bus->Register(EventID::RefreshDataUI, note("a"));
  bus->Register(EventID::RefreshTaskUI, note("other"));
  bus->Send(EventID::RefreshDataUI);
  EXPECT_EQ(calls, (std::vector<std::string>{"a:3:0", "b:3:0", "a:3:0"}));
  calls.clear();
  bus->Send(EventID::CompleteAllTask);  // nobody listens: nothing, no log
  EXPECT_TRUE(calls.empty());
}

TEST_F(EventManagerTest, EditsDuringASendTakeEffectFromTheNextSend) {
  EventHandle second;
  EventHandle added;
  bus->Register(EventID::RefreshTaskUI, [&](int, const EventArgs&) {
    calls.push_back("first");
    // second is captured by reference, since its handle exists only after the registration below.
    // In the first send the list is already fixed, so second still runs although it has just been
    // removed. In the second send this call finds nothing left to remove.
    bus->UnRegister(EventID::RefreshTaskUI, second);
    // The handle is false until it is filled. Without this test each send would register one more
    // listener.
    if (!added)
      added = bus->Register(EventID::RefreshTaskUI, [&](int, const EventArgs&) { calls.push_back("added"); });
  });
  second = bus->Register(EventID::RefreshTaskUI, [&](int, const EventArgs&) { calls.push_back("second"); });
  bus->Send(EventID::RefreshTaskUI);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
  calls.clear();
  bus->Send(EventID::RefreshTaskUI);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST_F(EventManagerTest, UnRegisterForms) {
  auto h1 = bus->Register(EventID::AddReward, [&](int, const EventArgs&) { calls.push_back("1"); });
  bus->Register(EventID::AddReward, [&](int, const EventArgs&) { calls.push_back("2"); });
  bus->Register(EventID::RefreshDataUI, [&](int, const EventArgs&) { calls.push_back("data"); });
  // A handle counts only together with the id it was registered for; the "1" listener survives
  // this call and is removed by the next one.
  bus->UnRegister(EventID::RefreshDataUI, h1);  // wrong id: nothing
  bus->UnRegister(EventID::AddReward, h1);
  bus->UnRegister(EventID::AddReward, h1);  // already gone: nothing
  bus->Send(EventID::AddReward, 1, 2.0);
  bus->Send(EventID::RefreshDataUI);
  EXPECT_EQ(calls, (std::vector<std::string>{"2", "data"}));

  calls.clear();
  // Without a handle, every listener of this id goes, while those of other ids stay: "data" is
  // still called below.
  bus->UnRegister(EventID::AddReward);
  bus->Send(EventID::AddReward, 1, 2.0);
  bus->Send(EventID::RefreshDataUI);
  EXPECT_EQ(calls, (std::vector<std::string>{"data"}));

  calls.clear();
  bus->UnRegisterAll();
  bus->Send(EventID::RefreshDataUI);
  EXPECT_TRUE(calls.empty());
}

TEST_F(EventManagerTest, TextFormReadsADecimalNumber) {
  std::vector<int> ids;
  bus->Register(EventID::RefreshStudyUI, [&](int id, const EventArgs& args) {
    ids.push_back(id);
    EXPECT_EQ(args.size(), 1u);
  });
  bus->Register(EventID::RefreshStudyUI, [&](int, const EventArgs&) {});
  // 15 is the value of RefreshStudyUI. The number after it is an ordinary argument, which is why
  // the listener sees one.
  bus->Send("15", 7);
  bus->Send("+15", 7);
  // The whole text must be a number: empty text, a leading space, trailing letters and a fraction
  // are refused, though a plus sign is accepted above. Each refusal logs one error and calls no
  // listener, hence five errors and only two ids.
  for (const char* bad : {"", "abc", "15x", " 15", "1.5"}) bus->Send(bad, 7);
  EXPECT_EQ(ids, (std::vector<int>{15, 15}));
  EXPECT_EQ(logs.Errors(), 5);
}

TEST_F(EventManagerTest, ArgumentsKeepTheirKinds) {
  enum class Kind7 { A = 7 };
  engine::GameObject* box = engine::GameObject::Create("MoneyBox");
  EventArgs seen;
  // Keeps the arguments after the send has returned, so that they can be examined outside the
  // listener.
  bus->Register(EventID::OrderTask, [&](int, const EventArgs& args) { seen = args; });
  const std::string name = "糖浆工厂";
  // The nine values land at indices 0 to 8 in this order. The float is stored as a Double and the
  // long as an Int, so there is no separate kind for either.
  bus->Send(EventID::OrderTask, 5, 2.5, true, name, "text", box, Kind7::A, 3.5f, 9L);
  ASSERT_EQ(seen.size(), 9u);
  EXPECT_EQ(seen[0].kind(), EventArg::Kind::Int);
  EXPECT_EQ(seen[0].AsInt(), 5);
  EXPECT_EQ(seen[1].AsDouble(), 2.5);
  EXPECT_TRUE(seen[2].AsBool());
  EXPECT_EQ(seen[3].AsString(), name);
  EXPECT_EQ(seen[4].AsString(), "text");
  EXPECT_EQ(seen[5].As<engine::GameObject>(), box);
  EXPECT_EQ(seen[6].AsEnum<Kind7>(), Kind7::A);
  EXPECT_EQ(seen[7].kind(), EventArg::Kind::Double);
  EXPECT_EQ(seen[8].AsInt(), 9);
  // Numbers read as each other; other mismatches answer the neutral value and log.
  EXPECT_EQ(seen[0].AsDouble(), 5.0);
  // The fraction is cut off: 2.5 reads as 2, and this conversion logs nothing.
  EXPECT_EQ(seen[1].AsInt(), 2);
  EXPECT_EQ(logs.Errors(), 0);
  EXPECT_FALSE(seen[0].AsBool());
  EXPECT_EQ(seen[2].AsString(), "");
  EXPECT_EQ(seen[3].AsObject(), nullptr);
  EXPECT_EQ(seen[9].kind(), EventArg::Kind::None);  // past the end
  // One error for each of the four reads above: an int as a bool, a bool as a string, a string as
  // an object, and index 9 of nine arguments.
  EXPECT_EQ(logs.Errors(), 4);
  // An object reference knows when its object is gone.
  engine::GameObject::Destroy(box);
  // The stored reference is read again only after a frame in which the destruction can complete;
  // it must then answer null and not the old address.
  game().Step(0.02);
  EXPECT_EQ(seen[5].AsObject(), nullptr);
}

TEST(EventIDTest, EveryMemberCountsAndSixteenIsNoMember) {
  // The count is of members, not the highest value plus one, because the values skip 16.
  EXPECT_EQ(EnumCount<EventID>(), 36u);
  EXPECT_EQ(EnumName(EventID::CompleteTipsBubbleUI), "CompleteTipsBubbleUI");
  EXPECT_EQ(static_cast<int>(EventID::AddReward), 17);
  // A value without a member is named by its digits, so it can still be printed.
  EXPECT_EQ(EnumName(static_cast<EventID>(16)), "16");
}

}  // namespace
