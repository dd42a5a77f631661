#pragma once
// The visiting helper asks for food: help (choose one of three foods) or decline; then take
// one minute of income (held to the vault's capacity) or watch an advertisement for
// OnceAdGetMoney. The helper leaves the world when the page closes itself.

#include <memory>
#include <vector>

#include "ui/ButtonBinding.h"
#include "ui/RewardPayout.h"
#include "ui/UIBase.h"
#include "world/WorldIDs.h"

namespace engine::ui {
class Image;
class Text;
class ToggleGroup;
}  // namespace engine::ui
class UI_HelpItem;

class UIPage_HelpData : public engine::ui::PanelData {};

class UIPage_Help : public UIBase {
 public:
  static constexpr const char* Name = "UIPage_Help";
  static constexpr int kOffer = 3;

  engine::ui::Image* Image_Mask = nullptr;
  engine::Transform* Trans_Content = nullptr;
  engine::Transform* Trans_GiveFood = nullptr;
  engine::GameObject* Spin_YunDao = nullptr;  // the helper's animated figure
  engine::Transform* Trans_HelpAndGiveUp = nullptr;
  engine::ui::Button* Btn_Help = nullptr;
  engine::ui::Button* Btn_GiveUp_One = nullptr;
  engine::Transform* Trans_ChooseFood = nullptr;
  engine::ui::ToggleGroup* ToggleGroup_FoodItems = nullptr;
  engine::ui::Button* Btn_Choose = nullptr;
  engine::Transform* Trans_GiveMoreFood = nullptr;
  engine::Transform* Trans_GiveOrGiveUp = nullptr;
  engine::ui::Button* Btn_AdGive = nullptr;
  engine::ui::Button* Btn_GiveUp_Two = nullptr;
  engine::ui::Text* Text_RewardNum = nullptr;
  engine::Transform* Trans_OK = nullptr;
  engine::ui::Button* Btn_OK = nullptr;
  engine::ui::Button* Btn_Close = nullptr;  // the style's close button: declines like Btn_GiveUp_One

  std::vector<UI_HelpItem*> HelpItems;
  const std::vector<ProductID> FoodItemsId{ProductID::QiaoKeLi, ProductID::DanGao, ProductID::KeLe, ProductID::QiaoKeLi};
  ProductID curChooseFood = ProductID::Null;
  std::shared_ptr<UIPage_HelpData> mPrivateData;

  void OnInit(engine::ui::PanelDataPtr uiData) override;
  void OnOpen(engine::ui::PanelDataPtr uiData) override;
  void OnClose() override;
  void ClearUIComponents() override;

  void ChooseFood(ProductID id);
  void BtnHelpOnClick();
  void BtnChooseOnClick();
  void GiveUpTwoOnClick();
  void BtnAdGive();
  void BtnOK();
  void CloseUI();
  // The three foods in a fresh random order: chocolate, cake and cola.
  std::vector<ProductID> ShuffledFoods() const;

 private:
  void ShowOK(double amount);

  ButtonBinding help_, giveUpOne_, choose_, adGive_, giveUpTwo_, ok_, close_;
  std::shared_ptr<RewardClaim> reward_;
};
