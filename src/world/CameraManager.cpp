/*
 * Drives the map camera from two values, the node's position and the zoom size_. Flights tween
 * both, a followed object sets the position each frame, and pointer input pans and zooms while the
 * touch controller is enabled and no flight is active. LateUpdate then writes the result to the
 * camera component or, without one, to the frame's view. A flight to a point stores where it began
 * under a fresh identifier, which Back4Building takes to fly back there. The UI reaches the camera
 * through UIHooks, connected in OnSingletonInit and cleared in OnDestroy.
 */
#include "world/CameraManager.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/GameEntry.h"
#include "data/DataIDs.h"
#include "engine/math/SameBits.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraComponent.h"
#include "engine/render/InputEvent.h"
#include "engine/render/View.h"
#include "engine/res/Fields.h"
#include "engine/tween/Tweens.h"
#include "world/BuildingBase.h"
#include "world/MapManager.h"
#include "world/WorldHooks.h"
#include "ui/UIManager.h"

namespace {
// The map camera's pitch and turn are fixed: its rotation is worked out once.
const engine::Camera& MapCamera() {
  static const engine::Camera camera = engine::Camera::MapView({});
  return camera;
}

// Works on a copy, so the shared camera from MapCamera keeps its own position and size.
engine::Camera MapViewAt(const glm::vec3& position, float size) {
  engine::Camera cam = MapCamera();
  cam.position = position;
  cam.orthographicSize = size;
  return cam;
}

// Builds 32 random hex digits with a dash before digits 8, 12, 16 and 20, which gives groups of
// 8-4-4-4-12 and 36 characters in total.
std::string NewGuid() {
  auto& rng = engine::Runtime::Current().random();
  static const char* hex = "0123456789abcdef";
  std::string g;
  for (int i = 0; i < 32; ++i) {
    if (i == 8 || i == 12 || i == 16 || i == 20) g += '-';
    g += hex[rng.Range(0, 16)];
  }
  return g;
}
}  // namespace

CameraManager::CameraManager() {
  // These entries start with the default positions; MakeCameraManager overwrites them by ID.
  // Lookups go by ID too, so the order here does not affect them.
  for (int id : {1, 2, 5, 6, 7, 8, 3, 4, 9, 11, 10}) BuildingPosList.emplace_back(id);
}

void CameraManager::Awake() {
  SingletonComponent::Awake();
  if (!IsDuplicate()) Instance();
}

void CameraManager::OnSingletonInit() {
  // RecoverCameraSpeed returns to the speed held at this moment. From here on size_ is the live
  // zoom, while _size stays the default that Move2PosWithDefaultSize flies to.
  orignalSpeed = _moveSpeed;
  size_ = _size;
  _cullingMask = -1;
  _camera = GetComponent<engine::CameraComponent>();
  // The page manager switches the touch controller; pointer input it leaves pans and zooms.
  UIHooks::setCameraTouch = [](bool on) {
    if (CameraManager* c = CameraManager::InstanceOrNull()) c->EnableCameraTouch(on);
  };
  UIHooks::getCameraTouch = [] {
    CameraManager* c = CameraManager::InstanceOrNull();
    // With no camera manager, touch is reported as enabled.
    return c ? c->IsEnableCameraTouch() : true;
  };
  UIHooks::mapInput = [](const engine::InputEvent& e) {
    if (CameraManager* c = CameraManager::InstanceOrNull()) c->OnMapInput(e);
  };
}

void CameraManager::OnDestroy() {
  UIHooks::setCameraTouch = nullptr;
  UIHooks::getCameraTouch = nullptr;
  UIHooks::mapInput = nullptr;
  SingletonComponent::OnDestroy();
}

void CameraManager::OnMapInput(const engine::InputEvent& e) {
  switch (e.kind) {
    case engine::InputEventKind::PointerDown:
      // Only the left button starts a drag; pressing another one ends a drag in progress.
      dragging_ = e.button == engine::MouseButton::Left;
      lastPointer_ = e.position;
      break;
    case engine::InputEventKind::PointerMove:
      // The held-button bit is checked as well as dragging_, so a drag whose release never arrived
      // stops panning. lastPointer_ is updated even without a drag, which keeps each delta to a
      // single move.
      if (dragging_ && (e.buttonsHeld & 1u)) Pan(e.position - lastPointer_);
      lastPointer_ = e.position;
      break;
    case engine::InputEventKind::PointerUp:
      dragging_ = false;
      break;
    case engine::InputEventKind::Wheel:
      Zoom(e.wheelDelta);
      break;
    default:
      break;
  }
}

glm::vec3 CameraManager::Position() const { return transform().position(); }
void CameraManager::SetPosition(const glm::vec3& p) { transform().SetPosition(p); }

// Tweens the zoom here and leaves the position to the overload without a size. Both work out the
// same duration from distance and speed, so they run side by side: 300 units at speed 150 take 2
// seconds. The floor of 0.001 keeps a zero speed from dividing by zero.
std::string CameraManager::Move2Pos(const glm::vec3& pos, float size, std::function<void()> onReach) {
  const float seconds = glm::length(Position() - pos) / std::max(_moveSpeed, 0.001f);
  sizeTween_.Kill();
  // The tween's callbacks hold a weak reference, so they do nothing to a manager that has been
  // destroyed.
  engine::WeakRef<CameraManager> self(this);
  sizeTween_ = engine::Tweens::To<float>([self] { return self ? self->size_ : 15.0f; },
                                         [self](float v) {
                                           if (self) self->size_ = v;
                                         },
                                         size, seconds)
                   ->SetEase(engine::Ease::InOutQuad)
                   ->SetUpdate(true)
                   ->SetTarget(this);
  return Move2Pos(pos, std::move(onReach));
}

std::string CameraManager::Move2PosWithDefaultSize(const glm::vec3& pos, std::function<void()> onReach) {
  return Move2Pos(pos, _size, std::move(onReach));
}

// Flies without choosing a zoom. It must not kill sizeTween_, because the overload with a size has
// just started it before calling here.
std::string CameraManager::Move2Pos(const glm::vec3& pos, std::function<void()> onReach) {
  std::string guid = NewGuid();
  lastFlight_ = guid;
  // The start is recorded before the new tween moves the node; Back4Building reads both maps under
  // this identifier.
  _cameraPos[guid] = Position();
  _cameraFOV[guid] = size_;
  moveTween_.Kill();
  EnableCameraTouch(false);
  const float seconds = glm::length(Position() - pos) / std::max(_moveSpeed, 0.001f);
  engine::WeakRef<CameraManager> self(this);
  moveTween_ = engine::DoMove(transform(), pos, seconds)
                   ->SetEase(engine::Ease::InOutQuad)
                   ->SetUpdate(true)
                   ->OnComplete([self, onReach = std::move(onReach)] {
                     // Touch comes back before onReach runs, so the callback can still switch it
                     // off. During the guide it stays off. onReach runs even if the manager is
                     // gone.
                     if (CameraManager* c = self.Get())
                       if (!WorldHooks::IsInGuide()) c->EnableCameraTouch(true);
                     if (onReach) onReach();
                   });
  return guid;
}

std::string CameraManager::Move2Building(int buildingID, CameraMoveType type, std::function<void()> onReach) {
  MapManager* map = GameEntry::Map();
  // A missing map becomes a null building, which the pointer overload handles.
  return Move2Building(map ? map->GetBuildingBase(buildingID) : nullptr, type, std::move(onReach), glm::vec3(0));
}

std::string CameraManager::Move2Building(std::string_view buildingID, CameraMoveType type,
                                         std::function<void()> onReach) {
  MapManager* map = GameEntry::Map();
  return Move2Building(map ? map->GetBuildingBase(buildingID) : nullptr, type, std::move(onReach), glm::vec3(0));
}

std::string CameraManager::Move2Building(BuildingBase* building, CameraMoveType type, std::function<void()> onReach,
                                         const glm::vec3& offestV3) {
  _curMoveType = type;
  BuildingPos* pos = building ? GetBuildingPos(building->ID) : nullptr;
  // Without a known position there is no flight: onReach runs at once so that the caller's
  // sequence continues. The empty identifier returned has no stored start, so Back4Building
  // ignores it.
  if (!pos) {
    if (onReach) onReach();
    return {};
  }
  // Types other than LevelUp use UnlockPos.
  const glm::vec3 target = (type == CameraMoveType::LevelUp ? pos->LevelUpPos : pos->UnlockPos) + offestV3;
  return Move2Pos(target, upgradeSize, std::move(onReach));
}

std::string CameraManager::Move2BuildingUpgrade(BuildingBase* building, CameraMoveType type,
                                                std::function<void()> onReach, const glm::vec3& offestV3) {
  return Move2Building(building, type, std::move(onReach), offestV3);
}

// Flies back to the position and zoom stored for this identifier. An unknown one returns before
// touch or a running flight is changed.
void CameraManager::Back4Building(const std::string& Guid) {
  auto p = _cameraPos.find(Guid);
  auto s = _cameraFOV.find(Guid);
  if (p == _cameraPos.end() || s == _cameraFOV.end()) return;
  EnableCameraTouch(false);
  sizeTween_.Kill();
  moveTween_.Kill();
  const glm::vec3 pos = p->second;
  const float size = s->second;
  const float seconds = glm::length(Position() - pos) / std::max(_moveSpeed, 0.001f);
  engine::WeakRef<CameraManager> self(this);
  sizeTween_ = engine::Tweens::To<float>([self] { return self ? self->size_ : 15.0f; },
                                         [self](float v) {
                                           if (self) self->size_ = v;
                                         },
                                         size, seconds)
                   ->SetEase(engine::Ease::InOutQuad)
                   ->SetTarget(this);
  // Guid is captured by value, since the caller's string may be gone by the time the flight ends.
  // Erasing the entries on completion means a finished return cannot be repeated.
  moveTween_ = engine::DoMove(transform(), pos, seconds)->SetEase(engine::Ease::InOutQuad)->OnComplete([self, Guid] {
    if (CameraManager* c = self.Get()) {
      c->EnableCameraTouch(true);
      c->_cameraPos.erase(Guid);
      c->_cameraFOV.erase(Guid);
    }
  });
}

// A null target ends the following but leaves touch as it was, so the caller has to enable it
// again. The zoom jumps to size at once, while the position changes in the next LateUpdate.
void CameraManager::FollowObj(engine::GameObject* target, const glm::vec3& offset, float size) {
  _follow.Reset();
  if (!target) return;
  FollowOffset = offset;
  size_ = size;
  _follow = engine::WeakRef<engine::GameObject>(target);
  EnableCameraTouch(false);
}

// Only widens the limits; the current position and zoom stay.
void CameraManager::BigSize() {
  _cameraTouch.minZoom = 2;
  _cameraTouch.maxZoom = 150;
  _cameraTouch.boundsX = {-1000, 1000};
  _cameraTouch.boundsY = {-1000, 1000};
}

// A camera already outside these limits is pulled back by the next Pan or Zoom, not here.
void CameraManager::ResetSize() {
  _cameraTouch.minZoom = 10;
  _cameraTouch.maxZoom = 20;
  _cameraTouch.boundsX = panBoundsX;
  _cameraTouch.boundsY = panBoundsY;
}

// The pointer refers into BuildingPosList and is invalid once the vector grows.
BuildingPos* CameraManager::GetBuildingPos(int id) {
  for (BuildingPos& p : BuildingPosList)
    if (p.ID == id) return &p;
  return nullptr;
}

BuildingPos* CameraManager::GetBuildingPos(std::string_view id) {
  auto v = EnumParse<SweetBuildingID>(id);
  return v ? GetBuildingPos(static_cast<int>(*v)) : nullptr;
}

// boundsY limits z, the second axis of the ground plane; the height is left alone.
void CameraManager::ClampToBounds() {
  glm::vec3 p = Position();
  p.x = std::clamp(p.x, _cameraTouch.boundsX.x, _cameraTouch.boundsX.y);
  p.z = std::clamp(p.z, _cameraTouch.boundsY.x, _cameraTouch.boundsY.y);
  SetPosition(p);
}

void CameraManager::Pan(glm::vec2 canvasDelta) {
  if (!_cameraTouch.enabled || IsFlying()) return;
  const engine::Camera& cam = engine::View::Get().camera;
  // A span of 1920 canvas units covers twice size_ in world units. At size 15 that is 30 / 1920,
  // so a drag of 64 units moves the camera by 1.
  const float unitsPerCanvas = 2.0f * size_ / 1920.0f;
  glm::vec3 right = cam.right(), up = cam.up();
  // Dropping the height and normalizing again keeps the pan level and stops the camera's pitch
  // from shortening it. The length checks avoid normalizing a zero vector.
  right.y = 0;
  up.y = 0;
  if (glm::length(up) > 0) up = glm::normalize(up);
  if (glm::length(right) > 0) right = glm::normalize(right);
  SetPosition(Position() - right * canvasDelta.x * unitsPerCanvas + up * canvasDelta.y * unitsPerCanvas);
  ClampToBounds();
}

void CameraManager::Zoom(float notches) {
  if (!_cameraTouch.enabled || IsFlying()) return;
  // Positive notches zoom in: with limits 10 to 20, size 15 and 3 notches give 12, and 8 notches
  // stop at 10.
  size_ = std::clamp(size_ - notches, _cameraTouch.minZoom, _cameraTouch.maxZoom);
}

void CameraManager::LateUpdate() {
  if (engine::GameObject* target = _follow.Get()) {
    const glm::vec3 t = target->transform().position();
    // The target's own height is ignored, so the camera stays at 75 plus the offset when the
    // target climbs.
    SetPosition({t.x + FollowOffset.x, 75 + FollowOffset.y, t.z + FollowOffset.z});
  }
  TipsCamSize = size_;
  // A camera at the root that still holds the turn it was given last needs no new one:
  // turning it again to the same fixed rotation would give the same bits.
  engine::Transform& t = transform();
  // turnedTo_ starts as a zero quaternion, which is no rotation, so the first frame does turn the
  // camera. Under a parent the turn is repeated each frame, because the parent may have rotated.
  if (t.parent() || !engine::SameBits(t.localRotation(), turnedTo_)) {
    t.SetRotation(MapCamera().rotation);
    turnedTo_ = t.localRotation();
  }
  if (_camera) {
    _camera->orthographicSize = size_;
    _camera->Apply();
  } else {
    engine::Camera& cam = engine::View::Get().camera;
    // Replacing the whole camera would lose the view's aspect, so it is carried over.
    const float aspect = cam.aspect;
    cam = MapViewAt(Position(), size_);
    cam.aspect = aspect;
  }
}

namespace {
engine::Component* MakeCameraManager(engine::GameObject& go, const nlohmann::json& f, engine::FieldContext& ctx) {
  auto* c = go.AddComponent<CameraManager>();
  engine::ReadField(f, "_moveSpeed", c->_moveSpeed, ctx);
  engine::ReadField(f, "_size", c->_size, ctx);
  engine::ReadField(f, "upgradeSize", c->upgradeSize, ctx);
  engine::ReadField(f, "panBoundsX", c->panBoundsX, ctx);
  engine::ReadField(f, "panBoundsY", c->panBoundsY, ctx);
  // The controller has its own copy of the limits, so it has to be refreshed after the scene's
  // values are read.
  c->_cameraTouch.boundsX = c->panBoundsX;
  c->_cameraTouch.boundsY = c->panBoundsY;
  if (auto it = f.find("BuildingPosList"); it != f.end() && it->is_array()) {
    for (const auto& e : *it) {
      BuildingPos p;
      engine::ReadField(e, "ID", p.ID, ctx);
      engine::ReadField(e, "LevelUpPos", p.LevelUpPos, ctx);
      engine::ReadField(e, "UnlockPos", p.UnlockPos, ctx);
      // A known ID is replaced in place and a new one appended, so IDs stay unique and buildings
      // the scene does not list keep their defaults.
      if (BuildingPos* known = c->GetBuildingPos(p.ID)) {
        *known = p;
      } else {
        c->BuildingPosList.push_back(p);
      }
    }
  }
  return c;
}
}  // namespace
SW_REGISTER_COMPONENT(CameraManager, MakeCameraManager);
SW_REGISTER_SERVICE(Camera, CameraManager);
