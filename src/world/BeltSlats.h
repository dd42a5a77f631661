#pragma once
// The moving surface of a conveyor belt: slats spaced evenly along the belt's local z that
// ride with the belt texture's offset (the ChuansongdaiAuto on the same object, one offset
// unit per belt length) and wrap from the far end back to the near one. The slats are the
// children of the node `slats` names; only their z is moved. They are placed when a frame is
// drawn (before the world's draw pass), so a headless run that draws nothing pays nothing.

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class ChuansongdaiAuto;
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class BeltSlats : public engine::Component {
 public:
  float length = 1;  // along local z, centred on the node
  engine::WeakRef<engine::GameObject> slats;

  void OnEnable() override;
  void OnDisable() override;

  // Puts the slats where the belt's offset has taken them (when a frame is drawn).
  void Draw();

  // Local z of slat i of n at this texture offset: at offset 0 the slats sit at the starts of
  // n equal cells from -length/2; a whole offset moves each one belt length, back where it was.
  static float SlatZ(int i, int n, float offset, float length);

 private:
  bool found_ = false;
  ChuansongdaiAuto* belt_ = nullptr;
  std::vector<engine::Transform*> slats_;
  float shownOffset_ = -1;
};
