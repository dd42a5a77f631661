#pragma once
// The worker proper: hire state, busy/idle state, carried goods, the pick-up and put-down
// actions with their progress bars and payouts, standby point and facing, reaction to a
// tap. Route-mode workers (GridGraph) walk their manager's waypoint lists; tree-mode workers
// (PointGraph) run the behaviour tree below them, whose tasks call CarryAction/PutAction.
//
// On a route [p0, p1, ..., pn] the worker walks to p0, picks up at p1, puts down at p(n-1)
// and walks home from pn (the pick-up wins when 1 = n-1). IsActionCompelet is cleared when a
// pick-up or put-down leg is issued, so the walk resumes only after that action.
//
// Scene fields (type "EmployeeContorl"), besides those of AIComponent:
//   aiPathType ("GridGraph" | "PointGraph"), workMove, action1Name, action2Name,
//   action1_WaitTime, action2_WaitTime (seconds, default 1), VisibleModel (path to the
//   carried box), IdleFaceDir (RotateDir name, default "Up").
// Needs below it: NavAgent + Seeker, an Animator, a HeadTips (added when missing), the
// ProductControl box models of tree mode, and optionally an AudioSource (footsteps). Its
// standby point is the PointNode named <node name> + "待机点".

#include <functional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/routine/Routine.h"
#include "workers/AIComponent.h"
#include "world/WorldIDs.h"

class ContainerBox;
class IContainer;
class ProductControl;
struct SweetBuildingData;
namespace engine {
class AudioSource;
class BehaviorTree;
class GameObject;
class ParticleSystem;
}  // namespace engine

class EmployeeContorl : public AIComponent {
 public:
  using Action = std::function<void()>;

  AIPathType aiPathType = AIPathType::GridGraph;
  bool IsRun = false;
  std::string workMove;
  std::string action1Name;
  std::string action2Name;
  float action1_WaitTime = 1;
  float action2_WaitTime = 1;
  engine::WeakRef<engine::GameObject> VisibleModel;
  std::vector<ProductControl*> ProductBoxModellist;
  std::string IdlePointName;
  EmployeeState npcState = EmployeeState::Idle;
  engine::WeakRef<ContainerBox> DeliverObj;
  engine::WeakRef<ContainerBox> TargetObj;
  std::vector<glm::vec3> PathV3;
  engine::RoutineHandle moveCoroutine;
  engine::BehaviorTree* BehaviorTree = nullptr;
  bool IsActionCompelet = true;
  RotateDir IdleFaceDir = RotateDir::Up;
  ::EmployeeType employeeType = ::EmployeeType::搬运员工;
  engine::ParticleSystem* Package_PS = nullptr;
  engine::GameObject* MoveSmoke_PSObj = nullptr;
  engine::AudioSource* E_AudioSource = nullptr;
  SweetBuildingData* _buildingData = nullptr;
  engine::RoutineHandle touchEmployeeCo;

  // Route callbacks; the chicken feeder overrides all three.
  virtual Action GetProduct();
  virtual Action PutProduct();
  virtual Action PointReachAction(int nextPathIndex, int endPathIndex);

  void InitEmployee(::EmployeeType type, SweetBuildingData* buildingData);
  void EnabelEmployeeAI();
  // Route mode: source objs, destination objs2. An empty route does nothing.
  void StartMove(const std::vector<glm::vec3>& pathV3, IContainer* objs, ContainerBox* objs2);
  void StopMove();
  // Tree mode: packing at a warehouse and loading an airship.
  void CarryAction(int numbers, ::ProductID productID, Action onComplete);
  void PutAction(int numbers, ::ProductID productID, Action onComplete);
  void FaceToTarget_YAxis(const glm::vec3& point, float duration, Action action);
  void RotateToDir(RotateDir rotateDir);
  void TouchEmployeeOnTrigger();
  const std::string& GetIdlePointName() const { return IdlePointName; }
  void PlayGetMoneyPS();

  void Update() override;

 protected:
  Action GoHomeAction();
  Action StopFootstepAction();
  void StopFootstep();
  void StartFootstep();
  // A head tip below the worker when the template has none.
  void EnsureTips();
  // The bar on the head tip; the callback runs when it is full.
  void ShowProgress(float seconds, Action onComplete);
  // Runs action after seconds of game time (stops with the worker).
  void Delay(float seconds, Action action, bool realtime = false);
  static int RawProductMaxOf(ContainerBox* container);

 private:
  engine::Routine MoveRoutine();
  engine::Routine BoostRoutine();
};
