// MyButton's long press and press animation, the page animations on unscaled time, the
// reward fly-in, the atlases every table names, the tip toast and the audio toggles.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "../support/GameFixture.h"
#include "core/AtlasManager.h"
#include "core/AudioManager.h"
#include "core/EventManager.h"
#include "core/GameEntry.h"
#include "core/LocalizationManager.h"
#include "core/PoolManager.h"
#include "core/TipsManager.h"
#include "core/Util.h"
#include "engine/res/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PanelKit.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "ui/MyButton.h"

namespace {

// Plays the game's UI helpers through simulated frames and checks what they leave on the nodes.
// Node builds bare rectangles on one panel kit layer. The tests feed pointer events or call a
// helper, advance the clock with Frames, and then compare scales, alphas, positions and counters,
// with tolerances where a value depends on frame timing. The atlas and volume tests need no frames
// and only query the managers. Assets are chosen before the game starts, so SetUp's order matters.
class UIKitGameTest : public GameFixture {
 protected:
  void SetUp() override {
    test.UseSourceAssets();
    StartGame();
    game().Step(0.02);
  }
  engine::GameObject* Node(const char* name, glm::vec2 size, glm::vec2 at = {0, 0}) {
    engine::GameObject* go = engine::GameObject::Create(name, &engine::ui::PanelKit::Get().LayerNode(2).transform());
    auto& rt = engine::ui::RectTransform::Of(*go);
    // With both anchors at the centre of the layer, sizeDelta is the real size of the node and the
    // anchored position is an offset from that centre.
    rt.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(at);
    return go;
  }
  // Advances n * dt seconds: Frames(70) at the default step is 0.7 s, Frames(12, 1.0 / 60) is 0.2
  // s.
  void Frames(int n, double dt = 0.01) {
    for (int i = 0; i < n; ++i) game().Step(dt);
  }
};

TEST_F(UIKitGameTest, ALongPressFiresAtOnceThenAfter03And02ThenEvery005Seconds) {
  engine::GameObject* go = Node("Btn_Hold", {200, 100});
  go->AddComponent<engine::ui::Image>();
  auto* button = go->AddComponent<MyButton>();
  button->IsLongPrassButton = true;
  // The flag was set after the component was added, so the object goes through activation once
  // more with the flag in place.
  go->SetActive(false);
  go->SetActive(true);  // listeners are added when it becomes active
  std::vector<double> fired;
  button->OnLongPrass.AddListener([&] { fired.push_back(engine::Time::unscaledTime()); });
  auto& ui = engine::ui::UISystem::Get();
  // The rectangle read next is only meaningful once layout has run; the press is aimed at its
  // centre.
  ui.Layout();
  const glm::vec2 centre = engine::ui::RectTransform::Of(*go).CanvasRect().rect.center();
  ASSERT_TRUE(ui.HandleInput(engine::InputEvent::Down(centre)));
  // No frame runs between the press and this reading, so a firing made inside HandleInput carries
  // exactly this time.
  const double t0 = engine::Time::unscaledTime();
  Frames(70);  // 0.7 s held
  ui.HandleInput(engine::InputEvent::Up(centre));
  Frames(20);
  // Guards the indexing below. Held for 0.7 s, firings are due at about 0, 0.3, 0.5, 0.55, 0.6,
  // 0.65 and 0.7 s.
  ASSERT_GE(fired.size(), 5u);
  EXPECT_NEAR(fired[0] - t0, 0.0, 1e-9);
  // A timed firing can only fall on a frame, so the tolerance is one 0.01 s frame plus a little
  // for rounding.
  EXPECT_NEAR(fired[1] - t0, 0.3, 0.011);
  EXPECT_NEAR(fired[2] - fired[1], 0.2, 0.011);
  for (std::size_t i = 3; i < fired.size(); ++i) EXPECT_NEAR(fired[i] - fired[i - 1], 0.05, 0.011);
  // The last firing may precede the release by one interval and one frame, 0.05 + 0.01 s. The
  // upper bound also shows that the 20 frames after the release fired nothing.
  EXPECT_NEAR(fired.back() - t0, 0.7, 0.06);
  EXPECT_FALSE(button->isClick());
  // Turned off and on again, it still plays one sound per firing.
  go->SetActive(false);
  go->SetActive(true);
  // The two are the test's own lambda and one other listener. If activation added another each
  // time without removing the old one, the count would grow here.
  EXPECT_EQ(button->OnLongPrass.listenerCount(), 2);
}

TEST_F(UIKitGameTest, ShrinkingButtonScalesDownWhileHeldAndBack) {
  engine::GameObject* go = Node("Btn_Shrink", {200, 100});
  go->AddComponent<engine::ui::Image>();
  auto* button = go->AddComponent<MyButton>();
  button->AnimType = AnimType::缩小;
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  auto& ui = engine::ui::UISystem::Get();
  ui.Layout();
  const glm::vec2 centre = engine::ui::RectTransform::Of(*go).CanvasRect().rect.center();
  ui.HandleInput(engine::InputEvent::Down(centre));
  // These 15 frames are 0.15 s, enough for the scale to settle at 0.9 while the pointer stays
  // down.
  Frames(15);
  EXPECT_NEAR(go->transform().localScale().x, 0.9f, 1e-4);
  ui.HandleInput(engine::InputEvent::Up(centre));
  Frames(15);
  EXPECT_NEAR(go->transform().localScale().x, 1.0f, 1e-4);
  // The release lands on the same point as the press, so the shrunken button still counts it as
  // one click.
  EXPECT_EQ(clicks, 1);
}

TEST_F(UIKitGameTest, PageAnimationsRunWhileTheGameIsPaused) {
  engine::GameObject* content = Node("Trans_Content", {600, 400});
  engine::GameObject* maskGo = Node("Image_Mask", {1080, 1920});
  auto* mask = maskGo->AddComponent<engine::ui::Image>();
  // At scale 0 the scaled clock stands still, so an animation driven by it would stay at its first
  // value and the checks below would fail.
  engine::Time::SetTimeScale(0);
  Util::DoScaleWithMask(mask, content->transform(), 0.6f);
  // Checked before any frame runs: the start scale has to be set by the call itself, or the page
  // would show at full size for a frame.
  EXPECT_FLOAT_EQ(content->transform().localScale().x, 0.0f);
  Frames(12, 1.0 / 60);  // 0.2 s: overshooting towards 1.02
  EXPECT_GT(content->transform().localScale().x, 0.9f);
  Frames(30, 1.0 / 60);
  EXPECT_NEAR(content->transform().localScale().x, 1.0f, 1e-4);
  EXPECT_NEAR(mask->alpha(), 0.6f, 1e-4);

  bool done = false;
  Util::DoHideWithMask(mask, content->transform())->OnComplete([&] { done = true; });
  // 16 frames are about 0.27 s, by which time the fade has ended and its callback has run.
  Frames(16, 1.0 / 60);
  EXPECT_TRUE(done);
  EXPECT_NEAR(content->GetComponent<engine::ui::CanvasGroup>()->alpha(), 0.0f, 1e-4);
  EXPECT_NEAR(content->transform().localScale().x, 1.0f, 1e-4);  // fades, does not shrink
  EXPECT_NEAR(mask->alpha(), 0.0f, 1e-4);

  Util::DoMoveUp(content->transform());
  // -(400 + 1920) / 2 = -1160. The top edge of the 400 high content is then at -1160 + 200 = -960,
  // just at the lower edge of a centred screen 1920 high. The position must be set at once, before
  // the first frame.
  EXPECT_FLOAT_EQ(content->transform().localPosition().y, -(400.0f + 1920.0f) / 2);
  Frames(50, 1.0 / 60);
  EXPECT_NEAR(content->transform().localPosition().y, 0.0f, 1e-3);
  Util::DoMoveUpBack(content->transform());
  Frames(16, 1.0 / 60);
  EXPECT_NEAR(content->transform().localPosition().y, -(400.0f + 1920.0f) / 2, 1e-3);
  // The scale is set through a static call, so it is put back here. The checks above are all
  // EXPECT, which lets the test reach this line even when one of them fails.
  engine::Time::SetTimeScale(1);
}

TEST_F(UIKitGameTest, RewardIconsFlyToTheTargetPayOnceAndGoBackToThePool) {
  // The node's name is the link to the animation: it must equal the second argument of
  // DoRewardAnim below.
  engine::GameObject* target = Node("Btn_AddMoney", {100, 100}, {-400, 860});
  int paid = 0, refreshed = 0;
  auto handle = GameEntry::Event()->Register(EventID::RefreshDataUI, [&](int, const EventArgs&) { ++refreshed; });
  game().util().DoRewardAnim("TX_AddMoney", "Btn_AddMoney", [&] { ++paid; }, true, 8);
  PoolManager* pool = GameEntry::Pool();
  // All icons are still out, so none lies idle in the pool yet.
  EXPECT_EQ(pool->IdleCount("TX_AddMoney"), 0);
  // 150 frames are 2.5 s. Eight icons arrive within that time, yet the payment and the refresh
  // must each happen once, not once per icon.
  Frames(150, 1.0 / 60);  // 0.6 s out and 1 s in (plus the stagger)
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(refreshed, 1);
  Frames(120, 1.0 / 60);  // the bounce
  // All eight icons are back, and the later returns did not pay again.
  EXPECT_EQ(pool->IdleCount("TX_AddMoney"), 8);
  EXPECT_EQ(paid, 1);
  (void)target;
  // The listener holds references to locals of this test, so it must be gone before they are.
  GameEntry::Event()->UnRegister(handle);
}

TEST_F(UIKitGameTest, WithoutATargetTheRewardStillPaysOnce) {
  int paid = 0;
  // No node of this name is created, so the icons have nowhere to fly. The callback must still run
  // once and the three icons must still return to the pool.
  game().util().DoRewardAnim("TX_AddDiamond", "Btn_Nowhere", [&] { ++paid; }, false, 3);
  Frames(60, 1.0 / 60);
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(GameEntry::Pool()->IdleCount("TX_AddDiamond"), 3);
}

// Every sprite the tables name exists in its atlas.
TEST_F(UIKitGameTest, EverySpriteTheTablesNameExists) {
  AtlasManager* atlas = GameEntry::Atlas();
  ASSERT_EQ(atlas->AtlasDatas.size(), 3u);
  // Each row pairs one field of a table with the atlas its names are looked up in. A table with
  // two sprite fields takes two rows, as SweetBuilding does.
  const struct {
    const char* table;
    const char* field;
    AtlasType atlas;
  } uses[] = {
      {"SweetBuilding", "IconName", AtlasType::IconAtlas},     {"SweetBuilding", "PreviewPictureName", AtlasType::UIAtlas},
      {"SweetBuildingItem", "IconName", AtlasType::IconAtlas}, {"SweetStaff", "IconName", AtlasType::IconAtlas},
      {"ResearchSweet", "IconName", AtlasType::IconAtlas},     {"SweetResearchUI", "IconName", AtlasType::IconAtlas},
      {"DailyReward", "IconName", AtlasType::RewardAtlas},     {"OnlineReward", "IconName", AtlasType::RewardAtlas},
  };
  int checked = 0;
  for (const auto& use : uses) {
    auto text = engine::Resources::Get().ReadText(std::string("JsonData/") + use.table + ".json");
    ASSERT_TRUE(text) << use.table;
    std::vector<std::string> names;
    // A std::function, because the lambda calls itself. It goes down through objects and arrays,
    // so the field is found at whatever depth the table nests it.
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& j) {
      if (j.is_object()) {
        for (auto& [k, v] : j.items()) {
          // Empty names are left out: such a record names no sprite to look up.
          if (k == use.field && v.is_string() && !v.get<std::string>().empty()) names.push_back(v.get<std::string>());
          walk(v);
        }
      } else if (j.is_array()) {
        for (auto& v : j) walk(v);
      }
    };
    walk(nlohmann::json::parse(*text));
    // Without this check a renamed field would give an empty list, and the loop below would pass
    // without testing anything.
    EXPECT_FALSE(names.empty()) << use.table << "." << use.field;
    for (const auto& name : names) {
      EXPECT_NE(atlas->LoadSprite(use.atlas, name), nullptr) << use.table << "." << use.field << " " << name;
      ++checked;
    }
  }
  // These names are looked up directly, apart from the tables, and do not add to the count.
  for (const char* n : {"Img_cj_巧克力", "Img_cj_蛋糕", "Img_cj_冰淇淋", "Img_cj_可乐", "Img_yd_QiaoKeLi", "Img_yd_DanGao", "Img_yd_KeLe"})
    EXPECT_NE(atlas->LoadSprite(AtlasType::IconAtlas, n), nullptr) << n;
  EXPECT_GT(checked, 40);
  // A failed lookup writes an error, so a clean log backs up the pointer checks.
  EXPECT_EQ(logs.Errors(), 0);
}

TEST_F(UIKitGameTest, AMissingAtlasTypeIsLoggedInTheGamesWords) {
  AtlasManager* atlas = GameEntry::Atlas();
  // With the list emptied, a lookup in any atlas has to fail.
  atlas->AtlasDatas.clear();
  EXPECT_EQ(atlas->LoadSprite(AtlasType::IconAtlas, "Img_dj_单价"), nullptr);
  EXPECT_TRUE(logs.Has(engine::LogLevel::Error, "找不到图集:IconAtlas或者名为:Img_dj_单价的图片"));
}

TEST_F(UIKitGameTest, TheTipPopsInRisesAndFades) {
  TipsManager* tips = GameEntry::Tips();
  ASSERT_NE(tips, nullptr);
  // Before the first tip the object already exists and is hidden by its alpha alone.
  EXPECT_FLOAT_EQ(tips->group()->alpha(), 0.0f);
  tips->ShowTips("钱不够了");
  // The tip shows the localized form of its key, so the expectation goes through the same lookup
  // and holds in whichever language is set.
  EXPECT_EQ(tips->text()->text, GameEntry::Localization()->GetValue("钱不够了"));
  // After 0.5 s the pop-in is over and the fade has not begun.
  Frames(30, 1.0 / 60);
  EXPECT_NEAR(tips->transform().localScale().x, 1.0f, 1e-3);
  EXPECT_FLOAT_EQ(tips->group()->alpha(), 1.0f);
  // Now about 1.83 s in all, when the rise to 100 and the fade have both ended.
  Frames(80, 1.0 / 60);
  EXPECT_NEAR(tips->transform().localPosition().y, 100.0f, 1e-3);
  EXPECT_NEAR(tips->group()->alpha(), 0.0f, 1e-4);
}

TEST_F(UIKitGameTest, VolumeTogglesGoFromExactlyOneToZeroAndOtherwiseToOne) {
  AudioManager* audio = GameEntry::Audio();
  // The setter with an argument stores the value, the one without toggles it. Starting at 0.5
  // shows that a partial volume goes up to 1 and is not treated as on.
  for (auto [from, to] : {std::pair{0.5f, 1.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}}) {
    audio->SetBGMVolume(from);
    audio->SetBGMVolume();
    EXPECT_FLOAT_EQ(audio->BGMVolume(), to) << from;
    audio->SetSoundVolume(from);
    audio->SetSoundVolume();
    EXPECT_FLOAT_EQ(audio->SoundVolume(), to) << from;
  }
  // The last round leaves the sound volume at 1, so the clip is played with sound on.
  EXPECT_TRUE(audio->PlaySound("TX_Sn_showPop"));
}

}  // namespace
