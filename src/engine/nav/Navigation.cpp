#include "engine/nav/Navigation.h"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>

#include <glm/geometric.hpp>

#include "engine/log/Log.h"
#include "engine/scene/Component.h"

namespace engine {

float NavPath::Length() const {
  float length = 0;
  for (std::size_t i = 1; i < points.size(); ++i) length += glm::distance(points[i - 1], points[i]);
  return length;
}

struct Navigation::Batch {
  BatchedFixedUpdate update;
  std::vector<Component*> members;
  std::vector<Component*> scratch;
};

Navigation::Navigation() = default;
Navigation::~Navigation() = default;

NavGraph* Navigation::CreateGraph(int index, std::string name) {
  if (index < 0 || index >= kNavGraphCount) {
    Log::Error("navigation graph index " + std::to_string(index) + " is outside 0..31");
    return nullptr;
  }
  if (name.empty()) name = "Graph " + std::to_string(index);
  graphs_[index] = std::make_unique<NavGraph>(index, std::move(name));
  return graphs_[index].get();
}

void Navigation::RemoveGraph(int index) {
  if (index >= 0 && index < kNavGraphCount) graphs_[index].reset();
}

NavGraph* Navigation::graph(int index) const {
  return index >= 0 && index < kNavGraphCount ? graphs_[index].get() : nullptr;
}

namespace {

struct Nearest {
  const NavGraph* graph = nullptr;
  int node = -1;
};

Nearest NearestIn(const std::unique_ptr<NavGraph> (&graphs)[kNavGraphCount], const glm::vec3& p, int mask) {
  Nearest best;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (int i = 0; i < kNavGraphCount; ++i) {
    if (!graphs[i] || !(static_cast<unsigned>(mask) & (1u << i))) continue;
    float d = 0;
    int node = graphs[i]->NearestNode(p, &d);
    if (node >= 0 && d < bestDistance) {
      bestDistance = d;
      best = {graphs[i].get(), node};
    }
  }
  return best;
}

}  // namespace

NavPath Navigation::FindPath(const glm::vec3& start, const glm::vec3& end, int graphMask) const {
  NavPath path;
  Nearest from = NearestIn(graphs_, start, graphMask);
  Nearest to = NearestIn(graphs_, end, graphMask);
  if (!from.graph || from.graph != to.graph) return path;
  const std::vector<int>& nodes = from.graph->FindPath(from.node, to.node);
  if (nodes.empty()) return path;
  path.found = true;
  path.graph = from.graph->index();
  path.points.reserve(nodes.size() + 2);
  path.points.push_back(start);
  for (int n : nodes) path.points.push_back(from.graph->position(n));
  path.points.push_back(end);
  return path;
}

Navigation::BatchMembership& Navigation::BatchMembership::operator=(BatchMembership&& other) noexcept {
  if (this != &other) {
    Leave();
    navigation_ = std::exchange(other.navigation_, nullptr);
    component_ = other.component_;
    update_ = other.update_;
  }
  return *this;
}

void Navigation::BatchMembership::Leave() {
  if (Navigation* navigation = std::exchange(navigation_, nullptr)) navigation->Leave(*component_, update_);
}

Navigation::BatchMembership Navigation::JoinBatchedFixedUpdate(Component& component, BatchedFixedUpdate update) {
  auto it = std::find_if(batches_.begin(), batches_.end(), [&](auto& b) { return b->update == update; });
  if (it == batches_.end()) {
    batches_.push_back(std::make_unique<Batch>());
    batches_.back()->update = update;
    it = batches_.end() - 1;
  }
  BatchMembership membership;
  auto& members = (*it)->members;
  if (std::find(members.begin(), members.end(), &component) != members.end()) return membership;
  members.push_back(&component);
  membership.navigation_ = this;
  membership.component_ = &component;
  membership.update_ = update;
  return membership;
}

void Navigation::Leave(Component& component, BatchedFixedUpdate update) {
  for (auto& b : batches_)
    if (b->update == update) std::erase(b->members, &component);
}

int Navigation::batchedCount(BatchedFixedUpdate update) const {
  for (auto& b : batches_)
    if (b->update == update) return static_cast<int>(b->members.size());
  return 0;
}

void Navigation::OnFixedStep() {
  // Index loop: a call may register a new function (a new batch), which waits for the next step.
  const std::size_t batchCount = batches_.size();
  for (std::size_t i = 0; i < batchCount; ++i) {
    Batch& b = *batches_[i];
    if (b.members.empty()) continue;
    // The call works on a copy: members may join or leave while it runs.
    std::vector<Component*> list;
    list.swap(b.scratch);
    list.assign(b.members.begin(), b.members.end());
    b.update(list.data(), static_cast<int>(list.size()));
    batches_[i]->scratch.swap(list);
  }
}

}  // namespace engine
