#pragma once
// The top resource bar, open for the whole game after loading: money (with the share of the
// vault's capacity as a bar), diamonds, income per minute, and the builder and researcher
// counters. Rewards arrive with a rising "+N" (the authored animations "AddMoneyAni" and
// "AddDiamondAni" on the two "+N" texts); the two add buttons open the advertisement reward
// page unless one is open already.

#include <cstdint>
#include <string>

#include "data/DataEnums.h"
#include "ui/UIBase.h"

namespace engine::ui {
class AuthoredAnimation;
class Button;
class Image;
class Text;
}  // namespace engine::ui

class UIMian_TopResourcesData : public engine::ui::PanelData {};

class UIMian_TopResources : public UIBase {
 public:
  static constexpr const char* Name = "UIMian_TopResources";

  engine::ui::Image* Image_MoneyProgress = nullptr;
  engine::ui::Button* Btn_AddMoney = nullptr;
  engine::ui::Text* Text_MoneyNumbers = nullptr;
  engine::ui::Text* Text_AddMoneyNum = nullptr;
  engine::ui::Text* Text_IncomeForMin = nullptr;
  engine::ui::Text* Text_RemainBuildNumbers = nullptr;
  engine::ui::Text* Text_RsearchNumbers = nullptr;
  engine::ui::Text* Text_DiamondNumbers = nullptr;
  engine::ui::Text* Text_AddDiamondNum = nullptr;
  engine::ui::Button* Btn_AddDiamond = nullptr;
  engine::ui::AuthoredAnimation* DG_AddMoneyAni = nullptr;
  engine::ui::AuthoredAnimation* DG_AddDiamondAni = nullptr;

  void OnInit(engine::ui::PanelDataPtr uiData) override;
  void OnOpen(engine::ui::PanelDataPtr uiData) override;
  void DoEvent(EventID eventID, const EventArgs& param) override;
  void ClearUIComponents() override;

  void InitInfo();
  // kind 1: money, 2: diamonds.
  void PlayAddMoneyAni(int kind, double amount);
  void CompleteAddMoneyAni();
  void CompleteAddDiamondAni();
  void AddMoneyOnClick();
  void AddDiamondOnClick();

 private:
  // A figure in the short number format, formatted again only when it changed: the bar is
  // refreshed several times a second and the figures mostly stand still.
  struct ShownNumber {
    std::uint64_t bits = 0;
    bool set = false;
    std::string text;
    const std::string& Of(double value);
  };
  ShownNumber shownDiamond_, shownMoney_, shownIncome_;

  void OpenAdReward(AdRewardType type);
  void FadeOutAndReset(engine::ui::Text* text, float seconds);
  int addMoneyListener_ = 0;
  int addDiamondListener_ = 0;
};
