#pragma once
// Named path points that equipment and workers walk to. Every PointNode sits below the
// PointManager's node; look-ups by name are cached.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "core/Component_Ex.h"
#include "core/Singleton.h"

class PointNode : public engine::Component {
 public:
  glm::vec3 Position() const;
};

class PointManager : public SingletonComponent<PointManager, Component_Ex> {
 public:
  float Size = 1;
  glm::vec4 Color{1, 1, 0, 1};

  // The node of that name, or null with the error "找不到名为:<color=red>NAME</color>的路径节点".
  PointNode* FindNode(std::string_view name);
  // Every node below the manager, in hierarchy order.
  const std::vector<engine::WeakRef<PointNode>>& Nodes();

 private:
  void Collect();
  bool collected_ = false;
  std::vector<engine::WeakRef<PointNode>> _nodes;
  std::unordered_map<std::string, engine::WeakRef<PointNode>> _cache;
};
