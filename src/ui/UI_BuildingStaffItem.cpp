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
template <typename T>
T* Child(engine::GameObject& root, std::string_view name) {
  engine::GameObject* go = engine::ui::FindDescendant(root, name);
  if (!go) return nullptr;
  if constexpr (std::is_same_v<T, engine::GameObject>) return go;
  else return go->GetComponent<T>();
}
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
  Lock = Child<engine::GameObject>(go, "Lock");
  UnLock = Child<engine::GameObject>(go, "UnLock");
  Trans_NoMaxPrec = Child<engine::GameObject>(go, "Trans_NoMaxPrec");
  Text_MaxUpgradePrec = Child<engine::ui::Text>(go, "Text_MaxUpgradePrec");
  Image_SkillIcon = Child<engine::ui::Image>(go, "Image_SkillIcon");
  Text_SkillDes = Child<engine::ui::Text>(go, "Text_SkillDes");
  Text_CurUpgradePrec = Child<engine::ui::Text>(go, "Text_CurUpgradePrec");
  Text_NextUpgradePrec = Child<engine::ui::Text>(go, "Text_NextUpgradePrec");
  Text_UnLockLevel = Child<engine::ui::Text>(go, "Text_UnLockLevel");
  Upgrade_PS = Child<engine::ParticleSystem>(go, "Upgrade_PS");
}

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
  if (max) {
    if (Text_MaxUpgradePrec) Text_MaxUpgradePrec->text = Percent(values, level);
  } else {
    if (Text_CurUpgradePrec) Text_CurUpgradePrec->text = Percent(values, level);
    if (Text_NextUpgradePrec) Text_NextUpgradePrec->text = Percent(values, level + 1);
  }
  if (level < LockLevel) {
    if (Text_UnLockLevel) Text_UnLockLevel->text = "Tire " + std::to_string(LockLevel);
    SetActive(Lock, true);
    SetActive(UnLock, false);
  } else {
    SetActive(Lock, false);
    SetActive(UnLock, true);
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
  if (engine::ReadField(f, "StaffSkillType", skill, ctx)) {
    if (auto v = EnumParse<::StaffSkillType>(skill)) item->StaffSkillType = *v;
    else ctx.Error("field \"StaffSkillType\": no skill named \"" + skill + "\"");
  }
  engine::ReadField(f, "LockLevel", item->LockLevel, ctx);
  return item;
}
}  // namespace
SW_REGISTER_COMPONENT(UI_BuildingStaffItem, MakeStaffItem);
