#pragma once
// One skill of a building's staff member on the staff tab: its current and next percentage
// (or its maximum), locked below the staff level LockLevel. Kind and lock level come from
// the page template: { "type": "UI_BuildingStaffItem", "StaffSkillType": "收费增加", "LockLevel": 0 }

#include "core/Component_Ex.h"
#include "data/DataEnums.h"

struct SweetStaffData;
namespace engine {
class ParticleSystem;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class UI_BuildingStaffItem : public Component_Ex {
 public:
  ::StaffSkillType StaffSkillType = ::StaffSkillType::收费增加;
  int LockLevel = 0;
  SweetStaffData* staffData = nullptr;
  engine::GameObject* Lock = nullptr;
  engine::GameObject* UnLock = nullptr;
  engine::GameObject* Trans_NoMaxPrec = nullptr;
  engine::ui::Text* Text_MaxUpgradePrec = nullptr;
  engine::ui::Image* Image_SkillIcon = nullptr;
  engine::ui::Text* Text_SkillDes = nullptr;
  engine::ui::Text* Text_CurUpgradePrec = nullptr;
  engine::ui::Text* Text_NextUpgradePrec = nullptr;
  engine::ui::Text* Text_UnLockLevel = nullptr;
  engine::ParticleSystem* Upgrade_PS = nullptr;

  void Awake() override;
  void Init(SweetStaffData* staff);

 private:
  void BindChildren();
  bool bound_ = false;
};
