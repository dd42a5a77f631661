/*
 * Turns raw goods into desserts: a routine polls the machines, takes goods from them and sends
 * each product to its line's storage box. Init gathers the child boxes and pairs them with the
 * lines, so it has to run before the routine, which indexes those lists. In conveyor mode a pooled
 * model rides the line's path and its arrival adds the product; in pack mode a timed fill in place
 * does so. The delivery conveyor works alike, adding goods to its target container when the moving
 * box arrives. The makers at the end build these components from JSON fields.
 */
#include "world/Factory.h"

#include <nlohmann/json.hpp>

#include "core/GameEntry.h"
#include "core/PoolManager.h"
#include "data/SweetBuildingData.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "engine/res/Fields.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "world/ContainerBox.h"
#include "world/PathData.h"
#include "world/WorkersBridge.h"
#include "world/WorldFields.h"
#include "world/WorldHooks.h"

namespace building_fields {
void Read(BuildingBase& b, const nlohmann::json& f, engine::FieldContext& ctx);
}

// ---- Factory ------------------------------------------------------------------------------

void Factory::Init() {
  BuildingBase::Init();
  chuansongdaiSource = GetComponentInChildren<engine::AudioSource>(true);
  if (Data) costRatios = Data->ProduceCostNum;
  // The search is by base type, so this one loop initialises machines, storage boxes and a
  // delivery conveyor among the children alike.
  for (ContainerBox* box : GetComponentsInChildren<ContainerBox>(true)) box->Init(Data);
  machineBox = GetComponentsInChildren<MachineBox>(true);
  storageBoxes = GetComponentsInChildren<StorageBox>(true);
  for (StorageBox* box : storageBoxes) box->gameObject().SetActive(false);
  conveyor = GetComponentInChildren<MapConveyor>(true);

  if (ProductionMode == FactoryProductionMode::ParticlePackMode) {
    // Pack lines use the box named in their own data; no TargetID matching takes place as it does
    // for conveyor lines.
    for (ParticlePackData& line : particlePackData) {
      if (auto* pc = line.particleControl.Get()) pc->Init();
      if (auto* box = line.ProductBox.Get()) box->ProductID = productID;
    }
  } else {
    LoadConveyorBeltPath(conveyorBeltDatas);
    for (ConveyorBeltData& line : conveyorBeltDatas) {
      StorageBox* found = nullptr;
      // A line is paired with the first storage box whose TID has the same rank: line Second takes
      // the box marked TargetID::Second. Any other line ID gives None, which is logged.
      const TargetID want = line.ID == ConveyorBeltID::First    ? TargetID::First
                            : line.ID == ConveyorBeltID::Second ? TargetID::Second
                            : line.ID == ConveyorBeltID::Third  ? TargetID::Third
                                                                : TargetID::None;
      if (want == TargetID::None) {
        engine::Log::Error("未找到传送带对应的产品箱，请检查" + gameObject().name() + "下的产品箱ID标注");
      } else {
        for (StorageBox* box : storageBoxes)
          if (box->TID == want) {
            found = box;
            break;
          }
      }
      // Without a match the box read from the scene data stays in place, so the lookup overrides
      // that reference but never clears it.
      if (found) line.ProductBox = engine::WeakRef<StorageBox>(found);
      if (auto* box = line.ProductBox.Get()) box->ProductID = productID;
    }
  }
  // Comes last because it indexes machineBox and storageBoxes, which are filled above. Without
  // Data one belt is shown.
  UpdateConveyorBeltModel(Data ? Data->CurConveyorBeltNum() : 1);
}

void Factory::LoadConveyorBeltPath(std::vector<ConveyorBeltData>& lines) {
  for (ConveyorBeltData& line : lines) {
    engine::GameObject* node = line.PathsTransform.Get();
    // The first entry for an ID wins. A second line with the same ID is only logged, so its path
    // is dropped and both share the first one.
    if (ConveyorBeltPathV3.count(line.ID)) {
      engine::Log::Warning("该路径" + EnumName(line.ID) + "信息重复存储为:" + (node ? node->name() : std::string()));
      continue;
    }
    ConveyorBeltPathV3[line.ID] = node ? GeneratingV3Points(node->transform()) : std::vector<glm::vec3>{};
  }
}

// Brings sound, models, machines and boxes in line with the belt count. The lists are matched by
// position, so their order in the hierarchy decides which machine or box appears first.
void Factory::UpdateConveyorBeltModel(int number) {
  if (number > 0 && chuansongdaiSource) {
    chuansongdaiSource->SetLoop(true);
    // Raising the belt count while the sound plays must not restart it.
    if (!chuansongdaiSource->isPlaying()) chuansongdaiSource->Play();
  }
  for (std::size_t i = 0; i < ConverBeltModels.size(); ++i) {
    engine::GameObject* model = ConverBeltModels[i].Get();
    if (!model) continue;
    const int index = static_cast<int>(i);
    // KeLe models add up, while for other products each model stands for a whole belt count. With
    // number 2, KeLe shows models 0 and 1, the others only model 1.
    model->SetActive(productID == ::ProductID::KeLe ? index < number : index == number - 1);
  }
  for (std::size_t i = 0; i < machineBox.size(); ++i) {
    const bool shown = static_cast<int>(i) < number;
    machineBox[i]->gameObject().SetActive(shown);
    // Does nothing for a plain MachineBox; a ChickenBox uses it to post its request for a worker
    // once it is visible.
    if (shown) machineBox[i]->ChickenSendMessage();
  }
  for (std::size_t i = 0; i < storageBoxes.size(); ++i)
    storageBoxes[i]->gameObject().SetActive(static_cast<int>(i) < number);
  // The production routine reads this count afresh on each pass of its line loop, so a new belt
  // joins without restarting the routine.
  curConveyorBeltNumbers = number;
}

void Factory::BuildingStartWork() {
  for (EmployeeManager* m : EmployeeManagers) workers_bridge::StartEmployeeWork(m);
  StartProducingDesserts();
}

void Factory::AddConveyorBelt() {
  BuildingBase::AddConveyorBelt();
  if (Data) UpdateConveyorBeltModel(Data->CurConveyorBeltNum());
}

std::string Factory::SelectProductionMode(FactoryProductionMode mode) {
  if (mode == FactoryProductionMode::ParticlePackMode) return "Special_CreateProductsCo";
  if (mode == FactoryProductionMode::ConveyorMode) return "ConveyorBelt_CreateProductsCo";
  engine::Log::Warning("不存在该方法!");
  return {};
}

void Factory::StartProducingDesserts() {
  // A second call while the routine runs is ignored; two routines would draw on the same machines
  // and double the output.
  if (CreateProductCo && IsRoutineRunning(CreateProductCo)) return;
  const std::string name = SelectProductionMode(ProductionMode);
  if (name.empty()) return;
  CreateProductCo = StartRoutine(ProductionMode == FactoryProductionMode::ParticlePackMode
                                     ? Special_CreateProductsCo()
                                     : ConveyorBelt_CreateProductsCo(),
                                 name);
}

void Factory::StopProducingDesserts() {
  if (CreateProductCo) StopRoutine(CreateProductCo);
  CreateProductCo = {};
}

// The number is cast straight to the enum, so it must equal the enumerator's value. An unknown
// line gets an empty path inserted. The reference stays valid when other lines are added, because
// std::map does not move its elements, and ProductControl relies on that address as a cache key.
const std::vector<glm::vec3>& Factory::GetConveyorBeltPath(int line) {
  return ConveyorBeltPathV3[static_cast<ConveyorBeltID>(line)];
}

// A missing box counts as full, which keeps a line with nowhere to deliver from using up raw
// goods.
bool Factory::IsProductBoxFull(StorageBox* box) const { return !box || box->IsFull(); }

StorageBox* Factory::LineBox(int i) {
  if (ProductionMode == FactoryProductionMode::ParticlePackMode) {
    if (i < 0 || i >= static_cast<int>(particlePackData.size())) return nullptr;
    return particlePackData[static_cast<std::size_t>(i)].ProductBox.Get();
  }
  if (i < 0 || i >= static_cast<int>(conveyorBeltDatas.size())) return nullptr;
  return conveyorBeltDatas[static_cast<std::size_t>(i)].ProductBox.Get();
}

bool Factory::SwitchToConveyorBelt(int i) { return !IsProductBoxFull(LineBox(i)); }
int Factory::PathDescision(int i) { return SwitchToConveyorBelt(i) ? i : -1; }

MachineBox* Factory::GetRawProductBox(int i) {
  if (machineBox.empty()) return nullptr;
  if (i < 0 || i >= static_cast<int>(machineBox.size())) return machineBox[0];
  return machineBox[static_cast<std::size_t>(i)];
}

bool Factory::UseRawProductCreateOneProduct(int i) {
  MachineBox* box = GetRawProductBox(i);
  return box && box->UseRawProduct(costRatios);
}

// Each round visits the lines in turn: check the machine, check room in the output box, take the
// raw goods, then launch a product. Room is checked before goods are taken, so a full line
// consumes nothing.
engine::Routine Factory::ConveyorBelt_CreateProductsCo() {
  const std::string product = EnumName(productID) + "Model";
  co_await engine::WaitForSeconds(checkInterval);
  for (;;) {
    // A lone machine gates the whole round, whereas with two or more each line asks its own
    // machine inside the loop.
    if (machineBox.size() == 1 && !machineBox[0]->CanCreateProduct()) {
      co_await engine::WaitForSeconds(checkInterval);
      continue;
    }
    for (int i = 0; i < curConveyorBeltNumbers; ++i) {
      const bool several = machineBox.size() >= 2;
      if (several && !GetRawProductBox(i)->CanCreateProduct()) continue;
      // A full line waits briefly and is passed over before the disarming step, so its own machine
      // stays armed for the next round.
      if (!SwitchToConveyorBelt(i)) {
        co_await engine::WaitForSeconds(pathDecisionIntervalTime);
        continue;
      }
      if (UseRawProductCreateOneProduct(i)) {
        // The path handed on is the map's element, not the productPathV3 copy, because its address
        // identifies the path in the model's length cache.
        productPathV3 = GetConveyorBeltPath(i);
        CreateOneProduct(product, GetConveyorBeltPath(i), productSpeed, LineBox(i));
      }
      if (several) {
        GetRawProductBox(i)->CompleteOnceProduct();
      } else if (i == curConveyorBeltNumbers - 1 && !machineBox.empty()) {
        machineBox[0]->CompleteOnceProduct();
      }
      co_await engine::NextFrame();
    }
    // This wait keeps the endless loop from blocking the game: when no machine is ready, the lines
    // are skipped without any other suspension in the round.
    co_await engine::WaitForSeconds(checkInterval);
  }
}

// The pack-mode counterpart tests a lone machine before every line rather than once per round, so
// a round can be cut short between lines.
engine::Routine Factory::Special_CreateProductsCo() {
  co_await engine::WaitForSeconds(checkInterval);
  for (;;) {
    bool restart = false;
    for (int i = 0; i < curConveyorBeltNumbers; ++i) {
      if (machineBox.size() == 1 && !machineBox[0]->CanCreateProduct()) {
        co_await engine::WaitForSeconds(checkInterval);
        restart = true;
        break;
      }
      // The order of the tests matters: raw goods are used up only once the line is known to exist
      // and its box has room.
      if (i < static_cast<int>(particlePackData.size()) && !IsProductBoxFull(LineBox(i)) &&
          UseRawProductCreateOneProduct(i))
        CreateOneProduct(1.0f, particlePackData[static_cast<std::size_t>(i)]);
      if (i == curConveyorBeltNumbers - 1 && !machineBox.empty()) machineBox[0]->CompleteOnceProduct();
      co_await engine::NextFrame();
    }
    if (restart) continue;
    co_await engine::WaitForSeconds(checkInterval);
  }
}

void Factory::CreateOneProduct(const std::string& productName, const std::vector<glm::vec3>& pathV3,
                               float moveSpeed, StorageBox* productBox) {
  if (!productBox) return;
  // The parent node for the models is created with the first product and reused afterwards, at the
  // factory's origin and with neutral scale.
  if (!preParentPoint) {
    engine::GameObject* node = engine::GameObject::Create(EnumName(productID) + "预制体节点", &transform());
    node->transform().SetLocalPosition(glm::vec3(0));
    node->transform().SetLocalScale(glm::vec3(1));
    preParentPoint = engine::WeakRef<engine::GameObject>(node);
  }
  // During the guide the first KeKeFen and the first QiaoKeLi product each carry a full
  // RawProductMax load on one model. The guide key is set at once, so the next product is back to
  // 1.
  int amount = 1;
  if (WorldHooks::IsInGuide() && Data) {
    if (!WorldHooks::GuideKey("PoduceKeKeFen") && productID == ::ProductID::KeKeFen) {
      WorldHooks::SetGuideKey("PoduceKeKeFen");
      amount = Data->RawProductMax;
    } else if (!WorldHooks::GuideKey("ProduceQiaoKeLi") && productID == ::ProductID::QiaoKeLi) {
      WorldHooks::SetGuideKey("ProduceQiaoKeLi");
      amount = Data->RawProductMax;
    }
  }
  // Counts launches, not goods: a guide load of many goods still adds 1.
  ++producedCount;
  // Goods are booked before they travel, so IsFull sees them. With MaxProducts 10, 8 goods in the
  // box and 2 on the way, the line already counts as full.
  productBox->PreAddProduct(amount);
  PoolManager* pool = GameEntry::Pool();
  ProductControl* model = pool ? pool->CreateObj<ProductControl>(productName, &preParentPoint->transform()) : nullptr;
  engine::WeakRef<StorageBox> box(productBox);
  if (!model) {
    // No model to show: the product lands at once.
    productBox->AddProduct(amount);
    return;
  }
  if (!pathV3.empty()) model->SetPosition(pathV3[0]);
  // Model and box are held weakly because either may be gone when the ride ends. They are checked
  // separately, so the goods still arrive if only the model has vanished.
  engine::WeakRef<ProductControl> m(model);
  std::string poolName = productName;
  model->ProductMove(pathV3, moveSpeed, [m, box, amount, poolName] {
    if (ProductControl* pc = m.Get())
      if (PoolManager* p = GameEntry::Pool()) p->Recycle(poolName, &pc->gameObject());
    if (StorageBox* b = box.Get()) b->AddProduct(amount);
  });
}

void Factory::CreateOneProduct(float time, ParticlePackData& line) {
  ParticlePackageControl* pc = line.particleControl.Get();
  engine::WeakRef<StorageBox> box = line.ProductBox;
  ++producedCount;
  auto land = [box] {
    if (StorageBox* b = box.Get()) {
      b->AddProduct(1);
      b->PreAddProduct(1);
    }
  };
  if (pc) {
    pc->CreatOneProduct(time, land);
  } else {
    // A line without a fill effect still takes the same time to deliver.
    engine::Tweens::DelayedCall(time, land)->SetTarget(this);
  }
}

void Factory::OpenBuildUI() { WorldHooks::Open("UIPage_Build", this); }

// ---- ProductControl -----------------------------------------------------------------------

void ProductControl::SetPosition(const glm::vec3& pos) {
  // Also applies the model's own rotation, so any special orientation has to be set after this
  // call.
  transform().SetPosition(pos);
  transform().SetRotation(rotate);
}

void ProductControl::ProductMove(const std::vector<glm::vec3>& pathV3, float speed,
                                 std::function<void()> onReachedCallback) {
  if (pathV3.empty()) return;
  // The length is cached by the address of the path vector, not its contents. The caller must pass
  // a vector that stays in place and unchanged for as long as this model is reused.
  auto it = tempPathLength.find(&pathV3);
  float length = 0;
  if (it != tempPathLength.end()) {
    length = it->second;
  } else {
    for (std::size_t i = 1; i < pathV3.size(); ++i) length += glm::length(pathV3[i] - pathV3[i - 1]);
    tempPathLength[&pathV3] = length;
  }
  // Straight distances between points set the time, though the ride itself is a curve. Points
  // (0,0,0), (3,0,0), (3,4,0) give 3 + 4 = 7, which at speed 2 takes 3.5 seconds. A speed of 0 or
  // less gives duration 0.
  const float duration = speed > 0 ? length / speed : 0;
  engine::DoPath(transform(), pathV3, duration, engine::PathType::CatmullRom, 10)
      ->SetLookAt(0.1f)
      ->SetEase(engine::Ease::Linear)
      ->OnComplete(std::move(onReachedCallback));
}

void ProductControl::OnRecycle() {
  PoolObj::OnRecycle();
  // A pooled model must not carry its old ride into its next use, where the tween would go on
  // moving it.
  engine::Tweens::Kill(&transform());
}

// ---- ParticlePackageControl ---------------------------------------------------------------

void ParticlePackageControl::Init() {
  _particleSystem = nullptr;
  // Only the first particle system found is kept.
  for (auto* ps : GetComponentsInChildren<engine::ParticleSystem>(false)) {
    _particleSystem = ps;
    break;
  }
}

void ParticlePackageControl::CreatOneProduct(float time, std::function<void()> action) {
  if (_particleSystem) _particleSystem->Play();
  RaiseWater(time);
  // The effect is stopped only if this control still exists, but the delivery action does not
  // depend on it.
  engine::WeakRef<ParticlePackageControl> self(this);
  engine::Tweens::DelayedCall(time, [self, action = std::move(action)] {
    if (ParticlePackageControl* p = self.Get(); p && p->_particleSystem) p->_particleSystem->Stop();
    if (action) action();
  })->SetTarget(this);
}

void ParticlePackageControl::RaiseWater(float time) {
  engine::GameObject* surface = YeTiMian.Get();
  if (!surface) return;
  engine::Transform& t = surface->transform();
  // A new fill replaces one still running, so two sets of tweens never pull on the same surface.
  engine::Tweens::Kill(&t);
  const glm::vec3 start = startScale;
  // The surface grows to scale 1 while moving to endPos, then snaps back for the next fill, by
  // default to scale 0.7 and local position zero.
  engine::DoScale(t, 1.0f, time)->OnComplete([&t, start] { t.SetLocalScale(start); });
  engine::DoLocalMove(t, endPos, time)->OnComplete([&t] { t.SetLocalPosition(glm::vec3(0)); });
}

// ---- MapConveyor --------------------------------------------------------------------------

void MapConveyor::OnEnable() {
  // The name doubles as the pool key, so ProductID and isBoxModel must be set before the component
  // is enabled; later changes take effect at the next enable.
  TransferObject = EnumName(ProductID) + (isBoxModel ? "BoxModel" : "Model");
  if (engine::GameObject* smoke = SmokeTx.Get()) smokeParticles = smoke->GetComponentInChildren<engine::ParticleSystem>(true);
}

ProductControl* MapConveyor::SpawnProductBox() {
  PoolManager* pool = GameEntry::Pool();
  ProductControl* box = pool ? pool->CreateObj<ProductControl>(TransferObject, &transform()) : nullptr;
  if (!box) return nullptr;
  // A model from the pool may still have the transform of its last trip, so it is reset before
  // use.
  box->transform().SetLocalPosition(glm::vec3(0));
  box->transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
  box->transform().SetLocalScale(glm::vec3(1));
  return box;
}

// Goods are not counted on the conveyor itself; they reach DeliverBox when the moving box arrives.
// In the guide, the first delivery to a QiaoKeLi container is set to 20 whatever the caller
// passed.
void MapConveyor::AddProduct(int numbers) {
  ProductControl* box = SpawnProductBox();
  ContainerBox* deliver = DeliverBox.Get();
  if (WorldHooks::IsInGuide() && deliver) {
    if (deliver->ProductID == ::ProductID::KeKeFen && !WorldHooks::GuideKey("PutKeKeFenBox")) {
      WorldHooks::SetGuideKey("PutKeKeFenBox");
    } else if (deliver->ProductID == ::ProductID::QiaoKeLi && !WorldHooks::GuideKey("PutQiaoKeLiBox")) {
      WorldHooks::SetGuideKey("PutQiaoKeLiBox");
      numbers = 20;
    }
  }
  engine::WeakRef<MapConveyor> self(this);
  // Shared by the normal trip and the immediate delivery. The model goes back to the pool even if
  // the conveyor no longer exists.
  auto arrive = [self, numbers](ProductControl* model) {
    MapConveyor* c = self.Get();
    if (c) {
      --c->boxesInFlight;
      if (c->ProductID == ::ProductID::KeKeFen && c->smokeParticles) c->smokeParticles->Play();
      WorldHooks::SetGuideKey("KeKeBoxEnterJiaoBanQi");
      if (ContainerBox* d = c->DeliverBox.Get()) d->AddProduct(numbers);
    }
    if (model)
      if (PoolManager* pool = GameEntry::Pool()) pool->Recycle(model->PoolName, &model->gameObject());
  };
  // Counted before the immediate delivery below, because arrive takes one off: the count goes 0,
  // 1, 0 and never drops below zero there.
  ++boxesInFlight;
  engine::GameObject* start = startTrans.Get();
  engine::GameObject* end = endTrans.Get();
  // Without a model or an end point there is nothing to animate, so the goods are delivered at
  // once rather than lost.
  if (!box || !start || !end) {
    arrive(box);
    return;
  }
  box->SetPosition(start->transform().position());
  // Has to follow SetPosition, which would otherwise overwrite this angle with the model's stored
  // rotation.
  if (box->productID == ::ProductID::BingJiLing) box->transform().SetEulerAngles({0, 25, 0});
  engine::WeakRef<ProductControl> m(box);
  // moveSpeed is passed as the duration, so a larger value makes the box slower.
  engine::DoMove(box->transform(), end->transform().position(), moveSpeed)
      ->SetEase(engine::Ease::Linear)
      ->OnComplete([m, arrive] { arrive(m.Get()); });
}

// ---- decorations --------------------------------------------------------------------------

void ChuansongdaiAuto::Update() {
  // Scaling by frame time makes the scroll independent of the frame rate: at the defaults, 2
  // seconds add 2 * 0.15 * 1 = 0.3. Stopping keeps the offset, so the belt resumes where it stood.
  if (IsRun) textureOffset += engine::Time::deltaTime() * baseSpeed * speedMultipleNum;
}

void JiaoBanAuto::OnEnable() {
  engine::Transform& t = transform();
  // Enabling can happen repeatedly, so the old spin is removed and the angle reset before a new
  // one starts.
  engine::Tweens::Kill(&t);
  t.SetLocalEulerAngles({0, 0, 0});
  // Each loop turns half a circle in 1.5 seconds and then jumps back to 0, which looks continuous
  // only on a shape that repeats every 180 degrees.
  engine::DoLocalRotate(t, {0, 0, 180}, 1.5f, engine::RotateMode::FastBeyond360)
      ->SetEase(engine::Ease::Linear)
      ->SetLoops(-1, engine::LoopType::Restart);
}

// The spin loops without end, so it has to be killed here.
void JiaoBanAuto::OnDisable() { engine::Tweens::Kill(&transform()); }

// ---- registration -------------------------------------------------------------------------

namespace container_fields {
void Read(ContainerBox& c, const nlohmann::json& f, engine::FieldContext& ctx);
}

namespace {
using world_fields::ReadEnum;

engine::Component* MakeFactory(engine::GameObject& go, const nlohmann::json& f, engine::FieldContext& ctx) {
  auto* b = go.AddComponent<Factory>();
  building_fields::Read(*b, f, ctx);
  ReadEnum(f, "ProductionMode", b->ProductionMode, ctx);
  ReadEnum(f, "productID", b->productID, ctx);
  engine::ReadField(f, "checkInterval", b->checkInterval, ctx);
  engine::ReadField(f, "productSpeed", b->productSpeed, ctx);
  engine::ReadField(f, "pathDecisionIntervalTime", b->pathDecisionIntervalTime, ctx);
  engine::ReadRefs(f, "ConverBeltModels", b->ConverBeltModels, ctx);
  if (auto it = f.find("conveyorBeltDatas"); it != f.end() && it->is_array()) {
    // Sized once up front, so the entries whose fields are passed to the readers do not move
    // during the loop. If the field is absent or not an array, the list stays empty and conveyor
    // mode has no line to serve.
    b->conveyorBeltDatas.resize(it->size());
    for (std::size_t i = 0; i < it->size(); ++i) {
      ReadEnum((*it)[i], "ID", b->conveyorBeltDatas[i].ID, ctx);
      engine::ReadRef((*it)[i], "PathsTransform", b->conveyorBeltDatas[i].PathsTransform, ctx);
      engine::ReadRef((*it)[i], "ProductBox", b->conveyorBeltDatas[i].ProductBox, ctx);
    }
  }
  if (auto it = f.find("particlePackData"); it != f.end() && it->is_array()) {
    b->particlePackData.resize(it->size());
    for (std::size_t i = 0; i < it->size(); ++i) {
      engine::ReadField((*it)[i], "ID", b->particlePackData[i].ID, ctx);
      engine::ReadRef((*it)[i], "particleControl", b->particlePackData[i].particleControl, ctx);
      engine::ReadRef((*it)[i], "ProductBox", b->particlePackData[i].ProductBox, ctx);
    }
  }
  return b;
}
engine::Component* MakeProductControl(engine::GameObject& go, const nlohmann::json& f, engine::FieldContext& ctx) {
  auto* p = go.AddComponent<ProductControl>();
  ReadEnum(f, "productID", p->productID, ctx);
  glm::vec3 euler(0);
  // The scene gives Euler angles; when the field is absent the identity rotation remains.
  if (engine::ReadField(f, "rotate", euler, ctx)) p->rotate = engine::EulerToQuat(euler);
  return p;
}
engine::Component* MakeParticlePackageControl(engine::GameObject& go, const nlohmann::json& f,
                                              engine::FieldContext& ctx) {
  auto* p = go.AddComponent<ParticlePackageControl>();
  engine::ReadRef(f, "YeTiMian", p->YeTiMian, ctx);
  engine::ReadField(f, "endPos", p->endPos, ctx);
  engine::ReadField(f, "startScale", p->startScale, ctx);
  return p;
}
engine::Component* MakeMapConveyor(engine::GameObject& go, const nlohmann::json& f, engine::FieldContext& ctx) {
  auto* c = go.AddComponent<MapConveyor>();
  // Fills the fields inherited from ContainerBox; those below belong to the conveyor alone.
  container_fields::Read(*c, f, ctx);
  engine::ReadField(f, "isBoxModel", c->isBoxModel, ctx);
  engine::ReadRef(f, "DeliverBox", c->DeliverBox, ctx);
  engine::ReadRef(f, "startTrans", c->startTrans, ctx);
  engine::ReadRef(f, "endTrans", c->endTrans, ctx);
  engine::ReadField(f, "moveSpeed", c->moveSpeed, ctx);
  engine::ReadRef(f, "SmokeTx", c->SmokeTx, ctx);
  return c;
}
engine::Component* MakeChuansongdaiAuto(engine::GameObject& go, const nlohmann::json& f, engine::FieldContext& ctx) {
  auto* c = go.AddComponent<ChuansongdaiAuto>();
  engine::ReadField(f, "baseSpeed", c->baseSpeed, ctx);
  engine::ReadField(f, "IsRun", c->IsRun, ctx);
  engine::ReadField(f, "speedMultipleNum", c->speedMultipleNum, ctx);
  return c;
}
engine::Component* MakeJiaoBanAuto(engine::GameObject& go, const nlohmann::json&, engine::FieldContext&) {
  return go.AddComponent<JiaoBanAuto>();
}
}  // namespace
SW_REGISTER_COMPONENT(Factory, MakeFactory);
SW_REGISTER_COMPONENT(ProductControl, MakeProductControl);
SW_REGISTER_COMPONENT(ParticlePackageControl, MakeParticlePackageControl);
SW_REGISTER_COMPONENT(MapConveyor, MakeMapConveyor);
SW_REGISTER_COMPONENT(ChuansongdaiAuto, MakeChuansongdaiAuto);
SW_REGISTER_COMPONENT(JiaoBanAuto, MakeJiaoBanAuto);
