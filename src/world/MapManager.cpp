/*
 * Starts the map's buildings and turns short taps into pages and camera flights. Init gathers
 * buildings and equipment into lists, which the look-ups then walk. A press casts a ray and
 * records its target in flags and weak references, and a quick release close to it acts on that
 * record. Tapping a building hands the camera a callback that opens a page; the flight's ID is
 * kept, and once that page is gone Update sends the camera back.
 */
#include "world/MapManager.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/GameDataManager.h"
#include "core/GameEntry.h"
#include "core/UserData.h"
#include "data/DataManager.h"
#include "data/SweetBuildingData.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/View.h"
#include "engine/res/Fields.h"
#include "engine/time/Time.h"
#include "engine/ui/UISystem.h"
#include "world/Aircraft.h"
#include "world/BuildingBase.h"
#include "world/CameraManager.h"
#include "world/EquipmentBase.h"
#include "world/WorkersBridge.h"
#include "world/WorldHooks.h"
#include "ui/UIManager.h"

namespace {
constexpr glm::vec2 kCanvas{1080.0f, 1920.0f};
constexpr int kBuildingLayer = 8;
constexpr int kTouchStaffLayer = 9;
}  // namespace

// Canvas y runs down and viewport y runs up, hence the flip: canvas (540, 480) becomes viewport
// (0.5, 0.75).
engine::Ray MapPointerRay(glm::vec2 p) {
  return engine::View::Get().camera.ViewportPointToRay({p.x / kCanvas.x, 1.0f - p.y / kCanvas.y});
}

// canvasPoint is written even when the result is false, so callers must check the result before
// using it.
bool MapCanvasPoint(const glm::vec3& world, glm::vec2& canvasPoint) {
  glm::vec3 v = engine::View::Get().camera.WorldToViewportPoint(world);
  canvasPoint = {v.x * kCanvas.x, (1.0f - v.y) * kCanvas.y};
  return v.z > 0;
}

void MapManager::OnSingletonInit() {
  engine::LayerMask::SetLayerName(kBuildingLayer, "Building");
  engine::LayerMask::SetLayerName(kTouchStaffLayer, "TouchStaff");
  // A mask that is already set is kept; 0 is replaced by the single layer's bit, 1 << 8 = 256 for
  // buildings.
  if (buildMask == 0) buildMask = 1 << kBuildingLayer;
  if (touchStaffMask == 0) touchStaffMask = 1 << kTouchStaffLayer;
}

void MapManager::Init() {
  // The flag is set before any work, so a repeated or nested call returns at once and no building
  // is started twice from here.
  if (inited_) return;
  inited_ = true;
  // The scene's roots come alive one after another; the map's must be awake before its
  // buildings start work (routines need an active object).
  engine::GameObject& root = transform().root().gameObject();
  if (!root.activeSelf()) root.SetActive(true);
  if (!gameObject().activeSelf()) gameObject().SetActive(true);

  allBuildingBaseList = GetComponentsInChildren<BuildingBase>(true);
  equipmentList = GetComponentsInChildren<EquipmentBase>(true);
  secondFactorylist.clear();
  const bool guideDone = WorldHooks::GuideCompleted();
  DataManager* data = GameEntry::Data();
  for (BuildingBase* b : allBuildingBaseList) {
    // While the tutorial is unfinished, each start puts buildings 1 and 2 back to level 0. The
    // money is set, not added, so it is still 500 after both have passed through here.
    if (!guideDone && (b->ID == 1 || b->ID == 2) && data) {
      data->SetMoney(500);
      if (SweetBuildingData* d = data->GetSweetBuildingData(static_cast<SweetBuildingID>(b->ID))) {
        d->SetLevel(0);
        // A construction begun by an unfinished tutorial would otherwise complete on its own.
        if (d->InBuilding()) {
          d->SetInBuilding(false);
          if (GameDataManager* store = GameEntry::GameData()) store->SetBool(b->BuildingStateKey(), false);
        }
      }
    }
    b->Init();
    if (b->isSecondFactory) secondFactorylist.push_back(b);
    // Work starts straight after the building's own Init, inside the same loop, so buildings later
    // in the list may not be initialised yet at that moment.
    if (b->Data && b->Data->IsUnlock()) b->BuildingStartWork();
  }
}

// The first match wins; an unknown ID, or a call before Init has filled the list, gives nullptr.
EquipmentBase* MapManager::GetEquipment(EquipmentID ID) const {
  for (EquipmentBase* e : equipmentList)
    if (e->EID == ID) return e;
  return nullptr;
}

BuildingBase* MapManager::GetBuildingBase(int ID) const {
  for (BuildingBase* b : allBuildingBaseList)
    if (b->ID == ID) return b;
  return nullptr;
}

BuildingBase* MapManager::GetBuildingBase(std::string_view ID) const {
  for (BuildingBase* b : allBuildingBaseList)
    if (b->IDName() == ID) return b;
  return nullptr;
}

// Buildings without data are not counted. CanBuilding allows a new construction only while this is
// 0.
int MapManager::GetBuildBuildingNum() const {
  int n = 0;
  for (BuildingBase* b : allBuildingBaseList)
    if (b->Data && b->InBuildingNow()) ++n;
  return n;
}

BuildingBase* MapManager::GetBuildBuilding() const {
  for (BuildingBase* b : allBuildingBaseList)
    if (b->Data && b->InBuildingNow()) return b;
  return nullptr;
}

// Goes by level, whatever the name suggests: second factories at level 1 or higher are returned.
std::vector<BuildingBase*> MapManager::GetLockSencondFactory() const {
  std::vector<BuildingBase*> out;
  for (BuildingBase* b : secondFactorylist)
    if (b->Data && b->Data->Level() >= 1) out.push_back(b);
  return out;
}

// Draws without repeats, since each pick is erased from the local pool. Any count other than 1 or
// 2 gives an empty list, and asking for 2 with one factory in the pool gives just that one.
std::vector<BuildingBase*> MapManager::GetRandomLockSencondFactory(int count) const {
  if (count != 1 && count != 2) return {};
  std::vector<BuildingBase*> pool = GetLockSencondFactory();
  std::vector<BuildingBase*> out;
  auto& rng = engine::Runtime::Current().random();
  for (int i = 0; i < count && !pool.empty(); ++i) {
    const int k = rng.Range(0, static_cast<int>(pool.size()));
    out.push_back(pool[static_cast<std::size_t>(k)]);
    pool.erase(pool.begin() + k);
  }
  return out;
}

// ---- taps ---------------------------------------------------------------------------------

glm::vec3 MapManager::ProjectPointer(glm::vec2 p) const {
  // As the game does it: the pointer's screen position put through the world-to-screen
  // projection; only distances between two such points are compared.
  const glm::vec3 screen{p.x, kCanvas.y - p.y, 0.0f};
  return engine::View::Get().camera.WorldToScreenPoint(screen, kCanvas);
}

// Resets the flags only; the weak references keep their targets until a later press replaces them.
void MapManager::ClearHits() {
  isHitBuilding = isHitYunDaoStaff = isHitAircaft = isHitMoneyBox = isHitDanGaoStaff = isHitEmployee = false;
}

void MapManager::Update() {
  clickTimer += engine::Time::deltaTime();
  ReturnAfterPage();
  auto& ui = engine::ui::UISystem::Get();
  // Press is handled before release, so both arriving in one frame still make a tap, with
  // clickTimer at 0.
  if (ui.GetPointerDown()) OnPress(ui.pointerPosition());
  if (ui.GetPointerUp()) OnRelease(ui.pointerPosition());
}

void MapManager::OnPress(glm::vec2 p) {
  clickTimer = 0;
  if (engine::ui::UISystem::Get().IsPointerOverUI(p)) return;
  const engine::Ray ray = MapPointerRay(p);
  engine::RaycastHit hit;
  // The staff layers are tried before the buildings. A hit here ends the press even when no kind
  // matches, so a building behind is not selected.
  if (engine::Physics::Raycast(ray, hit, engine::Physics::kInfinity, touchStaffMask)) {
    _hitInfo = hit;
    clickPos = ProjectPointer(p);
    engine::GameObject& go = hit.collider->gameObject();
    engine::Component* staff = nullptr;
    const auto kind = workers_bridge::TouchTarget(go, &staff);
    // All five references are dropped first, so only the target of this press can remain set.
    danGaoStaff.Reset();
    helpStaff.Reset();
    touchEmployee.Reset();
    moneyAircraft.Reset();
    moneyBox.Reset();
    if (kind == workers_bridge::TouchKind::YunDaoStaff) {
      isHitYunDaoStaff = true;
      helpStaff = engine::WeakRef<engine::Component>(staff);
    } else if (auto* air = go.GetComponentInParent<Money_Aircraft>()) {
      isHitAircaft = true;
      moneyAircraft = engine::WeakRef<Money_Aircraft>(air);
    } else if (auto* box = go.GetComponentInParent<AircraftMoneyBox>()) {
      isHitMoneyBox = true;
      moneyBox = engine::WeakRef<AircraftMoneyBox>(box);
    } else if (kind == workers_bridge::TouchKind::DanGaoStaff) {
      isHitDanGaoStaff = true;
      danGaoStaff = engine::WeakRef<engine::Component>(staff);
    } else if (kind == workers_bridge::TouchKind::Employee) {
      isHitEmployee = true;
      touchEmployee = engine::WeakRef<engine::Component>(staff);
    }
    return;
  }
  if (engine::Physics::Raycast(ray, hit, engine::Physics::kInfinity, buildMask)) {
    _hitInfo = hit;
    BuildingBase* b = hit.collider->gameObject().GetComponentInParent<BuildingBase>();
    CurSelectBuilding = engine::WeakRef<BuildingBase>(b);
    // A collider with no BuildingBase above it empties the selection and raises no flag.
    if (b) {
      isHitBuilding = true;
      clickPos = ProjectPointer(p);
    }
  }
}

void MapManager::OnRelease(glm::vec2 p) {
  if (clickTimer >= 0.5f) return;
  const glm::vec3 release = ProjectPointer(p);
  // The limit is in ProjectPointer's units, not canvas pixels, so changing that projection changes
  // how far a finger may slide.
  if (glm::length(release - clickPos) < 1500.0f) {
    if (isHitYunDaoStaff) {
      WorldHooks::Open("UIPage_Help", nullptr);
    } else if (isHitDanGaoStaff) {
      WorldHooks::Open("UIPage_Cake", nullptr);
    } else if (isHitAircaft) {
      WorldHooks::Open("UIPage_AirShip", nullptr);
    } else if (isHitMoneyBox) {
      if (AircraftMoneyBox* box = moneyBox.Get()) box->GetMoneyBox();
    } else if (isHitEmployee) {
      workers_bridge::TouchEmployee(touchEmployee.Get());
    } else if (isHitBuilding) {
      ActOnBuilding(CurSelectBuilding.Get());
    }
  }
  ClearHits();
}

void MapManager::ActOnBuilding(BuildingBase* b) {
  if (!b || !b->Data) return;
  // The lock is checked before the IDs, so buildings 10 and 11 also get the build page until they
  // are unlocked.
  if (!b->Data->IsUnlock()) {
    FlyAndOpen(b, "UIPage_Build", glm::vec3(0), false);
  } else if (b->ID == 11) {
    FlyAndOpen(b, "UIPage_Treasury", glm::vec3(0), false);
  } else if (b->ID == 10) {
    glm::vec3 offset(0);
    if (_hitInfo.collider) {
      const glm::vec3 c = _hitInfo.collider->center;
      // The shift takes its side from the collider centre's x and its size from the centre's full
      // length: (3, 0, 4) gives 2 * 5 = 10, (-3, 0, 4) gives -10.
      offset.x = (c.x < 0 ? -2.0f : 2.0f) * glm::length(c);
      feiTingColliderCenter = c;
    }
    FlyAndOpen(b, "UIPage_UpgradeAndStaff", offset, true);
  } else {
    FlyAndOpen(b, "UIPage_UpgradeAndStaff", glm::vec3(0), true);
  }
}

void MapManager::FlyAndOpen(BuildingBase* b, const char* pageName, const glm::vec3& offset, bool upgradeFlight) {
  CameraManager* cam = GameEntry::Camera();
  if (!cam) return;
  // The callback may run after the building or the map is gone, so it holds weak references and
  // its own copy of the page name.
  engine::WeakRef<BuildingBase> ref(b);
  engine::WeakRef<MapManager> self(this);
  const std::string page = pageName;
  auto open = [ref, self, page] {
    WorldHooks::Open(page, ref.Get());
    UIManager* ui = GameEntry::UI();
    if (MapManager* map = self.Get()) map->returnPageOpened_ = ui && ui->GetUI(page);
  };
  returnPage_ = page;
  // Cleared before the flight is requested, so that a callback run during the request would not
  // have its result overwritten.
  returnPageOpened_ = false;
  cameraMoveGuid = upgradeFlight ? cam->Move2BuildingUpgrade(b, CameraMoveType::Unlock, open, offset)
                                 : cam->Move2Building(b, CameraMoveType::Unlock, open, offset);
}

void MapManager::ReturnAfterPage() {
  // Until the callback has seen the page open, a missing page means the flight is still under way.
  // Without this check the camera would be called back at once.
  if (returnPage_.empty() || !returnPageOpened_) return;
  UIManager* ui = GameEntry::UI();
  if (ui && ui->GetUI(returnPage_)) return;
  // Forgotten before the checks below, so the return is attempted once per page, even if it is
  // then declined.
  returnPage_.clear();
  CameraManager* cam = GameEntry::Camera();
  // Another flight since (to the vault, to a prerequisite, the tutorial's) keeps the camera.
  if (!cam || cameraMoveGuid.empty() || cam->LastFlight() != cameraMoveGuid || WorldHooks::IsInGuide()) return;
  cam->Back4Building(cameraMoveGuid);
}

// ---- registration -------------------------------------------------------------------------

namespace {
engine::Component* MakeMapManager(engine::GameObject& go, const nlohmann::json& f, engine::FieldContext& ctx) {
  auto* m = go.AddComponent<MapManager>();
  engine::ReadField(f, "buildMask", m->buildMask, ctx);
  engine::ReadField(f, "touchStaffMask", m->touchStaffMask, ctx);
  return m;
}
void InitMap(MapManager* map) { map->Init(); }
// Registers InitMap during static initialisation; the comma expression supplies the value that the
// constant needs.
[[maybe_unused]] const bool sw_map_init_registered = (GameEntry::RegisterMapInit(&InitMap), true);
}  // namespace
SW_REGISTER_COMPONENT(MapManager, MakeMapManager);
SW_REGISTER_SERVICE(Map, MapManager);
