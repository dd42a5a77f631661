#pragma once
// The path searcher of a moving object: holds the graph mask its searches use. A NavAgent
// on the same object searches through it; without one, the agent searches every graph.
// In templates: { "type": "Seeker", "graphMask": -1 }

#include "engine/nav/NavGraph.h"
#include "engine/nav/Navigation.h"
#include "engine/scene/Component.h"

namespace engine {

class Seeker : public Component {
 public:
  int graphMask = kAllNavGraphs;  // bit i = graph i

  NavPath StartPath(const glm::vec3& start, const glm::vec3& end) const;
};

}  // namespace engine
