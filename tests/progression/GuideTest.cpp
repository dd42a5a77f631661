// The guide manager, the tutorial tree's tasks and their overlays, on the source tree's assets.

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "../support/GameFixture.h"
#include "core/GameDataManager.h"
#include "core/GameEntry.h"
#include "core/GameManager.h"
#include "engine/bt/BehaviorTree.h"
#include "engine/time/Clock.h"
#include "engine/bt/BehaviorTreeLibrary.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PanelKit.h"
#include "progression/GuideManager.h"
#include "progression/GuideTasks.h"
#include "ui/MyButton.h"
#include "ui/UIDialog.h"
#include "ui/UIFinger.h"
#include "ui/UIManager.h"
#include "ui/UIPage_NoEnough.h"

using engine::bt::TaskStatus;

namespace {

// Runs the game on the source tree's assets and gives the tests short ways to step frames, start a
// behavior tree from JSON and tap controls by path.
class GuideTest : public GameFixture {
 protected:
  void SetUp() override {
    // The assets have to be chosen before the game starts, because starting loads them.
    test.UseSourceAssets();
    StartGame();
    game().Step(0.02);
  }
  GameDataManager& store() { return *GameEntry::GameData(); }
  UIManager& ui() { return *GameEntry::UI(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) game().Step(1.0 / 60);
  }
  // A tree of that root node on a fresh object, started.
  engine::BehaviorTree* Run(const std::string& root) {
    auto* bt = engine::GameObject::Create("GuideTestTree")->AddComponent<engine::BehaviorTree>();
    // Automatic start is switched off until the tree is set, and EnableBehavior then starts it at
    // a known point.
    bt->startWhenEnabled = false;
    std::string error;
    auto tree = engine::bt::BehaviorTreeLibrary::Get().BuildFromText(R"({"root":)" + root + "}", "test.json", *bt, &error);
    // EXPECT is used because a fatal ASSERT cannot be placed in a function that returns a value.
    EXPECT_TRUE(tree) << error;
    bt->SetTree(std::move(tree));
    bt->EnableBehavior();
    // Two frames let the first task start and open its overlay before the caller looks.
    Frames(2);
    return bt;
  }
  bool Tap(std::string_view control) {
    // The result is taken from the click itself, and the frame that follows lets the game react
    // before the caller checks anything.
    const auto result = engine::ui::PanelKit::Get().Click(control);
    Frames(1);
    return result.ok();
  }
  bool Open(std::string_view page) { return engine::ui::PanelKit::Get().GetPanel(page) != nullptr; }
};

// ---- the guide manager ----

TEST_F(GuideTest, AFinishedTutorialIsNeverOfferedAgain) {
  // The key is "GuideID" followed by the guide's name, and 1 means finished. The restart is needed
  // because the list of guides to offer is built from the store when the game starts.
  store().SetInt("GuideID新手引导", 1);
  ASSERT_TRUE(test.Restart());
  GuideManager* guide = GameEntry::Guide();
  ASSERT_NE(guide, nullptr);
  EXPECT_TRUE(guide->_dicGuides.empty());
  // Even with playing allowed, a full second of frames must not start a guide or show its mask.
  GameEntry::GM()->PlayGuide = true;
  Frames(60);
  EXPECT_FALSE(guide->IsInGuide);
  EXPECT_FALSE(Open("UIGuideMask"));
}

TEST_F(GuideTest, NothingStartsWithoutPlayGuideAndPopUpsDelayTheStart) {
  GuideManager* guide = GameEntry::Guide();
  GameEntry::GM()->PlayGuide = false;
  Frames(30);
  EXPECT_FALSE(guide->IsInGuide);
  EXPECT_EQ(guide->_behavior, nullptr);

  UIPage_NoEnough::Open(TipsType::Money);  // closes itself after its 1.42 s animation
  ASSERT_EQ(ui().GetAllPopUICount(), 1);
  GameEntry::GM()->PlayGuide = true;
  // Six frames are 0.1 s, well inside the pop-up's 1.42 s. The guide already counts as running,
  // but its tree must not exist yet.
  Frames(6);
  EXPECT_TRUE(guide->IsInGuide);        // starting
  EXPECT_EQ(guide->_behavior, nullptr);  // but waiting for the pop-up
  EXPECT_FALSE(Open("UIGuideMask"));
  // With these 120 frames 2.1 s have passed since the pop-up opened, so it has closed itself and
  // the guide can begin.
  Frames(120);
  ASSERT_EQ(ui().GetAllPopUICount(), 0);
  ASSERT_NE(guide->_behavior, nullptr);
  EXPECT_TRUE(guide->_behavior->isRunning());
  EXPECT_TRUE(Open("UIGuideMask"));
  EXPECT_TRUE(UIManager::IsInGuide());
}

TEST_F(GuideTest, CompletingTheGuideStoresItAndEndsIsInGuideAtOnce) {
  GuideManager* guide = GameEntry::Guide();
  GameEntry::GM()->PlayGuide = true;
  Frames(3);
  ASSERT_TRUE(guide->IsInGuide);
  // No frame is stepped between this call and the checks, so the flag, the stored value and the
  // emptied list must be in place when it returns.
  guide->CompleteGuide(GuideID::新手引导);
  EXPECT_FALSE(guide->IsInGuide);
  EXPECT_EQ(store().GetInt("GuideID新手引导"), 1);
  EXPECT_TRUE(GuideManager::IsGuideClear(GuideID::新手引导));
  EXPECT_TRUE(guide->_listGuides.empty());
}

// ---- dialogue ----

TEST_F(GuideTest, ADialogueNeedsOneTapPerMessageOrTwoWhenTappedWhileTyping) {
  for (bool waitForTyping : {true, false}) {
    SCOPED_TRACE(waitForTyping ? "tapping finished messages" : "tapping while typing");
    // The count lives in the store and would carry over from the first pass into the second.
    store().SetInt("GuideDialogueNumber", 0);
    engine::BehaviorTree* bt = Run(R"({"type":"ShowDialog","Key":["引导_欢迎1","引导_欢迎2","引导_完成1"]})");
    ASSERT_TRUE(Open("UIDialog"));
    int taps = 0;
    // The limit of 10 taps ends the loop if the dialogue never finishes. The longest expected run
    // is 6.
    while (bt->executionStatus() == TaskStatus::Running && taps < 10) {
      if (waitForTyping) Frames(150);  // 2 s of typing
      ASSERT_TRUE(Tap("UIDialog/Btn_Next"));
      ++taps;
      Frames(1);
    }
    EXPECT_EQ(bt->executionStatus(), TaskStatus::Success);
    // A tap on a message that is still typing only completes it, and a second tap moves on. Three
    // messages therefore take 3 taps when finished and 6 when tapped early.
    EXPECT_EQ(taps, waitForTyping ? 3 : 6);
    EXPECT_FALSE(Open("UIDialog"));
    // Only taps on finished messages count.
    EXPECT_EQ(store().GetInt("GuideDialogueNumber"), 3);
    // The tree's object is removed so that the next pass starts with only its own tree running.
    engine::GameObject::Destroy(&bt->gameObject());
    Frames(1);
  }
}

TEST_F(GuideTest, TheDialogueCountRunsAcrossDialogues) {
  store().SetInt("GuideDialogueNumber", 0);
  // Two dialogues of one message each must add up to 2, so opening the second one may not reset
  // the stored count.
  Run(R"({"type":"Sequence","children":[{"type":"ShowDialog","Key":["引导_欢迎1"]},
                                           {"type":"ShowDialog","Key":["引导_欢迎2"]}]})");
  for (int i = 0; i < 2; ++i) {
    Frames(150);
    ASSERT_TRUE(Tap("UIDialog/Btn_Next"));
    Frames(2);
  }
  EXPECT_EQ(store().GetInt("GuideDialogueNumber"), 2);
  EXPECT_FALSE(Open("UIDialog"));
}

TEST_F(GuideTest, TypingKeepsRichTextTagsWhole) {
  const std::string text = "可<color=#C0392B>可粉</color>!";
  // Characters are counted, not bytes, and tags count as nothing: 可, 可, 粉 and the exclamation mark
  // make 4.
  EXPECT_EQ(UIDialog::VisibleLength(text), 4u);
  // A tag comes along with the character before it. One character already brings the opening tag,
  // and the third brings the closing one, so a tag is never shown half typed. At 1 and 2 the
  // colour is still unclosed.
  const std::tuple<std::size_t, std::string> cases[] = {
      {0, ""}, {1, "可<color=#C0392B>"}, {2, "可<color=#C0392B>可"}, {3, "可<color=#C0392B>可粉</color>"}, {4, text}};
  for (const auto& [count, prefix] : cases) EXPECT_EQ(UIDialog::TypedPrefix(text, count), prefix) << count;
}

// ---- finger ----

class GuideFingerTest : public GuideTest {
 protected:
  void SetUp() override {
    GuideTest::SetUp();
    // The target hangs under the UI root, where the finger task can find it by name. Its listener
    // counts the clicks, so the tests can tell that the operation really ran.
    auto* go = engine::GameObject::Create("GuideTarget", &ui().GetUIRoot()->transform());
    button = go->AddComponent<MyButton>();
    button->onClick.AddListener([this] { ++clicks; });
    Frames(1);
  }
  MyButton* button = nullptr;
  int clicks = 0;
};

TEST_F(GuideFingerTest, AFingerWithTwoClicksRunsItsOperationTwiceThenCloses) {
  engine::BehaviorTree* bt = Run(R"({"type":"ShowUIFinger","targetName":"GuideTarget","className":"Button",
                                     "apiName":"OnClick","maskType":"UIItem","clickTimes":2})");
  ASSERT_TRUE(Open("UIFinger"));
  auto* canvas = button->gameObject().GetComponent<engine::ui::Canvas>();
  ASSERT_NE(canvas, nullptr);  // the target draws above the mask
  // The task gives the target a canvas of its own with overridden sorting. It exists only while
  // the finger is shown, and the last check of this test makes sure that it is gone again.
  EXPECT_TRUE(canvas->overrideSorting);
  EXPECT_EQ(canvas->sortingOrder, 550);
  ASSERT_TRUE(Tap("UIFinger/btnFinger"));
  EXPECT_EQ(clicks, 1);
  // With clickTimes at 2 the first tap runs the operation but must leave the finger open and the
  // task unfinished.
  EXPECT_TRUE(Open("UIFinger"));
  ASSERT_TRUE(Tap("UIFinger/btnFinger"));
  Frames(2);
  EXPECT_EQ(clicks, 2);
  EXPECT_FALSE(Open("UIFinger"));
  EXPECT_EQ(bt->executionStatus(), TaskStatus::Success);
  EXPECT_EQ(button->gameObject().GetComponent<engine::ui::Canvas>(), nullptr);
}

TEST_F(GuideFingerTest, TheMaskLooksFollowTheType) {
  // Each row is the mask type, whether the mask is shown and whether the ring is shown. UIItem
  // darkens the screen without a ring, as the target itself is raised above the mask.
  const std::tuple<const char*, bool, bool> cases[] = {{"None", false, false}, {"Mask", true, true}, {"UIItem", true, false}};
  for (const auto& [type, mask, ring] : cases) {
    SCOPED_TRACE(type);
    engine::BehaviorTree* bt = Run(std::string(R"({"type":"ShowUIFinger","targetName":"GuideTarget","className":"Button",)") +
                                   R"("apiName":"OnClick","maskType":")" + type + R"("})");
    auto* finger = ui().GetUI<UIFinger>();
    ASSERT_NE(finger, nullptr);
    EXPECT_EQ(finger->Mask->gameObject().activeSelf(), mask);
    EXPECT_EQ(finger->Fouce->gameObject().activeSelf(), ring);
    // No clickTimes is given here, so a single tap is enough to finish the task.
    ASSERT_TRUE(Tap("UIFinger/btnFinger"));
    Frames(2);
    EXPECT_EQ(bt->executionStatus(), TaskStatus::Success);
    engine::GameObject::Destroy(&bt->gameObject());
    Frames(1);
  }
}

TEST_F(GuideFingerTest, AMissingTargetClassOperationOrComponentIsLoggedAndTheTaskWaits) {
  // This object exists but has no button, which separates a missing component from a missing
  // object.
  engine::GameObject::Create("PlainObject", &ui().GetUIRoot()->transform());
  // The rows fail at one lookup each: the object, the class name, the operation on that class, and
  // the component on an object that was found.
  const std::tuple<const char*, const char*, const char*, std::string> cases[] = {
      {"Nowhere", "Button", "OnClick", "找不到名为:Nowhere的对象"},
      {"GuideTarget", "NoSuchClass", "OnClick", "不存在名为:NoSuchClass的类"},
      {"GuideTarget", "Button", "NoSuchApi", "Button中不存在名为:NoSuchApi的接口"},
      {"PlainObject", "Button", "OnClick", "不存在包含Button的对象"},
  };
  for (const auto& [target, cls, api, message] : cases) {
    SCOPED_TRACE(message);
    // Without this, a message from an earlier row could still be in the log when this row is
    // checked.
    logs.Clear();
    engine::BehaviorTree* bt = Run(std::string(R"({"type":"ShowUIFinger","targetName":")") + target +
                                   R"(","className":")" + cls + R"(","apiName":")" + api + R"("})");
    // Half a second of frames shows that the task keeps waiting and does not turn to failure, so
    // the tree cannot move past a broken step.
    Frames(30);
    EXPECT_TRUE(logs.Has(engine::LogLevel::Error, message));
    EXPECT_EQ(bt->executionStatus(), TaskStatus::Running);
    EXPECT_FALSE(Open("UIFinger"));
    EXPECT_EQ(clicks, 0);
    engine::GameObject::Destroy(&bt->gameObject());
    Frames(1);
  }
}

TEST_F(GuideTest, AMissingCameraTargetIsLoggedAndTheTaskWaits) {
  engine::BehaviorTree* bt = Run(R"({"type":"Move2Pos","targetName":"Nowhere"})");
  // The camera task follows the same rule as the finger: it logs the missing object and stays
  // running.
  Frames(30);
  EXPECT_TRUE(logs.Has(engine::LogLevel::Error, "找不到名为:Nowhere的对象"));
  EXPECT_EQ(bt->executionStatus(), TaskStatus::Running);
}

// ---- flags ----

TEST_F(GuideTest, FlagTasksClearAndWaitForTheStoredMilestones) {
  // Both values start out non-zero, so the zeros checked below can only come from the two clearing
  // tasks at the head of the sequence.
  store().SetInt("PutKeKeGuo", 1);
  store().SetInt("CompleteAircaftOrders", 5);
  engine::BehaviorTree* bt = Run(R"({"type":"Sequence","children":[
      {"type":"SetGuideBool","Key":"PutKeKeGuo"},
      {"type":"SetGuideNumber","Key":"CompleteAircaftOrders","StartValue":0},
      {"type":"WaitGuideTrue","Key":"PutKeKeGuo"},
      {"type":"WaitGuideNumber","Key":"CompleteAircaftOrders","TargetNum":1},
      {"type":"SetTrue","Key":"GuideTestDone"}]})");
  Frames(5);
  EXPECT_EQ(store().GetInt("PutKeKeGuo"), 0);
  EXPECT_EQ(store().GetInt("CompleteAircaftOrders"), 0);
  // This satisfies the first wait only. The sequence moves on to the number and has to stay there
  // until it reaches 1, after which SetTrue writes the last key.
  store().SetInt("PutKeKeGuo", 1);
  Frames(5);
  EXPECT_EQ(bt->executionStatus(), TaskStatus::Running);  // no airship load yet
  store().SetInt("CompleteAircaftOrders", 1);             // the first load of the tutorial
  Frames(3);
  EXPECT_EQ(bt->executionStatus(), TaskStatus::Success);
  EXPECT_EQ(store().GetInt("GuideTestDone"), 1);
}

// ---- a crash in the middle ----

TEST(GuideCrashTest, ACrashDuringTheTutorialStartsItAgainFromTheBeginning) {
  // Declared before the game so that it is destroyed after it and can still take what the game
  // logs while shutting down.
  LogRecorder logs;
  TestGame test;
  test.UseSourceAssets();
  test.options.scene = "Factory";
  ASSERT_TRUE(test.Start());
  // 9.5 s of game time is enough for the tutorial to begin, which the next check confirms before
  // the save is altered.
  test.Run(9.5, 1.0 / 60);
  ASSERT_TRUE(GuideManager::InGuide());
  GameDataManager* data = GameEntry::GameData();
  // The construction of the chocolate factory has begun and the money is spent.
  data->SetDouble("Money", 200);
  data->SetBool("InBuilding巧克力工厂", true);
  data->SetDateTime("BuildDate巧克力工厂", engine::Clock::Now());
  data->SetInt("GuideDialogueNumber", 4);
  // Restarting without the quit step stands in for a crash: the game gets no chance to wind up its
  // state in the normal way.
  ASSERT_TRUE(test.Restart(/*quit=*/false));
  // The pointer has to be fetched again, because the old one belongs to the game that was just
  // replaced.
  data = GameEntry::GameData();
  // The spent 200 is back at 500 and the begun construction is forgotten, so an interrupted
  // tutorial leaves no half-paid building behind.
  EXPECT_EQ(data->GetDouble("Money"), 500);
  EXPECT_EQ(data->GetInt("BuildingLevel巧克力工厂"), 0);
  EXPECT_EQ(data->GetInt("BuildingLevel可可果工厂"), 0);
  EXPECT_FALSE(data->GetBool("InBuilding巧克力工厂"));
  // Twenty more seconds give a leftover construction time to show itself and let the tutorial open
  // its first dialogue again.
  test.Run(20, 1.0 / 60);
  EXPECT_EQ(data->GetInt("BuildingLevel巧克力工厂"), 0);  // the old construction never completes
  EXPECT_EQ(data->GetInt("GuideDialogueNumber"), 0);
  EXPECT_TRUE(GuideManager::InGuide());
  EXPECT_NE(engine::ui::PanelKit::Get().GetPanel("UIDialog"), nullptr);  // the welcome, again
  EXPECT_EQ(data->GetInt("GuideID新手引导"), 0);
}

}  // namespace
