#pragma once
// Moves the one orthographic map camera: flights to a building or a point with a zoom, the
// return to where a flight started, following an object, and the pan-and-zoom limits of the
// touch controller. The camera's node carries it; its pose and zoom go to the frame's view.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "core/Component_Ex.h"
#include "core/Singleton.h"
#include "engine/tween/Tween.h"
#include "world/WorldIDs.h"

class BuildingBase;
namespace engine {
class CameraComponent;
struct InputEvent;
}  // namespace engine

struct BuildingPos {
  BuildingPos() = default;
  explicit BuildingPos(int id) : ID(id) {}
  int ID = 0;
  glm::vec3 LevelUpPos{0, 75, 0};
  glm::vec3 UnlockPos{0, 75, 0};
};

// The pan-and-zoom controller: drags pan the camera in the ground plane, the wheel zooms,
// both inside bounds. Off during flights and while following.
struct CameraTouch {
  bool enabled = true;
  float minZoom = 10, maxZoom = 20;
  glm::vec2 boundsX{-120, 100}, boundsY{-100, 120};
};

class CameraManager : public SingletonComponent<CameraManager, Component_Ex> {
 public:
  std::vector<BuildingPos> BuildingPosList;
  float _moveSpeed = 150;
  float orignalSpeed = 150;
  float _size = 15;
  float upgradeSize = 20;
  CameraMoveType _curMoveType = CameraMoveType::JustMove;
  std::map<std::string, glm::vec3> _cameraPos;
  std::map<std::string, float> _cameraFOV;
  CameraTouch _cameraTouch;
  // The map's pan limits (camera x and z), set by the scene to fit the map it lays out; the
  // controller starts with them and ResetSize returns to them.
  glm::vec2 panBoundsX{-120, 100}, panBoundsY{-100, 120};
  float TipsCamSize = 15;
  int _cullingMask = -1;
  bool culling = false;
  engine::WeakRef<engine::GameObject> _follow;
  glm::vec3 FollowOffset{0.0f};

  CameraManager();

  std::string Move2Pos(const glm::vec3& pos, float size, std::function<void()> onReach);
  std::string Move2PosWithDefaultSize(const glm::vec3& pos, std::function<void()> onReach);
  std::string Move2Pos(const glm::vec3& pos, std::function<void()> onReach);
  std::string Move2Building(int buildingID, CameraMoveType type, std::function<void()> onReach);
  std::string Move2Building(std::string_view buildingID, CameraMoveType type, std::function<void()> onReach);
  std::string Move2Building(BuildingBase* building, CameraMoveType type, std::function<void()> onReach,
                            const glm::vec3& offestV3);
  std::string Move2BuildingUpgrade(BuildingBase* building, CameraMoveType type, std::function<void()> onReach,
                                   const glm::vec3& offestV3);
  void Back4Building(const std::string& Guid);
  // The identifier of the newest flight (empty before the first).
  const std::string& LastFlight() const { return lastFlight_; }
  void FollowObj(engine::GameObject* target, const glm::vec3& offset, float size);
  void EnableCameraTouch(bool enable) { _cameraTouch.enabled = enable; }
  bool IsEnableCameraTouch() const { return _cameraTouch.enabled; }
  bool IsEnableCameraMove() const { return _cameraTouch.enabled; }
  void SetCameraSpeed(float speed) { _moveSpeed = speed; }
  void RecoverCameraSpeed() { _moveSpeed = orignalSpeed; }
  void BigSize();
  void ResetSize();
  void SetCullingMask(bool isCulling) { culling = isCulling; }
  BuildingPos* GetBuildingPos(int id);
  BuildingPos* GetBuildingPos(std::string_view id);

  // The camera's pose and zoom.
  glm::vec3 Position() const;
  void SetPosition(const glm::vec3& p);
  float OrthographicSize() const { return size_; }
  void SetOrthographicSize(float s) { size_ = s; }
  bool IsFlying() const { return moveTween_.IsActive(); }

  // Touch input: pan by a canvas-space drag, zoom by wheel notches.
  void Pan(glm::vec2 canvasDelta);
  void Zoom(float notches);
  void OnMapInput(const engine::InputEvent& e);

  // Set up when the scene creates it, so that the mouse pans and zooms before anything flies.
  void Awake() override;
  void LateUpdate() override;
  // The page manager's switches go with the camera, so that the next game starts unconnected.
  void OnDestroy() override;

 protected:
  void OnSingletonInit() override;

 private:
  void ClampToBounds();
  float size_ = 15;
  engine::CameraComponent* _camera = nullptr;
  glm::quat turnedTo_{0, 0, 0, 0};  // the local rotation the last turn gave (none yet)
  bool dragging_ = false;
  glm::vec2 lastPointer_{0.0f};
  engine::TweenHandle moveTween_, sizeTween_;
  std::string lastFlight_;
};
