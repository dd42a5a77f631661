/*
 * Fills and searches a process-wide table that leads from a class name and an operation name to a
 * call on a component. The entries are added during static initialisation; a tutorial task later
 * looks up the class, the operation and the component in turn. Each call casts the component to
 * the type given at registration, so a class and its operations must be registered with the same
 * type.
 */
#include "progression/GuideOperations.h"

#include "core/GameEntry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Selectable.h"
#include "world/Aircraft.h"
#include "world/BuildingBase.h"
#include "world/MapManager.h"

namespace {

// A building site or building: what a tap on it does (the camera flies there, its page opens).
void ClickBuilding(BuildingBase& building) {
  if (MapManager* map = GameEntry::Map()) map->ActOnBuilding(&building);
}

// A button of a page (a MyButton too): what a tap on it does.
void ClickButton(engine::ui::Button& button) { button.onClick.Invoke(); }

void CollectMoneyBox(AircraftMoneyBox& box) { box.GetMoneyBox(); }

bool RegisterTutorialOperations() {
  GuideOperations& ops = GuideOperations::Global();
  ops.AddClass<BuildingBase>("BuildingBase");
  ops.AddOperation<BuildingBase>("BuildingBase", "OnClickBuilding", &ClickBuilding);
  ops.AddClass<engine::ui::Button>("Button");
  ops.AddOperation<engine::ui::Button>("Button", "OnClick", &ClickButton);
  ops.AddClass<AircraftMoneyBox>("AircraftMoneyBox");
  ops.AddOperation<AircraftMoneyBox>("AircraftMoneyBox", "GetMoneyBox", &CollectMoneyBox);
  return true;
}

// Global builds the table on first use, so this initialiser works in whatever order the static
// objects of different source files are set up.
[[maybe_unused]] const bool registered = RegisterTutorialOperations();

}  // namespace

GuideOperations& GuideOperations::Global() {
  static GuideOperations ops;
  return ops;
}

bool GuideOperations::HasClass(std::string_view className) const { return classes_.find(className) != classes_.end(); }

// The pointer refers to the entry inside the map; it stays valid when others are added, as
// std::map does not move its elements.
const GuideOperations::Operation* GuideOperations::FindOperation(std::string_view className,
                                                                 std::string_view apiName) const {
  auto c = classes_.find(className);
  if (c == classes_.end()) return nullptr;
  auto op = c->second.operations.find(apiName);
  return op == c->second.operations.end() ? nullptr : &op->second;
}

// A class entry made by AddOperation alone has an empty finder, and calling an empty std::function
// would throw.
engine::Component* GuideOperations::FindComponent(std::string_view className, engine::GameObject& go) const {
  auto c = classes_.find(className);
  return c == classes_.end() || !c->second.find ? nullptr : c->second.find(go);
}
