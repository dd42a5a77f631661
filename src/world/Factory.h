#pragma once
// The eight production buildings: once unlocked a factory starts its workers and runs an
// endless production routine over its lines (1 to 3, the belt count). Conveyor mode sends
// each product along its line's path into the line's output box; pack mode fills the box in
// place. Also the moving product model, the liquid fill, the delivery conveyor and the two
// decorative drivers.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "core/PoolObj.h"
#include "engine/routine/Routine.h"
#include "world/BuildingBase.h"
#include "world/ContainerBox.h"
#include "world/WorldIDs.h"

class StorageBox;
class MachineBox;
class MapConveyor;
class ParticlePackageControl;
namespace engine {
class AudioSource;
class ParticleSystem;
}  // namespace engine

struct ConveyorBeltData {
  ConveyorBeltID ID = ConveyorBeltID::First;
  engine::WeakRef<engine::GameObject> PathsTransform;
  engine::WeakRef<StorageBox> ProductBox;
};

struct ParticlePackData {
  int ID = 0;
  engine::WeakRef<ParticlePackageControl> particleControl;
  engine::WeakRef<StorageBox> ProductBox;
};

class Factory : public BuildingBase {
 public:
  FactoryProductionMode ProductionMode = FactoryProductionMode::ConveyorMode;
  ::ProductID productID = ::ProductID::Null;
  std::vector<StorageBox*> storageBoxes;
  std::vector<MachineBox*> machineBox;
  MapConveyor* conveyor = nullptr;
  int costRatios = 1;
  float checkInterval = 0.3f;
  float productSpeed = 1;
  std::vector<glm::vec3> productPathV3;
  engine::WeakRef<engine::GameObject> preParentPoint;
  std::vector<engine::WeakRef<engine::GameObject>> ConverBeltModels;
  std::vector<ParticlePackData> particlePackData;
  std::vector<ConveyorBeltData> conveyorBeltDatas;
  int curConveyorBeltNumbers = 1;
  std::map<ConveyorBeltID, std::vector<glm::vec3>> ConveyorBeltPathV3;
  float pathDecisionIntervalTime = 0.2f;
  engine::RoutineHandle CreateProductCo;
  engine::AudioSource* chuansongdaiSource = nullptr;

  void Init() override;
  void BuildingStartWork() override;
  void AddConveyorBelt() override;
  virtual engine::Routine Special_CreateProductsCo();
  virtual engine::Routine ConveyorBelt_CreateProductsCo();

  void StartProducingDesserts();
  void StopProducingDesserts();
  // "Special_CreateProductsCo" / "ConveyorBelt_CreateProductsCo"; empty (warned) otherwise.
  std::string SelectProductionMode(FactoryProductionMode mode);
  const std::vector<glm::vec3>& GetConveyorBeltPath(int line);
  bool IsProductBoxFull(StorageBox* box) const;
  bool SwitchToConveyorBelt(int i);
  int PathDescision(int i);
  MachineBox* GetRawProductBox(int i);
  bool UseRawProductCreateOneProduct(int i);
  void SetConveyorBeltNumbers(int n) { curConveyorBeltNumbers = n; }
  void UpdateConveyorBeltModel(int number);
  void LoadConveyorBeltPath(std::vector<ConveyorBeltData>& lines);
  void OpenBuildUI();

  void CreateOneProduct(const std::string& productName, const std::vector<glm::vec3>& pathV3, float moveSpeed,
                        StorageBox* productBox);
  void CreateOneProduct(float time, ParticlePackData& line);

  // Products made since start-up (for tests and the state dump).
  long long producedCount = 0;

 private:
  StorageBox* LineBox(int i);
};

// A product model that rides a conveyor path (pooled).
class ProductControl : public PoolObj {
 public:
  std::map<const std::vector<glm::vec3>*, float> tempPathLength;
  ::ProductID productID = ::ProductID::Null;
  glm::quat rotate{1, 0, 0, 0};

  void SetPosition(const glm::vec3& pos);
  // With no path nothing happens (the callback never runs).
  void ProductMove(const std::vector<glm::vec3>& pathV3, float speed, std::function<void()> onReachedCallback);
  void OnRecycle() override;
};

// The liquid fill of a pack-mode line.
class ParticlePackageControl : public engine::Component {
 public:
  engine::ParticleSystem* _particleSystem = nullptr;
  engine::WeakRef<engine::GameObject> YeTiMian;
  glm::vec3 endPos{0, 0, 0.17f};
  glm::vec3 startScale{0.7f, 0.7f, 0.7f};

  void Init();
  void CreatOneProduct(float time, std::function<void()> action);
  void RaiseWater(float time);
};

// A conveyor that carries a delivered box into a machine.
class MapConveyor : public ContainerBox {
 public:
  std::string TransferObject;
  bool isBoxModel = true;
  engine::WeakRef<ContainerBox> DeliverBox;
  engine::WeakRef<engine::GameObject> startTrans;
  engine::WeakRef<engine::GameObject> endTrans;
  float moveSpeed = 2;  // seconds per trip
  engine::WeakRef<engine::GameObject> SmokeTx;
  engine::ParticleSystem* smokeParticles = nullptr;

  void OnEnable() override;
  ProductControl* SpawnProductBox();
  void AddProduct(int numbers) override;
  using ContainerBox::AddProduct;

  int boxesInFlight = 0;
};

// Scrolls the belt texture.
class ChuansongdaiAuto : public engine::Component {
 public:
  float baseSpeed = 0.15f;
  bool IsRun = true;
  float speedMultipleNum = 1;
  float textureOffset = 0;
  void ChanageSpeedMultipleNum(float mult) { speedMultipleNum = mult; }
  void Update() override;
};

// Spins the mixer forever.
class JiaoBanAuto : public engine::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
};
