#pragma once
// A navigation graph described in the scene: the object's Awake creates graph `index` from
// the listed points (in the object's local space) and the world positions of its children
// (when `childNodes` is set, after the listed points, in sibling order), joined by the listed
// links and by every pair at most `maxDistance` apart. OnDestroy removes the graph.
// In scenes:
//   { "type": "NavGraphSource", "index": 9, "name": "室内",
//     "nodes": [[0,0,0], [4,0,0], [4,0,3]], "links": [[0,1], [1,2]],
//     "maxDistance": 0, "childNodes": false }

#include <string>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/Component.h"

namespace engine {

class NavGraphSource : public Component {
 public:
  int index = 0;
  std::string graphName;
  std::vector<glm::vec3> nodes;
  std::vector<std::pair<int, int>> links;
  float maxDistance = 0;
  bool childNodes = false;

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace engine
