// What a HeadTips shows on the map without UI widgets: the bar grows with the machine's
// progress and goes when it completes; "+money" rises and fades over a second, on unscaled time.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "../support/CanvasItems.h"
#include "../support/GameFixture.h"
#include "engine/render/SceneShapes.h"
#include "engine/render/View.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "world/HeadTips.h"
#include "world/HeadTipsDrawing.h"

namespace {

class HeadTipsDrawingTest : public GameFixture {
 protected:
  void SetUp() override {
    test.UseSourceAssets();
    StartGame();
    engine::GameObject* go = engine::GameObject::Create("HeadTips");
    tips = go->AddComponent<HeadTips>();
  }
  // The billboard's items in a drawn frame (a headless frame builds none).
  const std::vector<engine::CanvasItem>* Items() {
    engine::DrawList list;
    engine::View::Get().Build(list);
    auto* board = tips->GetComponent<engine::BillboardRenderer>();
    return board ? &board->items : nullptr;
  }
  HeadTips* tips = nullptr;
};

TEST_F(HeadTipsDrawingTest, TheBarFillsWithTheProgressAndGoesWhenItCompletes) {
  bool done = false;
  tips->ShowProgress(2.0f, [&] { done = true; });
  test.Run(1.0, 0.05);
  ASSERT_TRUE(Items());
  auto bars = ItemsOf<engine::RoundedRect>(*Items());
  ASSERT_EQ(bars.size(), 2u) << "a frame and its fill";
  const float half = bars[1]->rect.w / (bars[0]->rect.w - 10);
  EXPECT_NEAR(half, 0.5f, 0.06f);
  test.Run(1.2, 0.05);
  EXPECT_TRUE(done);
  EXPECT_TRUE(Items()->empty());
}

TEST_F(HeadTipsDrawingTest, APaymentRisesAndFadesOverASecondEvenWhenTheGameIsPaused) {
  game().runtime().time().timeScale = 0;  // the money popups run on unscaled time
  tips->ShowPay(1500);
  test.Run(0.1, 0.05);
  auto early = ItemsOf<engine::TextRun>(*Items());
  ASSERT_FALSE(early.empty());
  EXPECT_EQ(early.back()->text, "+1.5K");
  const float startY = early.back()->rect.y;
  const float startAlpha = early.back()->color.a;
  test.Run(0.5, 0.05);
  auto later = ItemsOf<engine::TextRun>(*Items());
  ASSERT_FALSE(later.empty());
  EXPECT_LT(later.back()->rect.y, startY - 20) << "it rises";
  EXPECT_LT(later.back()->color.a, startAlpha - 0.3f) << "it fades";
  test.Run(0.6, 0.05);
  EXPECT_TRUE(Items()->empty()) << "gone after its second";
}

TEST_F(HeadTipsDrawingTest, ATipShowsBesideThePaymentOnlyWhenItIsPaid) {
  tips->ShowTipMoney(20, 0.0f);  // never below a uniform draw
  test.Run(0.1, 0.05);
  EXPECT_FALSE(Items() && !Items()->empty());
  tips->ShowPay(100);
  tips->ShowTipMoney(20, 2.0f);  // always
  test.Run(0.1, 0.05);
  std::vector<std::string> texts;
  for (const auto* t : ItemsOf<engine::TextRun>(*Items())) texts.push_back(t->text);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "+100"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "+20"), texts.end());
}

// A showing tip is turned again only when what its turn came from changed: it must still face
// the camera after its parent turned or something turned the tip itself (not after a mere move).
TEST_F(HeadTipsDrawingTest, AShowingTipFacesTheCameraAgainWhateverTurnedIt) {
  engine::GameObject* holder = engine::GameObject::Create("Worker");
  tips->transform().SetParent(&holder->transform(), false);
  tips->ShowProgress(100.0f, {});
  const std::vector<std::pair<const char*, std::function<void()>>> turns = {
      {"the parent moved", [&] { holder->transform().SetPosition({3, 0, 4}); }},
      {"the parent turned", [&] { holder->transform().SetLocalEulerAngles({0, 75, 0}); }},
      {"the parent turned again", [&] { holder->transform().SetLocalEulerAngles({10, -30, 5}); }},
      {"the tip was turned", [&] { tips->transform().SetLocalEulerAngles({0, 0, 90}); }},
  };
  for (const auto& [what, turn] : turns) {
    test.Run(0.05, 0.05);
    turn();
    test.Run(0.05, 0.05);
    const glm::quat camera = engine::View::Get().camera.rotation;
    const glm::quat facing = tips->transform().rotation();
    EXPECT_NEAR(std::abs(glm::dot(camera, facing)), 1.0f, 1e-5f) << what;
  }
}

}  // namespace
