#pragma once
// A camera on a scene object: its transform gives the position and rotation, the component
// the orthographic size and the clip planes. The main camera (the last one enabled with
// isMain) keeps View::Get().camera current after every frame's updates, so that drawing,
// picking and the game's coordinate helpers all see where it is. In templates:
//   { "type": "Camera", "orthographicSize": 15, "isMain": true }

#include "engine/render/Camera.h"
#include "engine/scene/Component.h"

namespace engine {

class CameraComponent : public Component {
 public:
  float orthographicSize = Camera::kMapOrthographicSize;
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  bool isMain = true;

  // The camera as plain math, at the object's pose now.
  Camera ToCamera() const;
  // Writes this camera into the View now (the frame does it in LateUpdate).
  void Apply() const;

  // The main camera, or null.
  static CameraComponent* main();

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
};

}  // namespace engine
