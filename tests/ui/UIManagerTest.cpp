// The page manager over the panel kit: tracking of pop-ups, camera-touch blocking, events
// only while shown, closing during the closing animation, records of the wrong class.
#include <gtest/gtest.h>

#include "../support/GameFixture.h"
#include "core/EventManager.h"
#include "core/GameEntry.h"
#include "core/Util.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "progression/GuideManager.h"
#include "ui/UIManager.h"
#include "ui/UIPageData.h"

namespace {

// Exercises the page manager with small stand-alone pages built from one class template, each tied
// by its name to a template file that SetUp writes before the game starts. OnClose adds the page's
// name to this static list, which outlives the pages, so closings can be counted and ordered after
// a page is gone. The list is shared by all tests in the process, so SetUp empties it. The tests
// open pages on a layer, close them through the manager, the kit or their own animation, and then
// compare the pop-up count, the camera touch and the list.
std::vector<std::string>& closed() {
  static std::vector<std::string> c;
  return c;
}

// A pop-up as the pages are written: a close that plays the hide and closes when it ends.
template <const char* PageName>
class TestPage : public UIBase {
 public:
  static constexpr const char* Name = PageName;
  int events = 0;
  int closes = 0;
  std::shared_ptr<UIPage_NoEnoughData> mPrivateData;

  // Keeps the typed record. When the data is of another class, TakeData answers a fresh default
  // record, so mPrivateData is usable either way.
  void OnInit(engine::ui::PanelDataPtr data) override {
    UIBase::OnInit(data);
    mPrivateData = TakeData<UIPage_NoEnoughData>(data);
  }
  void OnClose() override {
    UIBase::OnClose();
    ++closes;
    closed().push_back(Name);
  }
  void DoEvent(EventID id, const EventArgs&) override {
    if (id == EventID::RefreshDataUI) ++events;
  }
  // Clearing the flag before the animation starts makes a second call return at once, so only one
  // hide runs and the page is closed once.
  void CloseUI() {
    if (!m_HandleAble) return;
    m_HandleAble = false;
    // The page may be closed by another route while the hide still plays. The weak reference then
    // tests false and the callback leaves the manager alone.
    engine::WeakRef<UIBase> self(this);
    Util::DoHide(transform(), false)->OnComplete([self] {
      if (self) GameEntry::UI()->CloseUI(self.Get());
    });
  }
};

// A string literal cannot be a template argument, but a named array with static storage can. Each
// array gives its own page type.
constexpr char kPopA[] = "TestPopA";
constexpr char kPopB[] = "TestPopB";
constexpr char kPopC[] = "TestPopC";
constexpr char kMain[] = "TestMain";
using PopA = TestPage<kPopA>;
using PopB = TestPage<kPopB>;
using PopC = TestPage<kPopC>;
using MainPage = TestPage<kMain>;

SW_REGISTER_PAGE(PopA);
SW_REGISTER_PAGE(PopB);
SW_REGISTER_PAGE(PopC);
SW_REGISTER_PAGE(MainPage);

class UIManagerTest : public GameFixture {
 protected:
  void SetUp() override {
    // The file name has to match the page name, as in UI/TestPopA.json. The template is a 600 x
    // 400 root with one close button, enough for a page to open.
    for (const char* name : {kPopA, kPopB, kPopC, kMain})
      WriteAsset(std::string("UI/") + name + ".json",
                 std::string(R"({"name":")") + name +
                     R"(","components":[{"type":"RectTransform","sizeDelta":[600,400]}],)"
                     R"("children":[{"name":"Btn_Close","components":[{"type":"RectTransform","sizeDelta":[80,80]},)"
                     R"({"type":"Image"},{"type":"MyButton"}]}]})");
    StartGame();
    game().Step(0.02);
    // Drops names left by earlier tests, so each test sees its own closings only.
    closed().clear();
  }
  UIManager& ui() { return *GameEntry::UI(); }
};

TEST_F(UIManagerTest, OpeningAPopUpTwiceTracksItOnceAndLogsOnce) {
  PopA* first = ui().OpenUI<PopA>(PageLayer::PopUI);
  ASSERT_NE(first, nullptr);
  PopA* second = ui().OpenUI<PopA>(PageLayer::PopUI);
  // The second call hands back the page already open instead of making another.
  EXPECT_EQ(first, second);
  EXPECT_EQ(ui().GetAllPopUICount(), 1);
  // Exactly one entry: the first opening logs nothing, the repeated one logs the error.
  EXPECT_EQ(logs.Starting(engine::LogLevel::Error, "重复打开了UI:").size(), 1u);
  EXPECT_EQ(ui().GetUI<PopA>(), first);
}

TEST_F(UIManagerTest, CameraTouchComesBackWithTheLastPopUpUnlessTheTutorialRuns) {
  ui().OpenUI<MainPage>(PageLayer::Common);
  EXPECT_TRUE(UIManager::GetCameraTouch());
  ui().OpenUI<PopA>(PageLayer::PopUI);
  ui().OpenUI<PopB>(PageLayer::PopUI);
  EXPECT_FALSE(UIManager::GetCameraTouch());
  ui().CloseUI<PopA>();
  // One of the two pop-ups is still open, so touch stays off until that one closes too.
  EXPECT_FALSE(UIManager::GetCameraTouch());
  ui().CloseUI<PopB>();
  EXPECT_TRUE(UIManager::GetCameraTouch());

  ASSERT_NE(GameEntry::Guide(), nullptr);
  // With the tutorial running, closing the last pop-up must leave touch off, since the tutorial
  // decides about it.
  GameEntry::Guide()->IsInGuide = true;
  ui().OpenUI<PopA>(PageLayer::PopUI);
  ui().CloseUI<PopA>();
  EXPECT_FALSE(UIManager::GetCameraTouch());
}

TEST_F(UIManagerTest, AConstPageSwitchesTouchOffButNeverHoldsItOff) {
  // A page on this layer switches touch off when it opens but is not counted as a pop-up. Once
  // PopA has come and gone no pop-up is left, so touch returns although this page is still open.
  ui().OpenUI<MainPage>(PageLayer::Const);
  EXPECT_FALSE(UIManager::GetCameraTouch());
  ui().OpenUI<PopA>(PageLayer::PopUI);
  ui().CloseUI<PopA>();
  EXPECT_TRUE(UIManager::GetCameraTouch());
  EXPECT_NE(ui().GetUI<MainPage>(), nullptr);
}

TEST_F(UIManagerTest, TheWorldsSwitchIsDrivenWhenConnected) {
  bool camera = true;
  // With both hooks set, the manager works on this local switch instead of its own state.
  UIHooks::setCameraTouch = [&](bool on) { camera = on; };
  UIHooks::getCameraTouch = [&] { return camera; };
  ui().OpenUI<PopA>(PageLayer::PopUI);
  EXPECT_FALSE(camera);
  ui().CloseUI<PopA>();
  EXPECT_TRUE(camera);
  // The hooks are static and capture a local by reference, so they are cleared before the test
  // returns.
  UIHooks::setCameraTouch = nullptr;
  UIHooks::getCameraTouch = nullptr;
}

TEST_F(UIManagerTest, CloseAllPopUIClosesEveryTrackedPageOldestFirst) {
  ui().OpenUI<PopB>(PageLayer::PopUI);
  ui().OpenUI<PopA>(PageLayer::PopUI);
  ui().OpenUI<PopC>(PageLayer::PopUI);
  ui().OpenUI<MainPage>(PageLayer::Common);
  ui().CloseAllPopUI();
  // The order is that of opening, B, A, C, which differs from the order of the names. MainPage is
  // on the Common layer and is not among them.
  EXPECT_EQ(closed(), (std::vector<std::string>{kPopB, kPopA, kPopC}));
  EXPECT_EQ(ui().GetAllPopUICount(), 0);
  EXPECT_NE(ui().GetUI<MainPage>(), nullptr);
  EXPECT_TRUE(UIManager::GetCameraTouch());
}

TEST_F(UIManagerTest, APageClosedBehindTheManagersBackIsNotCounted) {
  PopA* a = ui().OpenUI<PopA>(PageLayer::PopUI);
  ui().OpenUI<PopB>(PageLayer::PopUI);
  // The manager is not told of this closing, so its count has to leave out a tracked page that is
  // no longer open, and CloseAllPopUI has to cope with one.
  a->ClosePanel();  // through the kit only
  EXPECT_EQ(ui().GetAllPopUICount(), 1);
  ui().CloseAllPopUI();
  EXPECT_EQ(ui().GetAllPopUICount(), 0);
  EXPECT_EQ(ui().GetUI<PopB>(), nullptr);
}

TEST_F(UIManagerTest, AHiddenPageMissesEventsAndGetsThemAgainWhenShown) {
  PopA* a = ui().OpenUI<PopA>(PageLayer::PopUI);
  GameEntry::Event()->Send(EventID::RefreshDataUI);
  EXPECT_EQ(a->events, 1);
  ui().HideUI<PopA>();
  EXPECT_FALSE(a->m_HandleAble);
  GameEntry::Event()->Send(EventID::RefreshDataUI);
  EXPECT_EQ(a->events, 1);
  // Showing the page does not replay what it missed: of three events sent, the one during hiding
  // is lost and the count ends at 2.
  ui().ShowUI<PopA>();
  EXPECT_TRUE(a->m_HandleAble);
  GameEntry::Event()->Send(EventID::RefreshDataUI);
  EXPECT_EQ(a->events, 2);
  ui().CloseUI(a);
  GameEntry::Event()->Send(EventID::RefreshDataUI);  // unsubscribed: nothing reaches it
}

TEST_F(UIManagerTest, PressingCloseTwiceDuringTheClosingAnimationClosesOnce) {
  PopA* a = ui().OpenUI<PopA>(PageLayer::PopUI);
  a->CloseUI();
  // 0.1 s in, the hide is still playing, so the second press meets the cleared flag.
  game().Step(0.1);
  a->CloseUI();
  int closes = 0;
  for (int i = 0; i < 30; ++i) {
    game().Step(0.02);
    // Counted in the static list and not through the page pointer, as the page may be gone by
    // then.
    closes = static_cast<int>(std::count(closed().begin(), closed().end(), std::string(kPopA)));
  }
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(ui().GetUI<PopA>(), nullptr);
}

TEST_F(UIManagerTest, ARecordOfAnotherClassIsReplacedByAnEmptyOne) {
  auto wrong = std::make_shared<UIPage_BuildData>();
  PopA* a = ui().OpenUI<PopA>(PageLayer::PopUI, wrong);
  ASSERT_NE(a->mPrivateData, nullptr);
  // The replacement is a default record, whose type is Money.
  EXPECT_EQ(a->mPrivateData->tipsType, TipsType::Money);
  auto right = std::make_shared<UIPage_NoEnoughData>();
  right->tipsType = TipsType::Diamond;
  ui().CloseUI(a);
  game().Step(0.02);
  // A record of the right class is passed on as the same object, not as a copy, so the caller and
  // the page share it.
  EXPECT_EQ(ui().OpenUI<PopA>(PageLayer::PopUI, right)->mPrivateData, right);
}

TEST_F(UIManagerTest, APageWithoutTemplateIsLoggedAndAnswersNull) {
  EXPECT_EQ(ui().OpenUI("UIPage_NotMadeYet", PageLayer::PopUI), nullptr);
  EXPECT_TRUE(logs.Has(engine::LogLevel::Error, "the template is missing: UI/UIPage_NotMadeYet"));
  // A failed opening must leave no trace: nothing tracked, and touch not switched off.
  EXPECT_EQ(ui().GetAllPopUICount(), 0);
  EXPECT_TRUE(UIManager::GetCameraTouch());
}

TEST_F(UIManagerTest, CloseAllUIClosesEveryPageAndEmptiesTheList) {
  ui().OpenUI<MainPage>(PageLayer::Common);
  ui().OpenUI<PopA>(PageLayer::PopUI);
  ui().CloseAllUI();
  EXPECT_TRUE(ui().AllPopUI.empty());
  EXPECT_EQ(ui().GetUI<MainPage>(), nullptr);
  // Both pages ran OnClose, the Common one as well as the pop-up.
  EXPECT_EQ(closed().size(), 2u);
}

}  // namespace
