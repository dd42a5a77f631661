#pragma once
// The main screen, open for the whole game after loading (below the top bar): the current
// task in a bubble (go, claim, and the step reward once every task of the step is claimed),
// the double-income boost, three advertisement offers that slide in from the left edge
// (cake visitor, helper, money airship), a hint bubble pointing at a world object, and the
// buttons that open the task, research, settings and daily reward pages.
//
// Offers appear only after the first task step, each when its advertisement is ready
// ("CompeletAdData" + the panel's name holds when it was last completed) and not while an
// upgrade or research page holds them back (HideUIMainAd).

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "core/GameDataManager.h"
#include "ui/UIBase.h"

class AircraftManager;
class MyButton;
namespace engine {
class GameObject;
class ParticleSystem;
class SkeletonAnimation;
namespace ui {
class AuthoredAnimation;
class Button;
class Image;
class RectTransform;
class Slider;
class Text;
}  // namespace ui
}  // namespace engine

class UIMainData : public engine::ui::PanelData {};

class UIMain : public UIBase {
 public:
  static constexpr const char* Name = "UIMain";
  static constexpr const char* kAdDataKey = "CompeletAdData";

  // Task bubble.
  engine::GameObject* Task = nullptr;
  engine::GameObject* TaskBubble = nullptr;
  engine::ui::Text* Text_TaskName = nullptr;
  engine::ui::Slider* Slider_TaskProgress = nullptr;
  engine::ui::Text* Text_TaskProgress = nullptr;
  MyButton* Btn_Go = nullptr;
  engine::ui::Button* Btn_Claim = nullptr;
  engine::ui::Image* Image_CompleteIcon = nullptr;
  engine::ParticleSystem* Particle_Star = nullptr;
  engine::ui::RectTransform* Tran_RewardBox = nullptr;
  engine::SkeletonAnimation* Spin_Reward = nullptr;
  // Hint bubble.
  engine::GameObject* TipsBubble = nullptr;
  engine::ui::Text* Text_Tips = nullptr;
  // Other buttons.
  engine::ui::Button* Btn_Task = nullptr;
  engine::ui::Button* Btn_DoubleReward = nullptr;
  engine::ui::Slider* Slider_DoubleReward = nullptr;
  engine::ui::Text* Text_DoubleMoneyRemainTime = nullptr;
  // The daily and online rewards, with a badge while one can be collected.
  engine::ui::Button* Btn_DailyReward = nullptr;
  engine::GameObject* Image_DailyBadge = nullptr;
  // Advertisement panels and the markers of their shown and hidden x.
  engine::ui::RectTransform* Trans_AdCake = nullptr;
  engine::ui::Button* Btn_AdCake = nullptr;
  engine::ui::RectTransform* Trans_AdHelp = nullptr;
  engine::ui::Button* Btn_AdHelp = nullptr;
  engine::ui::RectTransform* Trans_AdShip = nullptr;
  engine::ui::Button* Btn_AdShip = nullptr;
  engine::ui::RectTransform* Trans_End_Yoffest = nullptr;
  engine::ui::RectTransform* Trans_Start_Yoffest = nullptr;

  std::vector<engine::ui::RectTransform*> AdPlanelist;
  std::map<engine::ui::RectTransform*, bool> adPlanelStateDict;
  // When each panel's ad was last taken, as stored under its name: read again only when the
  // store changed (asked for every panel every 0.4 s).
  struct StoredAdDate {
    std::string panelName;
    std::string key;  // kAdDataKey + panelName
    GameDataManager::StoredDouble oaDate;
  };
  double AdDateOf(const engine::ui::RectTransform* panel, const GameDataManager& store, double fallback) const;
  mutable std::vector<StoredAdDate> adDates_;
  float EndAdXoffest = 0;
  float StartAdXoffest = 0;
  float sliderAD_duration = 0.8f;
  bool isOpenUpgradeAndStaffUI = false;
  AircraftManager* aircraftManager = nullptr;
  glm::vec2 originalV2{0.0f};
  bool isPlayTaskTickAni = false;
  std::map<int, bool> TipsBubbleDic;
  std::map<int, glm::vec3> tempTipObjV3;
  bool isfisrt = true;
  float timer = 1;

  void OnInit(engine::ui::PanelDataPtr uiData) override;
  void OnOpen(engine::ui::PanelDataPtr uiData) override;
  void DoEvent(EventID eventID, const EventArgs& param) override;
  void ClearUIComponents() override;
  void FixedUpdate() override;

  void InitInfo();
  void UpdateTaskBubbleInfo();
  void PlayCompleteTaskAni();
  void UpdateDoubleMoney();

  // Advertisement panels.
  bool IsShowAdPanel(engine::ui::RectTransform* panel) const;
  void RefreshAdPanel();
  void ShowAdPanel(engine::ui::RectTransform* panel);
  void HideAdPanel(engine::ui::RectTransform* panel, bool completed);
  bool IsAdPanelShown(engine::ui::RectTransform* panel) const;

  // Hint bubble.
  void PopTipsBubble(int id, const std::string& text, std::function<void()> callback = nullptr);
  void HideTipsBubble(int id);

  // Buttons.
  void BtnTaskGoClick();
  void BtnTaskClaim();
  void BtnDoubleMoney();
  void BtnAdCakeEvent();
  void BtnAdHelpEvent();
  void BtnAdShipEvent();
  void BtnTaskOnClick();
  void BtnResearchOnClick();
  void SettingBtnOnClick();
  void BtnDailyRewardOnClick();
  void BtnCompleteTask();
  void BtnMoveToTipsObj();

 private:
  // The listener this page put on a button, so that binding again replaces it and leaves the
  // button's own (its click sound) alone.
  void BindButton(engine::ui::Button* button, std::function<void()> action);
  void UnbindButton(engine::ui::Button* button);
  engine::ui::Button* ButtonOf(engine::ui::RectTransform* panel) const;
  void SlideIn(engine::ui::RectTransform* panel);
  void MarkShownAndSlideIn(engine::ui::RectTransform* panel);
  engine::ui::AuthoredAnimation* TipsAnimation() const;

  std::map<engine::ui::Button*, int> listeners_;
};
