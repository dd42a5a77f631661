#pragma once
// The registry of the factory map: finds every building and piece of equipment below its
// node at start-up, initialises the buildings, answers look-ups by ID, and turns the
// player's taps into actions. Service slot Map.

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "core/Component_Ex.h"
#include "core/Singleton.h"
#include "engine/physics/Physics.h"
#include "world/WorldIDs.h"

class BuildingBase;
class EquipmentBase;
class ProductStoreManager;
class Money_Aircraft;
class AircraftMoneyBox;

class MapManager : public SingletonComponent<MapManager, Component_Ex> {
 public:
  std::vector<EquipmentBase*> equipmentList;
  std::vector<BuildingBase*> allBuildingBaseList;
  std::vector<BuildingBase*> secondFactorylist;
  engine::WeakRef<BuildingBase> CurSelectBuilding;
  ProductStoreManager* productStoreBuild = nullptr;
  engine::RaycastHit _hitInfo;
  std::string cameraMoveGuid;
  bool isHitBuilding = false, isHitYunDaoStaff = false, isHitAircaft = false, isHitMoneyBox = false,
       isHitDanGaoStaff = false, isHitEmployee = false;
  glm::vec3 clickPos{0.0f};
  float clickTimer = 0;
  int buildMask = 0;       // layers of the building colliders
  int touchStaffMask = 0;  // visitors, the money airship, money boxes, workers
  engine::WeakRef<engine::Component> danGaoStaff, helpStaff, touchEmployee;
  engine::WeakRef<Money_Aircraft> moneyAircraft;
  engine::WeakRef<AircraftMoneyBox> moneyBox;
  glm::vec3 feiTingColliderCenter{0.0f};

  void Init();
  bool IsInited() const { return inited_; }

  EquipmentBase* GetEquipment(EquipmentID ID) const;
  BuildingBase* GetBuildingBase(int ID) const;
  BuildingBase* GetBuildingBase(std::string_view ID) const;
  bool CanBuilding() const { return GetBuildBuildingNum() <= 0; }
  int GetBuildBuildingNum() const;
  BuildingBase* GetBuildBuilding() const;
  std::vector<BuildingBase*> GetLockSencondFactory() const;
  std::vector<BuildingBase*> GetRandomLockSencondFactory(int count) const;

  void Update() override;

  // The pointer as the map reads it: held, pressed and released this frame, canvas position.
  // Headless tests and the tap command drive it through the UI's input router.
  void OnPress(glm::vec2 canvasPoint);
  void OnRelease(glm::vec2 canvasPoint);
  // What a tap on a building does: the camera flies there and the building's page opens.
  void ActOnBuilding(BuildingBase* building);

 protected:
  void OnSingletonInit() override;

 private:
  glm::vec3 ProjectPointer(glm::vec2 canvasPoint) const;
  void ClearHits();
  // Flies to the building, opens its page there, and remembers the flight so that the camera
  // goes back to where it was when that page closes.
  void FlyAndOpen(BuildingBase* building, const char* pageName, const glm::vec3& offset, bool upgradeFlight);
  void ReturnAfterPage();
  bool inited_ = false;
  std::string returnPage_;  // the page whose closing takes the camera back (cameraMoveGuid's flight)
  bool returnPageOpened_ = false;
};

// Canvas point (1080 × 1920 reference, y down) to the map camera's ray.
engine::Ray MapPointerRay(glm::vec2 canvasPoint);
// World point to canvas point (y down); false when it is behind the camera.
bool MapCanvasPoint(const glm::vec3& world, glm::vec2& canvasPoint);
