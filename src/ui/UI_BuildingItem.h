#pragma once
// One row of the upgrade page's item list: a machine or fitting of the building, bought
// level by level with money. The buy part is bound while the row is active.

#include <string>

#include "core/Component_Ex.h"
#include "ui/BuildingPageActions.h"

struct SweetBuildingItemData;
namespace engine {
class SkeletonAnimation;
namespace ui {
class Button;
class Image;
class Slider;
class Text;
}  // namespace ui
}  // namespace engine

class UI_BuildingItem : public Component_Ex {
 public:
  SweetBuildingItemData* itemData = nullptr;
  engine::ui::Text* Text_ItemName = nullptr;
  engine::ui::Text* Text_ItemDes = nullptr;
  engine::ui::Text* Text_ItemLevel = nullptr;
  engine::ui::Text* Text_ItemPrice = nullptr;
  engine::ui::Text* Text_ItemProgress = nullptr;
  engine::ui::Image* Image_ItemIcon = nullptr;
  engine::ui::Slider* Slider_ItemProgress = nullptr;
  engine::ui::Button* Btn_Upgrade = nullptr;
  engine::GameObject* Transform_Upgrade = nullptr;
  engine::GameObject* Transform_CompeletUpgrade = nullptr;
  engine::SkeletonAnimation* Spin_DianJi = nullptr;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void Init(SweetBuildingItemData* record);
  void UpdateInfo();
  void BtnUpgradeOnClick();
  void ShowDianJiSpineAni();

  // "**" in the description replaced by the building's buff of that kind, as a plain number.
  static std::string BuffText(float buff);

 private:
  void BindChildren();
  building_pages::ClickBinding buy_;
  int hintLoops_ = 0;
  bool bound_ = false;
};
