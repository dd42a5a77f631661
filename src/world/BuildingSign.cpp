/*
 * Keeps a text board over a building in step with its level and the current language. LateUpdate
 * waits until the building has its record, makes sure a renderer exists and then puts its own hook
 * to sleep. Draw, reached through the DrawnLooks registration made on enabling, rewrites the label
 * only when something shown has changed.
 */
#include "world/BuildingSign.h"

#include <nlohmann/json.hpp>

#include "core/GameEntry.h"
#include "core/LocalizationManager.h"
#include "data/SweetBuildingData.h"
#include "engine/render/SceneShapes.h"
#include "engine/res/Fields.h"
#include "engine/scene/GameObject.h"
#include "world/BuildingBase.h"
#include "world/DrawnLooks.h"

namespace {

// Sign units of a text at font size 44: wide (CJK) characters are square, the rest about half.
float TextWidth(const std::string& text) {
  float w = 0;
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // The lead byte gives the UTF-8 length, so the loop steps by character. A three-byte character
    // adds 44, while "Lv.2" adds 4 * 24 = 96.
    const int len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    w += len >= 3 ? 44.0f : 24.0f;
    i += static_cast<std::size_t>(len);
  }
  return w;
}

}  // namespace

std::string BuildingSign::Text(const std::string& name, int level) {
  return level > 0 ? name + "  Lv." + std::to_string(level) : name;
}

void BuildingSign::OnEnable() { DrawnLooks<BuildingSign>::Get().Add(this); }
void BuildingSign::OnDisable() { DrawnLooks<BuildingSign>::Get().Remove(this); }

void BuildingSign::LateUpdate() {
  // The board is made here, in the frame's order; its label is written only when a frame is drawn.
  // Once it is made the hook has nothing left to do, ever.
  if (!boardMade_) {
    BuildingBase* building = Building();
    // Returns without sleeping, so the next frame tries again.
    if (!building || !building->Data) return;
    if (!GetComponent<engine::BillboardRenderer>()) gameObject().AddComponent<engine::BillboardRenderer>();
    boardMade_ = true;
  }
  SleepHook(engine::FrameHookId::LateUpdate);
}

BuildingBase* BuildingSign::Building() {
  BuildingBase* building = building_.Get();
  // A failed search is not remembered; the next call repeats it.
  if (!building) building_ = building = gameObject().GetComponentInParent<BuildingBase>();
  return building;
}

void BuildingSign::Draw() {
  auto* board = GetComponent<engine::BillboardRenderer>();
  BuildingBase* building = Building();
  if (!board || !building || !building->Data) return;
  LocalizationManager* texts = GameEntry::Localization();
  const int level = building->Data->Level();
  const SystemLanguage language = texts ? texts->CurLanguage() : SystemLanguage::Unknown;
  // The level shown starts at -1, so a building at level 0 still gets its first label.
  if (level == shownLevel_ && language == shownLanguage_ && board->scale == scale) return;
  shownLevel_ = level;
  shownLanguage_ = language;
  board->scale = scale;
  const std::string name = texts ? texts->GetValue(building->Data->Name) : building->Data->Name;
  // An empty translation falls back to the record's raw name.
  const std::string text = Text(name.empty() ? building->Data->Name : name, level);
  const engine::Color background =
      level > 0 ? engine::Color::RGBA8(0x5a, 0x34, 0x1e, 220) : engine::Color::RGBA8(0x55, 0x55, 0x55, 200);
  // The board grows with its text: two Latin letters make it 48 + 48 = 96 wide.
  board->SetLabel(text, {TextWidth(text) + 48, 68}, engine::Color::White(), background, 44);
}

namespace {
engine::Component* MakeBuildingSign(engine::GameObject& go, const nlohmann::json& f, engine::FieldContext& ctx) {
  auto* s = go.AddComponent<BuildingSign>();
  engine::ReadField(f, "scale", s->scale, ctx);
  return s;
}
}  // namespace
SW_REGISTER_COMPONENT(BuildingSign, MakeBuildingSign);
