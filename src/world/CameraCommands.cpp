// The scenario runner's camera command: the player pans the map to a building's view or to a
// camera position, at the zoom given or the current one (no flight).
#include <cstdlib>
#include <string>

#include "core/GameEntry.h"
#include "core/ScenarioCommands.h"
#include "world/BuildingBase.h"
#include "world/CameraManager.h"
#include "world/MapManager.h"

namespace {

bool Number(const std::string& text, float& out) {
  char* end = nullptr;
  out = std::strtof(text.c_str(), &end);
  return !text.empty() && *end == '\0';
}

bool Camera(ScenarioCall& call) {
  const char* usage = "usage: camera building ID [SIZE] | camera X Z [SIZE]";
  CameraManager* camera = GameEntry::Camera();
  MapManager* map = GameEntry::Map();
  if (!camera || !map) return call.Fail("the game is not running");
  if (call.args.size() < 2 || call.args.size() > 3) return call.Fail(usage);
  float size = camera->OrthographicSize();
  if (call.args.size() == 3 && (!Number(call.args[2], size) || size <= 0)) return call.Fail(usage);
  glm::vec3 target;
  if (call.args[0] == "building") {
    BuildingBase* b = map->GetBuildingBase(std::atoi(call.args[1].c_str()));
    if (!b) b = map->GetBuildingBase(call.args[1]);
    BuildingPos* pos = b ? camera->GetBuildingPos(b->ID) : nullptr;
    if (!pos) return call.Fail("no building " + call.args[1]);
    target = pos->UnlockPos;
  } else {
    float x = 0, z = 0;
    if (!Number(call.args[0], x) || !Number(call.args[1], z)) return call.Fail(usage);
    target = {x, camera->Position().y, z};
  }
  camera->SetPosition(target);
  camera->SetOrthographicSize(size);
  call.host.Frame(1.0 / 60.0);  // the view takes the new pose
  call.output = "{\"camera\":[" + std::to_string(target.x) + "," + std::to_string(target.y) + "," +
                std::to_string(target.z) + "],\"size\":" + std::to_string(size) + "}";
  return true;
}

}  // namespace

SW_REGISTER_SCENARIO_COMMAND("camera", "camera building ID [SIZE] | camera X Z [SIZE]", Camera);
