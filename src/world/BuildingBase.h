#pragma once
// A building of the factory map: ties its scene object to its progression record, shows
// locked / under construction / unlocked, runs the construction timer on the wall clock,
// pairs second-level factories with the first-level building they unlock, and raises the
// can-upgrade bubble. Factory, ProductStoreManager, AircraftManager and MoneyVault derive.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "core/Component_Ex.h"
#include "core/GameDataManager.h"
#include "data/DataEnums.h"
#include "engine/scene/GameObject.h"

struct SweetBuildingData;
class EmployeeManager;
class BuildingHeadTimeTips;
class CanBuildTips;
namespace engine {
class Animator;
class ParticleSystem;
namespace ui {
class Slider;
class Text;
}  // namespace ui
}  // namespace engine

class BuildingBase : public Component_Ex {
  // An answer worked out from the store and the tables alone, for one record: worked out
  // again only when the store changed in a way that could alter it, or the record is another.
  struct StoreAnswer {
    const SweetBuildingData* data = nullptr;
    StoredAnswer<bool> answer;
    template <typename Compute>
    bool Of(const SweetBuildingData* record, Compute compute);
  };

 public:
  int ID = 0;  // SweetBuildingID
  float timer = 0;
  SweetBuildingData* Data = nullptr;

 private:
  // Read in every fixed step with the two above: kept on their cache line.
  StoreAnswer inBuilding_;

 public:
  engine::WeakRef<engine::GameObject> objLock;
  BuildingHeadTimeTips* HeadTimeTips = nullptr;
  engine::WeakRef<engine::ParticleSystem> BuildSmoke;
  engine::WeakRef<engine::GameObject> BuildChuiziAni;
  engine::WeakRef<engine::GameObject> BuildAddAni;
  engine::Transform* UpgradePSPoint = nullptr;
  engine::ParticleSystem* UpgradePS = nullptr;
  CanBuildTips* CanBuildTip = nullptr;
  engine::WeakRef<engine::GameObject> objUnLock;
  std::vector<EmployeeManager*> EmployeeManagers;
  bool isSecondFactory = false;

  void DoEvent(EventID eventID, const EventArgs& param) override;
  bool HandlesEvent(EventID eventID) const override {
    return eventID == EventID::AddEmployee || eventID == EventID::AddConveyorBelt;
  }
  virtual void Init();
  virtual void OnBuildByDiamondComplete(int diamond);
  virtual void DoBuild();
  virtual void BuildingStartWork() {}
  virtual void AddEmployee(::EmployeeType) {}
  virtual void AddConveyorBelt();
  void OnBuildComplete();
  void UpgradePlayPS();

  void FixedUpdate() override;

  // The SweetBuildingID member name of ID ("巧克力工厂").
  std::string IDName() const;
  // The scene-object name + "BuildingState".
  std::string BuildingStateKey() const;
  bool IsInited() const { return Data != nullptr; }

  static bool IsSecondFactoryID(int id) { return id == 2 || id == 4 || id == 6 || id == 8; }
  // 2→1, 4→3, 6→5, 8→7; 0 for anything else.
  static int PairedFirstFactoryID(int id);

  // Data->InBuilding(), worked out again only when the store changed (asked in every fixed step
  // and by the top bar's count of constructions).
  bool InBuildingNow();

 private:
  void TickBubble();
  bool BubbleDue();
  bool AffordableWithEveryRewardTaken() const;
  StoreAnswer bubble_;
};

// The vault: a building with no behaviour of its own.
class MoneyVault : public BuildingBase {};

// Nothing refers to it; kept so that scenes naming it load.
class FactoryManager : public engine::Component {};

// The construction countdown over a building: a camera-facing bar of the time left with the
// time written on it, drawn in the world while its node is active (a construction runs).
class BuildingHeadTimeTips : public engine::Component {
 public:
  engine::WeakRef<engine::ui::Slider> remain_slider;
  engine::WeakRef<engine::ui::Text> remain_text;
  void UpdateBuildTime(int time, int total);
  float shownFraction = 0;
  std::string shownText;
  float scale = 0.018f;  // world units per bar unit (the scene sets it to suit the map's scale)

 private:
  void DrawBar();
};

// The can-upgrade bubble; it faces the camera.
class CanBuildTips : public engine::Component {
 public:
  engine::WeakRef<engine::Animator> tipAnim;
  void PlayTip();
  void Hide();
  void LateUpdate() override;
  void OnDisable() override;

 private:
  glm::quat faced_{0, 0, 0, 0};
  unsigned seenChange_ = 0;
};
