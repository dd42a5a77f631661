/*
 * Drives one worker through a delivery, either along a waypoint list or on calls from a behaviour
 * tree. In route mode MoveRoutine issues the legs and gives SetPos a callback for the arrival; the
 * pick-up and put-down callbacks halt the worker, run a progress bar and change the stock when it
 * is full. IsActionCompelet is the gate between the two: it is closed while such an action is
 * pending and holds back the next leg. npcState tells the dispatcher whether the worker is free,
 * and turns Idle at the put-down, before the walk home. InitEmployee comes before
 * EnabelEmployeeAI, since it sets the building record, effects and tips used later.
 */
#include "workers/EmployeeContorl.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "core/GameEntry.h"
#include "core/PoolManager.h"
#include "data/DataIDs.h"
#include "data/SweetBuildingData.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/bt/BehaviorTree.h"
#include "engine/log/Log.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Physics.h"
#include "engine/res/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "workers/WorkerComponentFields.h"
#include "world/BuildingBase.h"
#include "world/ContainerBox.h"
#include "world/Factory.h"
#include "world/HeadTips.h"
#include "world/MapManager.h"
#include "world/PointManager.h"
#include "world/WorldHooks.h"

namespace {

constexpr float kTipDelay = 1.05f;

// The parameters are taken by value because a coroutine copies them into its own frame; references
// could dangle once the caller has returned.
engine::Routine AfterSeconds(float seconds, bool realtime, std::function<void()> action) {
  if (realtime) co_await engine::WaitForSecondsRealtime(seconds);
  else co_await engine::WaitForSeconds(seconds);
  action();
}

// Yields null when there is no map manager or the building is not on the map, so callers have to
// check the record.
SweetBuildingData* BuildingRecord(SweetBuildingID id) {
  MapManager* map = GameEntry::Map();
  BuildingBase* building = map ? map->GetBuildingBase(static_cast<int>(id)) : nullptr;
  return building ? building->Data : nullptr;
}

// Seconds of a tree-mode action at a building: its work-speed buff times its production time.
float WorkSeconds(const SweetBuildingData* data) {
  // A buff of 0.5 on a ProduceTime of 4 gives 2 seconds, so a smaller buff means faster work.
  // Without a record the time is 0.
  return data ? data->TotalWorkSpeedBuff() * data->ProduceTime : 0.0f;
}

}  // namespace

// Asleep while the figure is idle (AIComponent::RefreshIdle): then it would do nothing.
void EmployeeContorl::Update() { OnMoveUpdate(); }

void EmployeeContorl::Delay(float seconds, Action action, bool realtime) {
  StartRoutine(AfterSeconds(seconds, realtime, std::move(action)));
}

// Does nothing once _tips is set, so ShowProgress can call it before every bar.
void EmployeeContorl::EnsureTips() {
  if (_tips) return;
  // The tip turns itself to the camera every frame, so it gets a node of its own.
  auto* node = engine::GameObject::Create("HeadTips", &transform());
  node->transform().SetLocalPosition({0, 2, 0});
  _tips = node->AddComponent<HeadTips>();
}

void EmployeeContorl::ShowProgress(float seconds, Action onComplete) {
  EnsureTips();
  _tips->ShowProgress(seconds, std::move(onComplete));
}

// The size of one route-mode load, taken from the container's building record. A missing container
// or record gives 0, which makes the stock change empty.
int EmployeeContorl::RawProductMaxOf(ContainerBox* container) {
  return container && container->sweetBuildingData ? container->sweetBuildingData->RawProductMax : 0;
}

// Prepares the worker without starting it. IsRun goes back to false so that
// EmployeeManager::UpdateEmployeeNumbers does not skip it when it switches on the hired workers.
void EmployeeContorl::InitEmployee(::EmployeeType type, SweetBuildingData* buildingData) {
  IsRun = false;
  _buildingData = buildingData;
  IdlePointName = gameObject().name() + "待机点";
  ProductBoxModellist = GetComponentsInChildren<ProductControl>(true);
  OnCreate(PoolName);
  EnsureTips();

  if (PoolManager* pool = GameEntry::Pool()) {
    if (engine::GameObject* package = pool->CreateObject("TX_Pr_package", &transform())) {
      package->transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
      package->transform().SetLocalScale({1, 1, 1});
      package->transform().SetLocalPosition({0, 0.27f, 0.27f});
      Package_PS = package->GetComponentInChildren<engine::ParticleSystem>(true);
    }
    // The smoke hangs below the worker and stays off until BoostRoutine shows it after a tap.
    if (engine::GameObject* smoke = pool->CreateObject("TX_Pr_yan", &transform())) {
      smoke->transform().SetLocalPosition({0, 0, 0});
      smoke->transform().SetLocalScale({1, 1, 1});
      smoke->transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
      MoveSmoke_PSObj = smoke;
      smoke->SetActive(false);
    }
  }

  employeeType = type;
  // The carried box stays hidden until GetProduct has finished its bar.
  if (auto* model = VisibleModel.Get()) model->SetActive(false);
  // A negative index means the layer name is unknown; the node then keeps its present layer.
  if (const int layer = engine::LayerMask::NameToLayer("TouchStaff"); layer >= 0) gameObject().SetLayer(layer);
  E_AudioSource = GetComponentInChildren<engine::AudioSource>(true);
}

void EmployeeContorl::EnabelEmployeeAI() {
  IsRun = true;
  // The tree is looked up and enabled on the first call only, and just for PointGraph workers;
  // route workers get their work through StartMove.
  if (!BehaviorTree && aiPathType == AIPathType::PointGraph) {
    BehaviorTree = GetComponentInChildren<engine::BehaviorTree>(true);
    if (BehaviorTree) {
      BehaviorTree->SetEnabled(true);
      BehaviorTree->EnableBehavior();
    }
  }
  if (_buildingData && _buildingData->Name == EnumName(SweetBuildingID::糖浆工厂) &&
      employeeType == ::EmployeeType::采集员工)
    PlayAnim("fly");
  PlayAnim(Idle);
}

// The empty check comes first so that such a call leaves the current walk, state and targets
// alone. The cast gives a null target when objs is not a ContainerBox.
void EmployeeContorl::StartMove(const std::vector<glm::vec3>& pathV3, IContainer* objs, ContainerBox* objs2) {
  if (pathV3.empty()) return;
  PathV3 = pathV3;
  npcState = EmployeeState::Work;
  TargetObj = objs ? dynamic_cast<ContainerBox*>(objs->AsObject()) : nullptr;
  DeliverObj = objs2;
  // The previous walk may still be on its last leg, because a worker counts as Idle from the
  // put-down on. Two routines running at once would both issue legs from PathV3.
  StopMove();
  moveCoroutine = StartRoutine(MoveRoutine(), "MoveRoutine");
}

void EmployeeContorl::StopMove() {
  if (moveCoroutine) StopRoutine(moveCoroutine);
  moveCoroutine = {};
}

// Issues one leg at a time and polls every 0.1 seconds until the worker has arrived and its action
// is done. It ends once the last leg is issued, not when that leg is walked.
engine::Routine EmployeeContorl::MoveRoutine() {
  int i = 0;
  bool firstLeg = true;
  for (;;) {
    const int length = static_cast<int>(PathV3.size());
    if (i >= length) co_return;
    // IsReach is ignored for the first leg, as no leg of this route has been issued yet. An
    // unfinished action holds back even the first leg.
    if ((!firstLeg && !IsReach) || !IsActionCompelet) {
      co_await engine::WaitForSeconds(0.1f);
      continue;
    }
    firstLeg = false;
    StartFootstep();
    // PointReachAction is evaluated as an argument, so IsActionCompelet is already false before
    // the walk to a pick-up or put-down point begins. The next turn of the loop therefore waits
    // for the action as well as the arrival.
    SetPos(PathV3[i], PathRange::All, PointReachAction(i, length - 1));
    ++i;
  }
}

// The volume is read again for each leg, so a changed sound setting is heard from the next leg on.
void EmployeeContorl::StartFootstep() {
  if (!E_AudioSource) return;
  E_AudioSource->SetLoop(true);
  E_AudioSource->Play();
  E_AudioSource->SetVolume(engine::Runtime::Current().System<engine::AudioSystem>().SoundVolume());
}

void EmployeeContorl::StopFootstep() {
  if (E_AudioSource) E_AudioSource->Stop();
}

EmployeeContorl::Action EmployeeContorl::StopFootstepAction() {
  return [this] { StopFootstep(); };
}

// The standby node is looked up when the worker reaches the end of its route, not when the action
// is built.
EmployeeContorl::Action EmployeeContorl::GoHomeAction() {
  return [this] {
    PointManager* points = GameEntry::Point();
    PointNode* home = points ? points->FindNode(IdlePointName) : nullptr;
    SetPos(home, PathRange::All, [this] {
      // RotateToDir returns at once for RotateDir::None, so the PlayAnim after it is what puts a
      // worker without a facing to rest.
      RotateToDir(IdleFaceDir);
      PlayAnim(Idle);
    });
  };
}

// Runs when a leg is issued and returns what to do on arrival. With five points endPathIndex is 4:
// index 1 picks up, 3 puts down, 4 goes home, while 0 and 2 only stop the footsteps.
EmployeeContorl::Action EmployeeContorl::PointReachAction(int nextPathIndex, int endPathIndex) {
  if (!workMove.empty()) Walk = workMove;
  if (nextPathIndex == 1) {
    PlayAnim(Walk);
    IsActionCompelet = false;
    return GetProduct();
  }
  if (nextPathIndex == 0) PlayAnim(Walk);
  if (nextPathIndex == endPathIndex - 1) {
    PlayAnim(Walk);
    IsActionCompelet = false;
    return PutProduct();
  }
  return nextPathIndex == endPathIndex ? GoHomeAction() : StopFootstepAction();
}

// Starts the turn, the container's own action and the bar together on arrival. Goods, money and
// the visible box change only when the bar is full.
EmployeeContorl::Action EmployeeContorl::GetProduct() {
  return [this] {
    StopFootstep();
    // Speed 0 holds the worker in place during the bar; the completion callback restores
    // MoveSpeed.
    ChangeMoveSpeed(0);
    IsActionCompelet = false;
    ContainerBox* target = TargetObj.Get();
    if (target) {
      FaceToTarget_YAxis(target->GetPosition(), 0.2f, [this] {
        if (!action1Name.empty()) PlayAnim(action1Name);
      });
    }
    const bool carrier = employeeType == ::EmployeeType::搬运员工;
    if (carrier && Package_PS) Package_PS->Play();
    if (target) {
      if (auto action = target->InteractiveAction()) action();
    }
    ShowProgress(action1_WaitTime, [this, carrier] {
      // The container is fetched again from the weak reference because it may have been destroyed
      // while the bar was filling.
      ContainerBox* source = TargetObj.Get();
      if (carrier) {
        if (Package_PS) Package_PS->Stop();
        PlayGetMoneyPS();
        const SweetBuildingData* sourceData = source ? source->sweetBuildingData : nullptr;
        _tips->ShowPay(sourceData ? sourceData->CarryBoxMoney() : 0.0);
        // The tip follows the pay by 1.05 seconds, so the two are not started at the same moment.
        Delay(kTipDelay, [this] {
          if (_buildingData && _tips)
            _tips->ShowTipMoney(_buildingData->CarryBoxTipsMoney(), _buildingData->TotalGratuityBuff());
        });
      }
      Walk = WorkWalk;
      IsActionCompelet = true;
      ChangeMoveSpeed(MoveSpeed);
      if (auto* model = VisibleModel.Get()) model->SetActive(true);
      if (source) source->DecreaseProduct(RawProductMaxOf(source));
    });
  };
}

// Mirrors GetProduct with DeliverObj and the second action's name and time, and also releases the
// worker for new work.
EmployeeContorl::Action EmployeeContorl::PutProduct() {
  return [this] {
    StopFootstep();
    IsActionCompelet = false;
    ChangeMoveSpeed(0);
    if (ContainerBox* deliver = DeliverObj.Get()) {
      FaceToTarget_YAxis(deliver->GetPosition(), 0.2f, [this] {
        if (!action2Name.empty()) PlayAnim(action2Name);
      });
    }
    ShowProgress(action2_WaitTime, [this] {
      ChangeMoveSpeed(MoveSpeed);
      IsActionCompelet = true;
      // From here on the manager may hand out a new route, even though MoveRoutine still has the
      // leg home to issue.
      npcState = EmployeeState::Idle;
      // The amount comes from the source's record, not the destination's, to match what GetProduct
      // removed: with a RawProductMax of 20, 20 leave the source and 20 arrive here.
      if (ContainerBox* deliver = DeliverObj.Get()) deliver->AddProduct(RawProductMaxOf(TargetObj.Get()));
      if (auto* model = VisibleModel.Get()) model->SetActive(false);
      WorldHooks::SetGuideKey("PutKeKeGuo", true);
      PlayAnim(Walk);
    });
  };
}

// Tree-mode pick-up. The bar's length and the money come from the 甜品中转站 record, and the stock is
// reduced before onComplete lets the caller go on.
void EmployeeContorl::CarryAction(int numbers, ::ProductID productID, Action onComplete) {
  PlayAnim(Pack);
  if (Package_PS) Package_PS->Play();
  SweetBuildingData* station = BuildingRecord(SweetBuildingID::甜品中转站);
  ShowProgress(WorkSeconds(station), [this, numbers, productID, station, onComplete = std::move(onComplete)] {
    if (Package_PS) Package_PS->Stop();
    // Shows the first box model with a matching product and stops there. If none matches, the trip
    // goes on without a visible box.
    for (ProductControl* model : ProductBoxModellist) {
      if (model && model->productID == productID) {
        model->gameObject().SetActive(true);
        break;
      }
    }
    Walk = WorkWalk;
    if (ContainerBox* source = TargetObj.Get()) source->DecreaseProduct(numbers);
    if (onComplete) onComplete();
    PlayGetMoneyPS();
    _tips->ShowPay(station ? station->CarryBoxMoney() : 0.0);
    Delay(kTipDelay, [this, station] {
      if (station && _tips) _tips->ShowTipMoney(station->CarryBoxTipsMoney(), station->TotalGratuityBuff());
    });
  });
}

// Tree-mode put-down, timed by the 飞艇装货区 record. It hides the box models whatever their product,
// so CarryAction can show a fresh one on the next trip.
void EmployeeContorl::PutAction(int numbers, ::ProductID productID, Action onComplete) {
  PlayAnim(Idle);
  SweetBuildingData* area = BuildingRecord(SweetBuildingID::飞艇装货区);
  ShowProgress(WorkSeconds(area), [this, numbers, productID, area, onComplete = std::move(onComplete)] {
    for (ProductControl* model : ProductBoxModellist)
      if (model) model->gameObject().SetActive(false);
    Walk = NormalWalk;
    if (ContainerBox* deliver = DeliverObj.Get()) deliver->AddProduct(numbers, productID);
    if (onComplete) onComplete();
    // Set after the goods are added and onComplete has run, so the manager does not give a new
    // trip to a worker whose delivery is unfinished.
    npcState = EmployeeState::Idle;
    PlayGetMoneyPS();
    Delay(kTipDelay, [this, area] {
      if (area && _tips) _tips->ShowTipMoney(area->CarryBoxTipsMoney(), area->TotalGratuityBuff());
    });
  });
}

void EmployeeContorl::PlayGetMoneyPS() {
  PoolManager* pool = GameEntry::Pool();
  if (!pool) return;
  engine::Transform* parent = transform().parent();
  // The coin becomes a sibling of the worker, so it stays where the money was earned instead of
  // walking along. Sharing a parent also lets the worker's local position be used directly.
  engine::GameObject* coin = pool->CreateObject("TX_Pr_GetMoney", parent);
  if (!coin) return;
  coin->transform().SetLocalPosition(transform().localPosition() + glm::vec3(0, 0.23f, 0));
  coin->transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
  coin->transform().SetLocalScale({0.1f, 0.1f, 0.1f});
  auto* ps = coin->GetComponentInChildren<engine::ParticleSystem>(true);
  if (!ps) return;
  ps->Play();
  // Back to its pool once the burst has died, or every pick-up would leave one behind.
  engine::WeakRef<engine::GameObject> coinRef(coin);
  engine::WeakRef<engine::ParticleSystem> psRef(ps);
  // The lambda captures nothing and gets the references as parameters, which are copied into the
  // coroutine frame. Captures would live in the temporary lambda and be gone after the first
  // suspension.
  StartRoutine([](engine::WeakRef<engine::GameObject> c, engine::WeakRef<engine::ParticleSystem> p) -> engine::Routine {
    // A named awaiter: g++ 12 destroys a co_await temporary twice.
    engine::WaitUntil burstDone([p] { return !p || !p->IsAlive(); });
    co_await burstDone;
    // The coin may have been destroyed or switched off during the wait, so only one that is still
    // active goes back to the pool.
    if (PoolManager* pool = GameEntry::Pool(); pool && c && c->activeInHierarchy()) pool->Recycle("TX_Pr_GetMoney", c.Get());
  }(coinRef, psRef));
}

void EmployeeContorl::FaceToTarget_YAxis(const glm::vec3& point, float duration, Action action) {
  const glm::vec3 from = transform().position();
  const glm::vec3 flat(point.x - from.x, 0, point.z - from.z);
  // Directly above or below the target there is no direction to turn to, so the action runs at
  // once; otherwise it would be lost.
  if (glm::length(flat) < 1e-5f) {
    if (action) action();
    return;
  }
  // Yaw is measured from +Z towards +X: a target straight along +X gives atan2(1, 0), which is 90
  // degrees. Height is left out, so the worker does not tilt.
  const float yaw = glm::degrees(std::atan2(flat.x, flat.z));
  engine::Tween* turn = engine::DoRotate(transform(), {0, yaw, 0}, duration);
  if (action) turn->OnComplete(std::move(action));
}

void EmployeeContorl::RotateToDir(RotateDir rotateDir) {
  if (rotateDir == RotateDir::None) return;
  PlayAnim(Idle);
  engine::DoRotate(transform(), RotateDirEuler(rotateDir), 0.5f);
}

// A second tap replaces the running boost. Without the stop, the older timer would end the new
// boost early.
void EmployeeContorl::TouchEmployeeOnTrigger() {
  if (touchEmployeeCo) StopRoutine(touchEmployeeCo);
  touchEmployeeCo = StartRoutine(BoostRoutine(), "TouchEmployee");
}

engine::Routine EmployeeContorl::BoostRoutine() {
  // The boost is 1.5 times MoveSpeed for 2 seconds of game time, so a speed of 2 becomes 3.
  ChangeMoveSpeed(MoveSpeed * 1.5f);
  if (MoveSmoke_PSObj) MoveSmoke_PSObj->SetActive(true);
  co_await engine::WaitForSeconds(2.0f);
  ChangeMoveSpeed(MoveSpeed);
  if (MoveSmoke_PSObj) MoveSmoke_PSObj->SetActive(false);
  touchEmployeeCo = {};
}

namespace {
engine::Component* MakeEmployeeContorl(engine::GameObject& go, const nlohmann::json& f, engine::FieldContext& ctx) {
  auto* c = go.AddComponent<EmployeeContorl>();
  ReadEmployeeFields(*c, f, ctx);
  return c;
}
}  // namespace

SW_REGISTER_COMPONENT(EmployeeContorl, MakeEmployeeContorl);
