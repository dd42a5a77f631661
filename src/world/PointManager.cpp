/*
 * Reads positions out of the scene hierarchy and answers who may step where. PointManager gathers
 * its nodes once, on first use, and then resolves names through a cache of weak references backed
 * by a scan of that list. GeneratingV3Points walks a subtree on every call and caches nothing. The
 * EmployeeQueueData methods move an occupant one place forward, all of them going through Previous
 * for the place ahead.
 */
#include "world/PointManager.h"

#include <functional>

#include <nlohmann/json.hpp>

#include "core/GameEntry.h"
#include "engine/log/Log.h"
#include "engine/res/Fields.h"
#include "world/EmployeeQueueData.h"
#include "world/PathData.h"

glm::vec3 PointNode::Position() const { return transform().position(); }

std::vector<glm::vec3> GeneratingV3Points(const engine::Transform& node) {
  std::vector<glm::vec3> out;
  std::function<void(const engine::Transform&)> walk = [&](const engine::Transform& t) {
    for (engine::Transform* child : t.children()) {
      // Skipping an inactive child also skips everything below it.
      if (!child->gameObject().activeInHierarchy()) continue;
      out.push_back(child->position());
      walk(*child);
    }
  };
  walk(node);
  return out;
}

void PointManager::Collect() {
  collected_ = true;
  _nodes.clear();
  // Inactive nodes are gathered too. Nodes added after this first pass are not in the list.
  for (PointNode* n : GetComponentsInChildren<PointNode>(true)) _nodes.emplace_back(n);
}

const std::vector<engine::WeakRef<PointNode>>& PointManager::Nodes() {
  if (!collected_) Collect();
  return _nodes;
}

PointNode* PointManager::FindNode(std::string_view name) {
  std::string key(name);
  if (auto it = _cache.find(key); it != _cache.end()) {
    // A cached node may have been destroyed; then the scan below looks for another of that name
    // and replaces the entry.
    if (PointNode* n = it->second.Get()) return n;
  }
  for (const auto& ref : Nodes()) {
    PointNode* n = ref.Get();
    if (n && n->name() == name) {
      _cache[key] = ref;
      return n;
    }
  }
  engine::Log::Error("找不到名为:<color=red>" + key + "</color>的路径节点");
  return nullptr;
}

EmployeeQueueData* EmployeeQueueData::Previous() const {
  // Index counts from 1, so the place ahead sits at Index - 2: Index 3 gives element 1. Index 1 is
  // the head of the queue and has nothing ahead.
  if (!EQueueDatas || Index <= 1 || Index - 2 >= static_cast<int>(EQueueDatas->size())) return nullptr;
  return (*EQueueDatas)[static_cast<std::size_t>(Index - 2)].get();
}

bool EmployeeQueueData::CanMoveNextPoint() const {
  EmployeeQueueData* ahead = Previous();
  return ahead && ahead->IsFree();
}

EmployeeQueueData* EmployeeQueueData::GetNext2Point(engine::GameObject* occupant) {
  EmployeeQueueData* ahead = Previous();
  if (!ahead || !ahead->IsFree()) return nullptr;
  // The place ahead is marked with its occupant before it is handed out; the caller's own place is
  // left as it is.
  ahead->Object = engine::WeakRef<engine::GameObject>(occupant);
  return ahead;
}

namespace {
engine::Component* MakePointNode(engine::GameObject& go, const nlohmann::json&, engine::FieldContext&) {
  return go.AddComponent<PointNode>();
}
engine::Component* MakePointManager(engine::GameObject& go, const nlohmann::json& f, engine::FieldContext& ctx) {
  auto* p = go.AddComponent<PointManager>();
  engine::ReadField(f, "Size", p->Size, ctx);
  engine::ReadField(f, "Color", p->Color, ctx);
  return p;
}
}  // namespace
SW_REGISTER_COMPONENT(PointNode, MakePointNode);
SW_REGISTER_COMPONENT(PointManager, MakePointManager);
SW_REGISTER_SERVICE(Point, PointManager);
