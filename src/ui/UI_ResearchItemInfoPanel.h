#pragma once
// The research page's panel for the selected research: name, description, time and, by
// state, the button that starts it, finishes it for diamonds, tops up the money it lacks, or
// goes to the prerequisite it waits for.

#include "engine/scene/Component.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Image;
class Slider;
class Text;
}  // namespace engine::ui
struct ResearchSweetData;

class UI_ResearchItemInfoPanel : public engine::Component {
 public:
  ResearchSweetData* researchSweetData = nullptr;
  engine::ui::Text* Text_ResearchItemName = nullptr;
  engine::ui::Text* Text_ReserachDes = nullptr;
  engine::ui::Image* Image_ReserachItemIcon = nullptr;
  engine::ui::Slider* Slider_ResearchingTime = nullptr;
  engine::ui::Text* Text_ResearchingTime = nullptr;
  engine::ui::Text* Text_ConstDiamondNum = nullptr;
  engine::ui::Text* Text_UpgradeCostMoneyNum = nullptr;
  engine::ui::Text* Text_DependyTips = nullptr;  // the prerequisite warning
  engine::ui::Text* Text_NoEnoughMoneyNumbers = nullptr;
  engine::GameObject* Trans_Reseraching = nullptr;
  engine::GameObject* Trans_Reserached = nullptr;
  engine::GameObject* Trans_CanReserach = nullptr;
  engine::GameObject* Trans_CantReserach = nullptr;
  engine::GameObject* Trans_NoEnoughMoney = nullptr;
  engine::ui::Button* Btn_UpgradeResearchItem = nullptr;
  engine::ui::Button* Btn_FinishResearchingItem = nullptr;
  engine::ui::Button* Btn_CantReserach = nullptr;
  engine::ui::Button* Btn_NoEnoughMoney = nullptr;
  bool isResearching = false;
  float timer = 1;

  void Init(ResearchSweetData* research);
  void UpdateResearchPanelUI();

  void BtnResearchitemOnClick();
  void BtnNoEnoughMoneyOnClick();
  void BtnFinishResearchingOnClick();
  void BtnCantResearch();

  void OnDisable() override;
  void FixedUpdate() override;

 private:
  void BindChildren();
  void RemoveListeners();
  // Closes the pop-ups, flies to the vault and opens its page there.
  void GoToVault();
  void ShowCountdown(int remaining);
  bool bound_ = false;
};
