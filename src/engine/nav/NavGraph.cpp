/*
 * Finds the walkable node nearest to a point and the shortest way between two nodes. NearestNode
 * tries the answers it has kept, then an x/z grid built on demand, and scans every node where the
 * grid cannot serve. FindPath keeps one A* result per pair of nodes. Both are const yet write to
 * mutable tables, so even two queries on one graph must not run at the same time. Changes to the
 * graph drop the kept answers they could alter.
 */
#include "engine/nav/NavGraph.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <tuple>

#include <glm/geometric.hpp>

namespace engine {

namespace {
constexpr std::size_t kNearestKept = 4096;  // a bound, for walkers sent to ever new spots
constexpr std::size_t kPathsKept = 4096;

bool Finite(const glm::vec3& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

}  // namespace

// Multiplication carries bits only upward, and round coordinates such as 4.0 have their low bits
// all zero. The closing shift folds high bits into the low ones, so that such points do not crowd
// into the same buckets.
std::size_t NavGraph::PointKeyHash::operator()(const PointKey& k) const noexcept {
  std::uint64_t h = k.x;
  h = h * 0x9E3779B97F4A7C15ull ^ k.y;
  h = h * 0x9E3779B97F4A7C15ull ^ k.z;
  return static_cast<std::size_t>(h ^ (h >> 29));
}

// The id is the node's place in nodes_. A new node may be nearer to a remembered point and may
// widen the grid's extent, so both are made again on the next query.
int NavGraph::AddNode(const glm::vec3& position) {
  nearest_.clear();
  paths_.clear();
  grid_.built = false;
  nodes_.push_back(Node{position, {}, true});
  return nodeCount() - 1;
}

void NavGraph::Connect(int a, int b) {
  if (a == b || a < 0 || b < 0 || a >= nodeCount() || b >= nodeCount()) return;
  auto& la = nodes_[a].links;
  // Links are entered on both sides together, so looking through a's list is enough to find a
  // duplicate.
  if (std::find(la.begin(), la.end(), b) != la.end()) return;
  la.push_back(b);
  nodes_[b].links.push_back(a);
  // Links have no part in the nearest node, so nearest_ stays.
  paths_.clear();
}

// Tries each pair once, which grows with the square of the node count: 1000 nodes take 499500
// distances. Nodes added later are not joined by an earlier call.
void NavGraph::ConnectWithin(float maxDistance) {
  for (int a = 0; a < nodeCount(); ++a)
    for (int b = a + 1; b < nodeCount(); ++b)
      if (glm::distance(nodes_[a].position, nodes_[b].position) <= maxDistance) Connect(a, b);
}

void NavGraph::SetWalkable(int node, bool walkable) {
  if (node < 0 || node >= nodeCount() || nodes_[node].walkable == walkable) return;
  nodes_[node].walkable = walkable;
  // The grid stays: it holds unwalkable nodes too, and GridNearest skips them as it looks.
  nearest_.clear();
  paths_.clear();
}

int NavGraph::NearestNode(const glm::vec3& p, float* distance) const {
  // Comparing bits lets a NaN point match its own entry, which float comparison would not. 0.0 and
  // -0.0 become two entries with the same answer.
  const PointKey key{std::bit_cast<std::uint32_t>(p.x), std::bit_cast<std::uint32_t>(p.y),
                     std::bit_cast<std::uint32_t>(p.z)};
  if (auto it = nearest_.find(key); it != nearest_.end()) {
    if (distance) *distance = it->second.distance;
    return it->second.node;
  }
  if (!grid_.built) BuildGrid();
  // A point that is not finite goes to the scan, where no distance is below infinity, so the
  // answer is -1.
  const Nearest found = grid_.usable && Finite(p) ? GridNearest(p) : ScanNearest(p);
  if (nearest_.size() >= kNearestKept) nearest_.clear();
  nearest_.emplace(key, found);
  if (distance) *distance = found.distance;
  return found.node;
}

NavGraph::Nearest NavGraph::ScanNearest(const glm::vec3& p) const {
  Nearest best{-1, std::numeric_limits<float>::infinity()};
  for (int i = 0; i < nodeCount(); ++i) {
    if (!nodes_[i].walkable) continue;
    float d = glm::distance(nodes_[i].position, p);
    // The strict comparison keeps the lowest id on a tie.
    if (d < best.distance) best = {i, d};
  }
  return best;
}

void NavGraph::BuildGrid() const {
  Grid& g = grid_;
  // Set before the early returns, so a grid that cannot be used is not tried again on each query,
  // only after the next AddNode.
  g.built = true;
  g.usable = false;
  if (nodes_.empty()) return;
  float minX = nodes_[0].position.x, maxX = minX, minZ = nodes_[0].position.z, maxZ = minZ;
  for (const Node& n : nodes_) {
    if (!Finite(n.position)) return;
    minX = std::min(minX, n.position.x);
    maxX = std::max(maxX, n.position.x);
    minZ = std::min(minZ, n.position.z);
    maxZ = std::max(maxZ, n.position.z);
  }
  const float width = maxX - minX, depth = maxZ - minZ;
  // Finite ends can still be an infinite width apart, as with -3e38 and 3e38.
  if (!std::isfinite(width) || !std::isfinite(depth)) return;
  // About two nodes to a cell, also when the nodes lie along a line.
  const float count = static_cast<float>(nodes_.size());
  float cell = std::max(std::sqrt(width * depth * 2 / count), std::max(width, depth) * 2 / count);
  // Nodes all at one x/z spot give a cell of 0, which must not become a divisor.
  if (!(cell > 0) || !std::isfinite(cell)) cell = 1;
  g.minX = minX;
  g.minZ = minZ;
  g.cell = cell;
  // The extra column takes the nodes on the far edge: width 100 with cell 10 puts them at index
  // 10, the eleventh column.
  g.columns = static_cast<int>(width / cell) + 1;
  g.rows = static_cast<int>(depth / cell) + 1;
  auto cellOf = [&g](const glm::vec3& at) {
    const float i = std::clamp(std::floor((at.x - g.minX) / g.cell), 0.0f, static_cast<float>(g.columns - 1));
    const float j = std::clamp(std::floor((at.z - g.minZ) / g.cell), 0.0f, static_cast<float>(g.rows - 1));
    return static_cast<int>(j) * g.columns + static_cast<int>(i);
  };
  // A counting sort. Counts go one place late, so that the running sum turns them into starts:
  // cells with 2, 0 and 1 nodes give 0 2 0 1, then 0 2 2 3, and cell 2 owns places 2 up to 3.
  g.first.assign(static_cast<std::size_t>(g.columns) * g.rows + 1, 0);
  for (const Node& n : nodes_) ++g.first[cellOf(n.position) + 1];
  for (std::size_t c = 1; c < g.first.size(); ++c) g.first[c] += g.first[c - 1];
  g.nodes.assign(nodes_.size(), 0);
  std::vector<int> fill(g.first.begin(), g.first.end() - 1);
  for (int i = 0; i < nodeCount(); ++i) g.nodes[fill[cellOf(nodes_[i].position)]++] = i;
  g.usable = true;
}

// Visits the cells in square rings around p's cell and stops once no unseen cell can hold a better
// node. The grid ignores height, but a full distance is never less than its x/z part, so the bound
// holds for nodes at any height.
NavGraph::Nearest NavGraph::GridNearest(const glm::vec3& p) const {
  const Grid& g = grid_;
  // Clamped while still a float, since a far point's cell number may not fit an int. A point
  // outside the grid starts from the border cell nearest to it.
  const int cx = static_cast<int>(std::clamp(std::floor((p.x - g.minX) / g.cell), 0.0f, static_cast<float>(g.columns - 1)));
  const int cz = static_cast<int>(std::clamp(std::floor((p.z - g.minZ) / g.cell), 0.0f, static_cast<float>(g.rows - 1)));
  const float inf = std::numeric_limits<float>::infinity();
  // Cell borders and distances are rounded: what lies beyond a border is counted that much nearer.
  const float margin =
      1e-4f * (std::abs(p.x) + std::abs(p.z) + std::abs(g.minX) + std::abs(g.minZ) + g.cell * (g.columns + g.rows));
  // The scan's answer: the smallest distance, the lowest id among equals.
  Nearest best{-1, inf};
  auto visit = [&](int i, int j) {
    const int c = j * g.columns + i;
    for (int at = g.first[c]; at < g.first[c + 1]; ++at) {
      const int n = g.nodes[at];
      if (!nodes_[n].walkable) continue;
      const float d = glm::distance(nodes_[n].position, p);
      // Cells are not visited in id order, so a tie must compare ids to agree with ScanNearest.
      if (d < best.distance || (d == best.distance && best.node >= 0 && n < best.node)) best = {n, d};
    }
  };
  // From a corner cell the farthest column or row is this many rings away, less one.
  const int rings = std::max(g.columns, g.rows);
  for (int k = 0; k < rings; ++k) {
    if (k > 0 && best.node >= 0) {
      // Nodes not yet seen lie outside the square of rings 0..k-1, at least this far across x/z;
      // a side at the edge of the grid has none beyond it.
      const float west = cx - k + 1 > 0 ? p.x - (g.minX + (cx - k + 1) * g.cell) : inf;
      const float east = cx + k < g.columns ? g.minX + (cx + k) * g.cell - p.x : inf;
      const float south = cz - k + 1 > 0 ? p.z - (g.minZ + (cz - k + 1) * g.cell) : inf;
      const float north = cz + k < g.rows ? g.minZ + (cz + k) * g.cell - p.z : inf;
      // With minX 0, cell 10, cx 5 and p.x 53, ring 0 leaves 3 to the west and 7 to the east: ring
      // 1 is skipped only if the best is nearer than 3, less the margin, and the z sides allow it
      // too. When all four sides are infinite the whole grid has been seen.
      if (std::min({west, east, south, north}) - margin > best.distance * (1 + 1e-5f)) break;
    }
    const int i0 = std::max(cx - k, 0), i1 = std::min(cx + k, g.columns - 1);
    const int j0 = std::max(cz - k, 0), j1 = std::min(cz + k, g.rows - 1);
    for (int j = j0; j <= j1; ++j) {
      if (j == cz - k || j == cz + k) {
        for (int i = i0; i <= i1; ++i) visit(i, j);
      } else {
        // Rows between the top and bottom of the ring add only their two end cells; those between
        // were seen in earlier rings.
        if (cx - k >= 0) visit(cx - k, j);
        if (cx + k < g.columns) visit(cx + k, j);
      }
    }
  }
  return best;
}

const std::vector<int>& NavGraph::FindPath(int start, int goal) const {
  if (start < 0 || goal < 0 || start >= nodeCount() || goal >= nodeCount()) return none_;
  // Start fills the high half and goal the low half, so 2 to 5 and 5 to 2 are separate entries.
  const std::uint64_t key = static_cast<std::uint64_t>(start) << 32 | static_cast<std::uint32_t>(goal);
  if (auto it = paths_.find(key); it != paths_.end()) return it->second;
  // Must come before the reference below is taken, since clearing destroys the stored paths.
  if (paths_.size() >= kPathsKept) paths_.clear();
  // The entry is made before the search, so a failed search is remembered too, as an empty path.
  std::vector<int>& path = paths_[key];
  RunSearch(start, goal, path);
  return path;
}

// Expects path to be empty and leaves it so when there is no way. When start and goal are the same
// walkable node, the path is that one node.
void NavGraph::RunSearch(int start, int goal, std::vector<int>& path) const {
  if (!nodes_[start].walkable || !nodes_[goal].walkable) return;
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
  // The standard heap functions put the largest at the front; with greater as the order, that is
  // the smallest estimate, then the smallest id.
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
    // A node is pushed again whenever a cheaper way to it turns up, and its older entries stay in
    // the heap until they are passed over here.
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
  if (!closed[goal]) return;
  // Only start keeps -1 in from, which ends the walk. It runs backwards, so 7, 4, 1 is reversed to
  // 1, 4, 7.
  for (int at = goal; at != -1; at = from[at]) path.push_back(at);
  std::reverse(path.begin(), path.end());
}

}  // namespace engine
