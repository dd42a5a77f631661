#pragma once
// The world's calls into the workers' classes (worker managers, workers, visitors), in one
// place, so that the world builds on its own while those classes are being written.

#include <vector>

#include "data/DataEnums.h"

struct SweetBuildingData;
class EmployeeManager;
namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace workers_bridge {

std::vector<EmployeeManager*> FindEmployeeManagers(engine::GameObject& root);
void Init(EmployeeManager* manager, SweetBuildingData* data);
EmployeeType StaffType(EmployeeManager* manager);
void UpdateEmployeeNumbers(EmployeeManager* manager, int count);
void StartEmployeeWork(EmployeeManager* manager);
// Workers switched on and workers with a task.
void Counts(EmployeeManager* manager, int& hired, int& busy);

enum class TouchKind { None, YunDaoStaff, DanGaoStaff, Employee };
// What a tapped collider's object carries among the visitors and workers.
TouchKind TouchTarget(engine::GameObject& hit, engine::Component** component);
void TouchEmployee(engine::Component* employee);

}  // namespace workers_bridge
