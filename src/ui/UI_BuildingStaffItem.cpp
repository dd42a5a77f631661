/*
 * Draws one skill of a staff member: its description, its percentage now and at the next level,
 * and whether it is still locked. The skill kind and the unlock level come from the component's
 * JSON fields when it is created, and Init then combines them with the staff record passed in.
 * Nothing is refreshed by itself, so Init must run again after the staff level changes.
 */
#include "ui/UI_BuildingStaffItem.h"

#include <nlohmann/json.hpp>

#include "data/SweetStaffData.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/res/ComponentRegistry.h"
#include "engine/res/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PanelKit.h"
#include "ui/BuildingPageActions.h"

using namespace building_pages;

namespace {
// A missing table or an index outside it gives an empty string, so callers can pass a level
// without checking it first.
std::string Percent(const std::vector<int>* values, int index) {
  if (!values || index < 0 || index >= static_cast<int>(values->size())) return "";
  return std::to_string((*values)[static_cast<std::size_t>(index)]) + "%";
}
}  // namespace

void UI_BuildingStaffItem::Awake() {
  Component_Ex::Awake();
  BindChildren();
}

void UI_BuildingStaffItem::BindChildren() {
  // The staff tab starts hidden: the page fills its skills before their first Awake.
  if (bound_) return;
  bound_ = true;
  engine::GameObject& go = gameObject();
  Lock = engine::ui::FindDescendantAs<engine::GameObject>(go, "Lock");
  UnLock = engine::ui::FindDescendantAs<engine::GameObject>(go, "UnLock");
  Trans_NoMaxPrec = engine::ui::FindDescendantAs<engine::GameObject>(go, "Trans_NoMaxPrec");
  Text_MaxUpgradePrec = engine::ui::FindDescendantAs<engine::ui::Text>(go, "Text_MaxUpgradePrec");
  Image_SkillIcon = engine::ui::FindDescendantAs<engine::ui::Image>(go, "Image_SkillIcon");
  Text_SkillDes = engine::ui::FindDescendantAs<engine::ui::Text>(go, "Text_SkillDes");
  Text_CurUpgradePrec = engine::ui::FindDescendantAs<engine::ui::Text>(go, "Text_CurUpgradePrec");
  Text_NextUpgradePrec = engine::ui::FindDescendantAs<engine::ui::Text>(go, "Text_NextUpgradePrec");
  Text_UnLockLevel = engine::ui::FindDescendantAs<engine::ui::Text>(go, "Text_UnLockLevel");
  Upgrade_PS = engine::ui::FindDescendantAs<engine::ParticleSystem>(go, "Upgrade_PS");
}

// A null staff is stored, but the texts and the lock state stay as they were.
void UI_BuildingStaffItem::Init(SweetStaffData* staff) {
  BindChildren();
  staffData = staff;
  if (!staff) return;
  if (Text_SkillDes) Text_SkillDes->text = Text(EnumName(StaffSkillType));
  const int level = staff->Level();
  const std::vector<int>* values = staff->GetStaffSkill(StaffSkillType);
  const bool max = staff->IsMaxLevel();
  SetActive(Trans_NoMaxPrec, !max);
  SetActive(Text_MaxUpgradePrec ? &Text_MaxUpgradePrec->gameObject() : nullptr, max);
  // The staff level is used directly as a zero-based index. With values {5, 10, 15, 20} and level
  // 2 below the maximum, the texts read "15%" and "20%". At the maximum there is no next step to
  // show, so a single text takes over.
  if (max) {
    if (Text_MaxUpgradePrec) Text_MaxUpgradePrec->text = Percent(values, level);
  } else {
    if (Text_CurUpgradePrec) Text_CurUpgradePrec->text = Percent(values, level);
    if (Text_NextUpgradePrec) Text_NextUpgradePrec->text = Percent(values, level + 1);
  }
  // The skill opens at LockLevel itself: with LockLevel 3, level 2 is locked and level 3 is not.
  if (level < LockLevel) {
    if (Text_UnLockLevel) Text_UnLockLevel->text = "Tire " + std::to_string(LockLevel);
    SetActive(Lock, true);
    SetActive(UnLock, false);
  } else {
    SetActive(Lock, false);
    SetActive(UnLock, true);
    // Stopping first makes the effect start over if it is still running. It plays on each Init of
    // an unlocked skill, not just at the moment of unlocking.
    if (Upgrade_PS) {
      Upgrade_PS->Stop();
      Upgrade_PS->Play();
    }
  }
}

namespace {
engine::Component* MakeStaffItem(engine::GameObject& go, const nlohmann::json& f, engine::FieldContext& ctx) {
  auto* item = go.AddComponent<UI_BuildingStaffItem>();
  std::string skill;
  // An unknown skill name is reported through the context and leaves the component's default kind
  // in place; the item is still created.
  if (engine::ReadField(f, "StaffSkillType", skill, ctx)) {
    if (auto v = EnumParse<::StaffSkillType>(skill)) item->StaffSkillType = *v;
    else ctx.Error("field \"StaffSkillType\": no skill named \"" + skill + "\"");
  }
  engine::ReadField(f, "LockLevel", item->LockLevel, ctx);
  return item;
}
}  // namespace
SW_REGISTER_COMPONENT(UI_BuildingStaffItem, MakeStaffItem);
