#include "engine/nav/NavGraph.h"

#include <algorithm>
#include <bit>
#include <functional>
#include <limits>
#include <tuple>

#include <glm/geometric.hpp>

namespace engine {

namespace {
constexpr std::size_t kNearestKept = 4096;  // a bound, for walkers sent to ever new spots
}  // namespace

std::size_t NavGraph::PointKeyHash::operator()(const PointKey& k) const noexcept {
  std::uint64_t h = k.x;
  h = h * 0x9E3779B97F4A7C15ull ^ k.y;
  h = h * 0x9E3779B97F4A7C15ull ^ k.z;
  return static_cast<std::size_t>(h ^ (h >> 29));
}

int NavGraph::AddNode(const glm::vec3& position) {
  nearest_.clear();
  nodes_.push_back(Node{position, {}, true});
  return nodeCount() - 1;
}

void NavGraph::Connect(int a, int b) {
  if (a == b || a < 0 || b < 0 || a >= nodeCount() || b >= nodeCount()) return;
  auto& la = nodes_[a].links;
  if (std::find(la.begin(), la.end(), b) != la.end()) return;
  la.push_back(b);
  nodes_[b].links.push_back(a);
}

void NavGraph::ConnectWithin(float maxDistance) {
  for (int a = 0; a < nodeCount(); ++a)
    for (int b = a + 1; b < nodeCount(); ++b)
      if (glm::distance(nodes_[a].position, nodes_[b].position) <= maxDistance) Connect(a, b);
}

void NavGraph::SetWalkable(int node, bool walkable) {
  if (node < 0 || node >= nodeCount() || nodes_[node].walkable == walkable) return;
  nodes_[node].walkable = walkable;
  nearest_.clear();
}

int NavGraph::NearestNode(const glm::vec3& p, float* distance) const {
  const PointKey key{std::bit_cast<std::uint32_t>(p.x), std::bit_cast<std::uint32_t>(p.y),
                     std::bit_cast<std::uint32_t>(p.z)};
  if (auto it = nearest_.find(key); it != nearest_.end()) {
    if (distance) *distance = it->second.distance;
    return it->second.node;
  }
  int best = -1;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (int i = 0; i < nodeCount(); ++i) {
    if (!nodes_[i].walkable) continue;
    float d = glm::distance(nodes_[i].position, p);
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  if (nearest_.size() >= kNearestKept) nearest_.clear();
  nearest_.emplace(key, Nearest{best, bestDistance});
  if (distance) *distance = bestDistance;
  return best;
}

std::vector<int> NavGraph::FindPath(int start, int goal) const {
  if (start < 0 || goal < 0 || start >= nodeCount() || goal >= nodeCount()) return {};
  if (!nodes_[start].walkable || !nodes_[goal].walkable) return {};
  const float inf = std::numeric_limits<float>::infinity();
  // The search's tables are kept between searches (one search at a time), only refilled.
  std::vector<float>& cost = search_.cost;
  std::vector<int>& from = search_.from;
  std::vector<char>& closed = search_.closed;
  cost.assign(nodes_.size(), inf);
  from.assign(nodes_.size(), -1);
  closed.assign(nodes_.size(), 0);
  const glm::vec3 target = nodes_[goal].position;
  // A min-heap on (estimated total, node id), worked as std::priority_queue works its vector.
  std::vector<SearchEntry>& open = search_.open;
  open.clear();
  const std::greater<> later;
  auto push = [&](float estimate, int node) {
    open.emplace_back(estimate, node);
    std::push_heap(open.begin(), open.end(), later);
  };
  cost[start] = 0;
  push(glm::distance(nodes_[start].position, target), start);
  while (!open.empty()) {
    std::pop_heap(open.begin(), open.end(), later);
    auto [estimate, at] = open.back();
    open.pop_back();
    if (closed[at]) continue;
    closed[at] = 1;
    if (at == goal) break;
    for (int next : nodes_[at].links) {
      if (closed[next] || !nodes_[next].walkable) continue;
      float c = cost[at] + glm::distance(nodes_[at].position, nodes_[next].position);
      if (c < cost[next]) {
        cost[next] = c;
        from[next] = at;
        push(c + glm::distance(nodes_[next].position, target), next);
      }
    }
  }
  if (!closed[goal]) return {};
  std::vector<int> path;
  for (int at = goal; at != -1; at = from[at]) path.push_back(at);
  std::reverse(path.begin(), path.end());
  return path;
}

}  // namespace engine
