/*
 * Forwards calls to the worker classes, or does nothing when their headers are absent. Each header
 * found at compile time defines a macro, and the function bodies are switched by these macros.
 * Callers therefore need no conditions of their own: without the classes they get empty lists,
 * zero counts, a default type or TouchKind::None. A null manager is accepted throughout.
 */
#include "world/WorkersBridge.h"

#include "engine/scene/GameObject.h"

#if __has_include("workers/EmployeeManager.h")
#include "workers/EmployeeManager.h"
#define SW_HAVE_EMPLOYEE_MANAGER 1
#endif
#if __has_include("workers/EmployeeContorl.h")
#include "workers/EmployeeContorl.h"
#define SW_HAVE_EMPLOYEE_CONTORL 1
#endif
#if __has_include("workers/HelpYunDaoStaff.h")
#include "workers/HelpYunDaoStaff.h"
#define SW_HAVE_HELP_STAFF 1
#endif

namespace workers_bridge {

std::vector<EmployeeManager*> FindEmployeeManagers([[maybe_unused]] engine::GameObject& root) {
#ifdef SW_HAVE_EMPLOYEE_MANAGER
  return root.GetComponentsInChildren<EmployeeManager>(true);
#else
  return {};
#endif
}

void Init([[maybe_unused]] EmployeeManager* manager, [[maybe_unused]] SweetBuildingData* data) {
#ifdef SW_HAVE_EMPLOYEE_MANAGER
  if (manager) manager->Init(data);
#endif
}

EmployeeType StaffType([[maybe_unused]] EmployeeManager* manager) {
#ifdef SW_HAVE_EMPLOYEE_MANAGER
  if (manager) return manager->staffType;
#endif
  // Reached for a null manager as well as in a build without the manager class.
  return EmployeeType::搬运员工;
}

void UpdateEmployeeNumbers([[maybe_unused]] EmployeeManager* manager, [[maybe_unused]] int count) {
#ifdef SW_HAVE_EMPLOYEE_MANAGER
  if (manager) manager->UpdateEmployeeNumbers(count);
#endif
}

void StartEmployeeWork([[maybe_unused]] EmployeeManager* manager) {
#ifdef SW_HAVE_EMPLOYEE_MANAGER
  if (manager) manager->StartEmployeeWork();
#endif
}

void Counts([[maybe_unused]] EmployeeManager* manager, int& hired, int& busy) {
  // Zeroed first, so that every early way out leaves valid counts.
  hired = busy = 0;
#if defined(SW_HAVE_EMPLOYEE_MANAGER) && defined(SW_HAVE_EMPLOYEE_CONTORL)
  if (!manager) return;
  for (const auto& w : manager->EmployeeAI) {
    EmployeeContorl* e = w.Get();
    // Dead references and workers not running are skipped, so busy never exceeds hired.
    if (!e || !e->IsRun) continue;
    ++hired;
    if (e->npcState == EmployeeState::Work) ++busy;
  }
#endif
}

// Visitors are looked for on the hit object itself, workers also on its parents. The first match
// wins, and component stays null when there is none.
TouchKind TouchTarget([[maybe_unused]] engine::GameObject& hit, engine::Component** component) {
  *component = nullptr;
#ifdef SW_HAVE_HELP_STAFF
  if (auto* c = hit.GetComponent<YunDaoStaff>()) {
    *component = c;
    return TouchKind::YunDaoStaff;
  }
  if (auto* c = hit.GetComponent<DanGaoStaff>()) {
    *component = c;
    return TouchKind::DanGaoStaff;
  }
#endif
#ifdef SW_HAVE_EMPLOYEE_CONTORL
  if (auto* c = hit.GetComponentInParent<EmployeeContorl>()) {
    *component = c;
    return TouchKind::Employee;
  }
#endif
  return TouchKind::None;
}

void TouchEmployee([[maybe_unused]] engine::Component* employee) {
#ifdef SW_HAVE_EMPLOYEE_CONTORL
  // The cast turns null and components of other kinds into no action.
  if (auto* e = dynamic_cast<EmployeeContorl*>(employee)) e->TouchEmployeeOnTrigger();
#endif
}

}  // namespace workers_bridge
