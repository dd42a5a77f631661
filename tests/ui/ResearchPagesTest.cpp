// The research centre, the research page and the vault page on the shipped tables and
// templates: which buildings are listed where, which tree is shown, selection, starting and
// finishing research, and the vault's panels.
#include <gtest/gtest.h>

#include <map>

#include "../support/GameFixture.h"
#include "core/EventManager.h"
#include "core/GameDataManager.h"
#include "core/GameEntry.h"
#include "data/DataManager.h"
#include "core/LocalizationManager.h"
#include "data/ResearchActions.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "ui/UIManager.h"
#include "ui/UIPage_Research.h"
#include "ui/UIPage_ResearchCentre.h"
#include "ui/UIPage_Treasury.h"
#include "ui/UI_ResearchBuildings.h"
#include "ui/UI_ResearchItem.h"
#include "ui/UI_ResearchItemInfoPanel.h"

namespace {

// Checks the research centre, the research page and the vault page against the saved levels,
// balances and finished research. StartWith writes a save and restarts; tests then open a page,
// press its buttons or call their handlers, and compare the widgets with the data behind them.
// Money, diamonds and research state live in the game's store, which tests also change directly
// between openings. Pages are therefore closed and opened again to show such a change. The last
// test uses clicks alone to walk through all the research.
class ResearchPagesTest : public GameFixture {
 protected:
  void SetUp() override {
    test.UseSourceAssets();
    test.options.scene = "Factory";
  }
  // A save past the tutorial with the given building levels, started again.
  void StartWith(std::initializer_list<std::pair<const char*, int>> levels, double money = 5000, double diamonds = 0) {
    StartGame();
    store().SetBool("GuideID新手引导", true);
    store().SetBool("CompleteGuide", true);
    store().SetBool("EnableOfflineMode", false);
    // Levels are stored per building under a joined key, such as BuildingLevel金库. Buildings not
    // named here keep what the first start gave them.
    for (auto [id, level] : levels) store().SetInt(std::string("BuildingLevel") + id, level);
    store().SetDouble("Money", money);
    store().SetDouble("Diamond", diamonds);
    ASSERT_TRUE(test.Restart(true));
    // 540 frames let the start-up and its loading page pass before a test opens anything.
    test.Run(9.0, 1.0 / 60);
  }
  GameDataManager& store() { return *GameEntry::GameData(); }
  DataManager& data() { return *GameEntry::Data(); }
  // Dereferences the lookup directly, so the id must exist in the tables.
  ResearchSweetData& Research(const char* id) { return *data().GetResearchSweetData(id); }
  // Without a preselected research the page chooses the first item itself. A single frame is
  // stepped, so the opening animation may still be running on return.
  UIPage_Research* OpenResearch(const char* building, ResearchSweetData* preselect = nullptr) {
    auto record = std::make_shared<UIPage_ResearchData>();
    record->ResearchUIData = data().GetSweetResearchUIData(building);
    record->SelectResearchSweetData = preselect;
    auto* page = GameEntry::UI()->OpenUI<UIPage_Research>(PageLayer::PopUI, record);
    game().Step(1.0 / 60);
    return page;
  }
  // Returns the ids in the order of the scene's children, which lets tests check sorting as well
  // as content. A hidden area gives an empty list, and entries without data are left out.
  static std::vector<std::string> Listed(engine::GameObject* area) {
    std::vector<std::string> ids;
    if (!area || !area->activeSelf()) return ids;
    for (auto* entry : area->GetComponentsInChildren<UI_ResearchBuildings>())
      if (entry->researchUIData) ids.push_back(entry->researchUIData->ID);
    return ids;
  }
  // Comparing one string makes a mismatch readable. The trailing space does no harm because both
  // sides are built here.
  static std::string Joined(const std::vector<std::string>& ids) {
    std::string s;
    for (const auto& id : ids) s += id + " ";
    return s;
  }
  // An item counts only if its toggle is on and the item itself is active, because a tree may hold
  // items it does not use. Null means nothing is selected.
  static UI_ResearchItem* Selected(UIPage_Research& page) {
    for (UI_ResearchItem* item : *page.curResearchTree)
      if (item->Toggle_SelectItem && item->Toggle_SelectItem->isOn() && item->gameObject().activeSelf()) return item;
    return nullptr;
  }
};

TEST_F(ResearchPagesTest, TheCentreListsUnlockedBuildingsFirstAndSkipsThoseThatComeWithOthers) {
  struct Case {
    std::vector<std::pair<const char*, int>> levels;
    std::vector<std::string> unlocked, locked;
  };
  // The vault, the station and the loading area are raised to level 1 at the first start.
  const std::vector<std::string> always = {"金库", "甜品中转站", "飞艇装货区"};
  // The first case lists just four locked factories: the cocoa, egg, ice and syrup producers are
  // left out while locked. They appear, each ahead of the factory it comes with, once they are
  // built, as 可可果工厂 does before 巧克力工厂 in the second case.
  const Case cases[] = {
      {{}, always, {"巧克力工厂", "蛋糕工厂", "冰激凌工厂", "可乐工厂"}},
      {{{"可可果工厂", 1}, {"巧克力工厂", 1}, {"鸡蛋农场", 1}, {"蛋糕工厂", 1}},
       {"可可果工厂", "巧克力工厂", "鸡蛋农场", "蛋糕工厂", "金库", "甜品中转站", "飞艇装货区"},
       {"冰激凌工厂", "可乐工厂"}},
      {{{"可可果工厂", 1}, {"巧克力工厂", 1}, {"鸡蛋农场", 1}, {"蛋糕工厂", 1}, {"冰块工厂", 1}, {"冰激凌工厂", 1},
        {"糖浆工厂", 1}, {"可乐工厂", 1}},
       {"可可果工厂", "巧克力工厂", "鸡蛋农场", "蛋糕工厂", "冰块工厂", "冰激凌工厂", "糖浆工厂", "可乐工厂", "金库",
        "甜品中转站", "飞艇装货区"},
       {}},
  };
  StartWith({});
  for (const Case& c : cases) {
    // The levels change behind the page, so each case opens it afresh. All cases share one save
    // and levels only grow from case to case.
    GameEntry::UI()->CloseUI("UIPage_ResearchCentre");
    game().Step(1.0 / 60);
    for (auto [id, level] : c.levels) store().SetInt(std::string("BuildingLevel") + id, level);
    auto* page = GameEntry::UI()->OpenUI<UIPage_ResearchCentre>(PageLayer::PopUI);
    ASSERT_NE(page, nullptr);
    game().Step(1.0 / 60);
    EXPECT_EQ(Joined(Listed(page->Trans_UnlockedArea)), Joined(c.unlocked));
    EXPECT_EQ(Joined(Listed(page->Trans_LockArea)), Joined(c.locked));
    // The locked area disappears altogether when nothing is left in it, as in the last case.
    EXPECT_EQ(page->Trans_LockArea->activeSelf(), !c.locked.empty());
  }
}

TEST_F(ResearchPagesTest, TheCentreHidesTheMainScreensBannerWhileOpen) {
  StartWith({});
  std::vector<bool> sent;
  auto handle = GameEntry::Event()->Register(EventID::HideUIMainAd,
                                             [&](int, const EventArgs& args) { sent.push_back(args[0].AsBool()); });
  auto* page = GameEntry::UI()->OpenUI<UIPage_ResearchCentre>(PageLayer::PopUI);
  ASSERT_NE(page, nullptr);
  game().Step(1.0 / 60);
  page->CloseUI();
  // Closing takes some frames, and the page is gone only after them. Exactly one true and one
  // false may have been sent by then.
  test.Run(0.5, 1.0 / 60);
  EXPECT_EQ(GameEntry::UI()->GetUI<UIPage_ResearchCentre>(), nullptr);
  EXPECT_EQ(sent, (std::vector<bool>{true, false}));
  // The handler refers to the local list, so it must be removed before the test ends.
  GameEntry::Event()->UnRegister(handle);
}

TEST_F(ResearchPagesTest, TheVaultGetsTheColumnAndOthersTheCrossWithTheFirstOrPreselectedItem) {
  StartWith({{"可可果工厂", 1}, {"巧克力工厂", 1}});
  // No research is preselected here, so the first one must be chosen, and the toggle and the info
  // panel must agree on it.
  UIPage_Research* page = OpenResearch("金库");
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->transform_垂直形->activeSelf());
  EXPECT_FALSE(page->transform_十字形->activeSelf());
  ASSERT_NE(Selected(*page), nullptr);
  EXPECT_EQ(Selected(*page)->curResearchData->ID, "金库Ⅰ");
  EXPECT_EQ(page->infoPanel->researchSweetData->ID, "金库Ⅰ");
  GameEntry::UI()->CloseUI(page);
  game().Step(1.0 / 60);

  page = OpenResearch("巧克力工厂", &Research("巧克力工厂消耗"));
  EXPECT_TRUE(page->transform_十字形->activeSelf());
  EXPECT_FALSE(page->transform_垂直形->activeSelf());
  ASSERT_NE(Selected(*page), nullptr);
  EXPECT_EQ(Selected(*page)->curResearchData->ID, "巧克力工厂消耗");
  GameEntry::UI()->CloseUI(page);
  game().Step(1.0 / 60);

  // A research from another tree does not fall back to the first item: nothing is selected and the
  // info panel stays empty.
  page = OpenResearch("巧克力工厂", &Research("金库Ⅰ"));  // not in this tree
  EXPECT_EQ(Selected(*page), nullptr);
  EXPECT_EQ(page->infoPanel->researchSweetData, nullptr);
}

TEST_F(ResearchPagesTest, TheTreeDrawsALineForEachPrerequisiteColouredByProgress) {
  StartWith({{"可可果工厂", 1}, {"巧克力工厂", 1}});
  // With these two done, the bent line to the price cut gives two green segments. The line to II
  // is yellow because its prerequisite is done, and the two lines leaving II are grey.
  store().SetBool("Researched巧克力工厂Ⅰ", true);
  store().SetBool("Researched巧克力工厂消耗", true);
  auto colours = [](engine::GameObject* tree) {
    std::map<std::string, int> count;  // grey / yellow / green segments
    for (engine::Transform* t : tree->transform().children()) {
      if (t->gameObject().name() != "Lines") continue;
      for (engine::Transform* line : t->children()) {
        // Inactive segments are spares and are not counted.
        if (!line->gameObject().activeSelf()) continue;
        const engine::Color c = line->gameObject().GetComponent<engine::ui::Image>()->color;
        // The colour is recognised by its channels: more green than red is green, otherwise a red
        // above 0.9 is yellow, and the rest is grey.
        count[c.g > c.r ? "green" : c.r > 0.9f ? "yellow" : "grey"]++;
      }
    }
    return count;
  };
  UIPage_Research* page = OpenResearch("巧克力工厂");
  // II and the price cut wait for I (the cut's line bends once); III and the revenue wait for II.
  EXPECT_EQ(colours(page->transform_十字形), (std::map<std::string, int>{{"green", 2}, {"grey", 2}, {"yellow", 1}}));
  GameEntry::UI()->CloseUI(page);
  game().Step(1.0 / 60);
  page = OpenResearch("金库");  // nothing done yet: the column's three lines are grey
  // A colour without segments has no entry in the map, so this also proves that no yellow or green
  // line is drawn.
  EXPECT_EQ(colours(page->transform_垂直形), (std::map<std::string, int>{{"grey", 3}}));
}

TEST_F(ResearchPagesTest, ATapPopsTheItemOnceWhileSelectingByCodeDoesNot) {
  StartWith({{"可可果工厂", 1}, {"巧克力工厂", 1}});
  UIPage_Research* page = OpenResearch("巧克力工厂");
  UI_ResearchItem* first = (*page->curResearchTree)[0];
  EXPECT_FALSE(first->isAnimating);  // selected by code on opening
  EXPECT_FALSE(engine::Tweens::IsTweening(first->trans_Content));
  ASSERT_TRUE(engine::ui::PanelKit::Get().Click("UIPage_Research/transform_十字形/UI_ResearchItem1").ok());
  UI_ResearchItem* second = (*page->curResearchTree)[1];
  EXPECT_TRUE(second->isAnimating);
  // One large step lands in the middle of the pop, where the item is larger than normal.
  game().Step(0.1);
  const float grown = second->trans_Content->localScale().x;
  EXPECT_GT(grown, 1.0f);
  // A restarted pop would drop the scale back towards 1, below the value just measured. It must go
  // on growing instead.
  second->IsSelectItem(true);  // a second tap during the pop
  game().Step(0.02);
  EXPECT_GE(second->trans_Content->localScale().x, grown) << "the pop started again";
  // Long enough for the pop to end, after which the scale must be exactly 1 again.
  test.Run(0.4, 1.0 / 60);
  EXPECT_FALSE(second->isAnimating);
  EXPECT_FLOAT_EQ(second->trans_Content->localScale().x, 1.0f);
  EXPECT_EQ(page->infoPanel->researchSweetData->ID, "巧克力工厂Ⅱ");
}

TEST_F(ResearchPagesTest, ResearchWithAMissingPrerequisiteStartsFromNoPath) {
  // A million in money rules out the price as the reason for a refusal.
  StartWith({{"可可果工厂", 1}, {"巧克力工厂", 1}}, 1e6);
  ResearchSweetData& cut = Research("巧克力工厂消耗");  // waits for 巧克力工厂Ⅰ
  // Three ways to start are tried: the shared action, the data object's own method and the page's
  // button. Each must leave the research idle and the money untouched.
  EXPECT_EQ(research_actions::Start(cut), ResearchStart::Locked);
  EXPECT_FALSE(cut.DoReserach());
  EXPECT_TRUE(logs.Has(engine::LogLevel::Error, "研究的前置条件未完成，不能开始：巧克力工厂消耗"));
  UIPage_Research* page = OpenResearch("巧克力工厂", &cut);
  page->infoPanel->BtnResearchitemOnClick();
  EXPECT_FALSE(cut.InResearch());
  EXPECT_TRUE(data().GetResearchingSweetData().empty());
  EXPECT_DOUBLE_EQ(data().Money(), 1e6);
  EXPECT_TRUE(page->infoPanel->Trans_CantReserach->activeSelf());
  // Its "go" button selects the prerequisite in the tree and shows it.
  page->infoPanel->BtnCantResearch();
  // The info panel and the tree's toggle must move together to the prerequisite.
  EXPECT_EQ(page->infoPanel->researchSweetData->ID, "巧克力工厂Ⅰ");
  ASSERT_NE(Selected(*page), nullptr);
  EXPECT_EQ(Selected(*page)->curResearchData->ID, "巧克力工厂Ⅰ");
}

TEST_F(ResearchPagesTest, FinishingForDiamondsSpendsThemOnceAndPlaysTheDoneEffect) {
  StartWith({{"可可果工厂", 1}, {"巧克力工厂", 1}}, 5000, 10);
  UIPage_Research* page = OpenResearch("巧克力工厂");
  ResearchSweetData& first = Research("巧克力工厂Ⅰ");  // 240 s
  page->infoPanel->BtnResearchitemOnClick();
  EXPECT_TRUE(first.InResearch());
  EXPECT_DOUBLE_EQ(data().Money(), 5000 - first.Price);
  // 476 steps of half a second use up 238 of the 240 seconds.
  test.Run(238, 0.5);
  EXPECT_EQ(first.RemainingTime(), 2);
  // Every press in the same frame: the page's own button, then the centre's entry.
  page->infoPanel->BtnFinishResearchingOnClick();
  // No frame is stepped between the presses, so the second one meets a page that has not been
  // refreshed by a new frame. It must neither spend again nor finish anything.
  page->infoPanel->BtnFinishResearchingOnClick();
  int cost = -1;
  EXPECT_EQ(research_actions::FinishNow(first, &cost), ResearchFinish::NotRunning);
  // The two remaining seconds cost one diamond, once: 10 - 1 = 9.
  EXPECT_DOUBLE_EQ(data().Diamond(), 9);
  EXPECT_TRUE(first.IsReserached());
  UI_ResearchItem* item = (*page->curResearchTree)[0];
  EXPECT_EQ(item->curResearchItemState, ResearchItemState::Researched);
  // The effect object is switched on in the tree's item, while the info panel changes to its
  // finished state.
  EXPECT_TRUE(item->PS_Upgrade->activeSelf());
  EXPECT_TRUE(page->infoPanel->Trans_Reserached->activeSelf());
}

TEST_F(ResearchPagesTest, StartingWhileOneRunsAsksForTheBusyNoticeAndSpendsNothing) {
  StartWith({{"可可果工厂", 1}, {"巧克力工厂", 1}}, 5000);
  ASSERT_EQ(research_actions::Start(Research("巧克力工厂Ⅰ")), ResearchStart::Started);
  // The running research belongs to another building. Only one may run in the whole game, so the
  // vault's button is refused too.
  UIPage_Research* page = OpenResearch("金库");
  page->infoPanel->BtnResearchitemOnClick();
  EXPECT_FALSE(Research("金库Ⅰ").InResearch());
  // 1700 is the price of 巧克力工厂Ⅰ, paid when it started. The refused research adds nothing to it.
  EXPECT_DOUBLE_EQ(data().Money(), 5000 - 1700);
  // Matched by its beginning, since the remaining time that follows depends on the clock.
  EXPECT_EQ(logs.Starting(engine::LogLevel::Info, "研究员正在忙：巧克力工厂Ⅰ 剩余 ").size(), 1u);
}

TEST_F(ResearchPagesTest, TheVaultShowsOnePanelForEachState) {
  StartWith({}, 500, 100);
  // Closes and reopens the page so that it reads the store as the test has just changed it.
  auto open = [&] {
    GameEntry::UI()->CloseUI("UIPage_Treasury");
    game().Step(1.0 / 60);
    auto* page = GameEntry::UI()->OpenUI<UIPage_Treasury>(PageLayer::PopUI);
    game().Step(1.0 / 60);
    return page;
  };
  auto shown = [](UIPage_Treasury* p) {
    std::string s;
    // Joins the names of all active panels, so two panels shown together fail as surely as the
    // wrong one.
    for (auto* go : {p->Trans_Upgrade, p->Trans_UnLock, p->Trans_Uping, p->Trans_Max})
      s += go->activeSelf() ? go->name() + " " : "";
    return s;
  };
  UIPage_Treasury* page = open();  // level 1, 500 money, 900 needed
  EXPECT_EQ(shown(page), "Trans_Upgrade ");
  // Too little money does not change the panel, only the button in it.
  EXPECT_FALSE(page->Btn_Upgrade->gameObject().activeSelf());
  EXPECT_TRUE(page->Btn_CantUpgrade->gameObject().activeSelf());
  EXPECT_EQ(page->Text_UpgradeNextLevel->text, "Level 2");

  store().SetInt("BuildingLevel金库", 3);  // level 4 waits for 金库Ⅰ
  page = open();
  EXPECT_EQ(shown(page), "Trans_UnLock ");
  EXPECT_NE(page->Text_UnlockTips->text.find(GameEntry::Localization()->GetValue("金库Ⅰ")), std::string::npos);

  // Research done and money enough: both conditions for level 4 are now met.
  store().SetBool("Researched金库Ⅰ", true);
  store().SetDouble("Money", 5000);
  page = open();
  ASSERT_TRUE(page->Btn_Upgrade->gameObject().activeSelf());
  page->BtnUpgrade();
  // The open page changes its panel by itself here; it is not reopened after the press.
  EXPECT_EQ(shown(page), "Trans_Uping ");
  EXPECT_DOUBLE_EQ(data().Money(), 5000 - 3600);
  EXPECT_TRUE(data().GetSweetBuildingData("金库")->InBuilding());
  page->BtnFinish();
  // A second press before the next frame must not raise the vault to level 5 or take two more
  // diamonds.
  page->BtnFinish();  // twice in one frame
  EXPECT_EQ(data().GetSweetBuildingData("金库")->Level(), 4);
  EXPECT_DOUBLE_EQ(data().Diamond(), 100 - 2);  // 120 s: two diamonds
  game().Step(1.0 / 60);
  EXPECT_EQ(GameEntry::UI()->GetUI<UIPage_Treasury>(), nullptr) << "the page closes when the upgrade is done";

  // 10 is the last level, so the page shows the maximum and has no next level to offer.
  store().SetInt("BuildingLevel金库", 10);
  page = open();
  EXPECT_EQ(shown(page), "Trans_Max ");
  EXPECT_TRUE(page->Trans_MAxLevel->activeSelf());
  EXPECT_FALSE(page->Trans_NextLevel->activeSelf());
}

// Every research of the tables started and finished, and the vault raised to its last level,
// through the pages' buttons alone (the factories' levels, which other pages raise, are set).
TEST_F(ResearchPagesTest, EveryResearchAndEveryVaultLevelCanBeReachedByClicksAlone) {
  StartWith({}, 0, 0);
  // The vault is left at its first level because the clicks below must raise it.
  for (auto& building : data().GetAllSweetBuildingData())
    if (building.ID != "金库") store().SetInt("BuildingLevel" + building.ID, building.MaxLevel);
  auto& kit = engine::ui::PanelKit::Get();
  // Rich enough for any price (the balances are not what this walks through).
  auto rich = [&] {
    store().SetDouble("Money", 1e9);
    store().SetDouble("Diamond", 1e6);
  };
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) game().Step(1.0 / 60);
  };
  // Refills both balances before each click, so a price can never stop the walk. The two frames
  // afterwards let the pages react, and the result says whether the click reached its target.
  auto click = [&](const std::string& path) {
    rich();
    const auto result = kit.Click(path);
    frames(2);
    return result.ok();
  };
  // A path that finds nothing counts as not shown, so callers can probe for optional buttons.
  auto shown = [&](const std::string& path) {
    engine::GameObject* go = kit.FindAt(path);
    return go && go->activeInHierarchy();
  };
  // The vault: upgrade and finish at once, or go and do the research it waits for.
  for (int guard = 0; guard < 40 && data().GetSweetBuildingData("金库")->Level() < 10; ++guard) {
    // Going from level 1 to 10 takes nine upgrades plus a round for each research in the way. The
    // limit of 40 rounds only keeps a stuck vault from looping forever, and the check after the
    // loop then reports it.
    rich();
    GameEntry::UI()->OpenUI<UIPage_Treasury>(PageLayer::PopUI);
    frames(45);  // it rises into view
    if (shown("UIPage_Treasury/Btn_Upgrade")) {
      ASSERT_TRUE(click("UIPage_Treasury/Btn_Upgrade"));
      ASSERT_TRUE(click("UIPage_Treasury/Btn_Finish"));
    } else {
      ASSERT_TRUE(shown("UIPage_Treasury/Trans_UnLock"));
      // The button leads to the research page with the missing research already selected, so it
      // can be started and finished straight away. The next round finds the upgrade open.
      ASSERT_TRUE(click("UIPage_Treasury/Btn_UnLock"));
      frames(40);  // the page moves away before the research pages open
      ASSERT_TRUE(click("UIPage_Research/Btn_UpgradeResearchItem"));
      ASSERT_TRUE(click("UIPage_Research/Btn_FinishResearchingItem"));
    }
    GameEntry::UI()->CloseAllPopUI();
    frames(2);
  }
  EXPECT_EQ(data().GetSweetBuildingData("金库")->Level(), 10);
  // Every building's tree, from the research centre, as often as new research opens up.
  auto done = [&] {
    int n = 0;
    // Each finished research adds 1, as a bool counts as 1 in a sum.
    for (auto& research : data().GetAllResearchSweetData()) n += research.IsReserached();
    return n;
  };
  // Starting at -1, which no count equals, guarantees a first pass. Research finished in one pass
  // may unlock more, so passes repeat until one adds nothing.
  for (int before = -1; before != done();) {
    before = done();
    // Eleven is the full list of the centre, as in the last case of the listing test above.
    for (std::size_t entry = 0; entry < 11; ++entry) {
      // The previous entry left the research page open, so every entry starts again from a fresh
      // centre.
      GameEntry::UI()->CloseAllPopUI();
      frames(2);
      rich();
      GameEntry::UI()->OpenUI<UIPage_ResearchCentre>(PageLayer::PopUI);
      frames(2);
      const std::string button = "UIPage_ResearchCentre/UI_ResearchBuildings" + std::to_string(entry) + "/State1/Btn_Event";
      if (!shown(button)) continue;
      if (!click(button)) {  // below the fold: the player scrolls the list down first
        kit.FindAt("UIPage_ResearchCentre/Scroll")->GetComponent<engine::ui::ScrollRect>()->SetVerticalNormalizedPosition(0);
        frames(2);
        ASSERT_TRUE(click(button)) << button;
      }
      auto* page = GameEntry::UI()->GetUI<UIPage_Research>();
      ASSERT_NE(page, nullptr);
      const std::string tree = page->CurTreeRoot()->name();
      // A factory's tree has at most five items here: three levels, the price cut and the revenue.
      // Shorter trees simply have fewer shown.
      for (int i = 0; i < 5; ++i) {
        const std::string item = "UIPage_Research/" + tree + "/UI_ResearchItem" + std::to_string(i);
        if (!shown(item)) continue;
        click(item);
        // Locked and finished items do not offer this button and are passed over. A locked one
        // gets its turn in a later pass, after its prerequisite is done.
        if (shown("UIPage_Research/Btn_UpgradeResearchItem") && click("UIPage_Research/Btn_UpgradeResearchItem"))
          ASSERT_TRUE(click("UIPage_Research/Btn_FinishResearchingItem"));
      }
    }
  }
  for (auto& research : data().GetAllResearchSweetData()) EXPECT_TRUE(research.IsReserached()) << research.ID;
}

}  // namespace
