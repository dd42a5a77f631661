#pragma once
// One navigation graph: walkable points joined by links, searched with A*. A graph has an
// index (0..31) that graph masks name (bit i = graph i) and a name for messages. Links are
// two-way; a link's cost is its length. Nodes are never removed, only made unwalkable, so
// node ids stay valid.

#include <cstdint>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {

inline constexpr int kNavGraphCount = 32;
inline constexpr int kAllNavGraphs = -1;  // the mask of every graph

class NavGraph {
 public:
  NavGraph(int index, std::string name) : index_(index), name_(std::move(name)) {}

  int index() const { return index_; }
  const std::string& name() const { return name_; }

  int AddNode(const glm::vec3& position);
  // Joins a and b both ways; ignores a link to itself, unknown ids and duplicates.
  void Connect(int a, int b);
  // Joins every pair of nodes at most maxDistance apart.
  void ConnectWithin(float maxDistance);
  void SetWalkable(int node, bool walkable);

  int nodeCount() const { return static_cast<int>(nodes_.size()); }
  const glm::vec3& position(int node) const { return nodes_[node].position; }
  bool walkable(int node) const { return nodes_[node].walkable; }
  const std::vector<int>& links(int node) const { return nodes_[node].links; }

  // The walkable node nearest to p (the lowest id on a tie), or -1 when there is none.
  int NearestNode(const glm::vec3& p, float* distance = nullptr) const;

  // A* from start to goal over walkable nodes. Answers the node ids from start to goal,
  // or nothing when the goal cannot be reached. Ties are broken by node id, so the same
  // graph always gives the same path. The answer is kept until the graph changes; the
  // reference holds until the next FindPath or change.
  const std::vector<int>& FindPath(int start, int goal) const;

 private:
  struct Node {
    glm::vec3 position;
    std::vector<int> links;
    bool walkable = true;
  };
  struct Nearest {
    int node;
    float distance;
  };
  struct PointKey {
    std::uint32_t x, y, z;  // the bits of the point
    bool operator==(const PointKey&) const = default;
  };
  struct PointKeyHash {
    std::size_t operator()(const PointKey& k) const noexcept;
  };
  // Nodes bucketed by their x/z cell, so that NearestNode looks at the cells around the
  // point instead of every node. Built on first use after a node is added.
  struct Grid {
    bool built = false;
    bool usable = false;  // false when a node is not finite: the scan answers then
    float minX = 0, minZ = 0, cell = 1;
    int columns = 0, rows = 0;
    std::vector<int> first;  // per cell, where its nodes start in `nodes` (one more at the end)
    std::vector<int> nodes;  // node ids cell by cell, ascending within a cell
  };
  void BuildGrid() const;
  Nearest ScanNearest(const glm::vec3& p) const;
  Nearest GridNearest(const glm::vec3& p) const;
  void RunSearch(int start, int goal, std::vector<int>& path) const;

  int index_;
  std::string name_;
  std::vector<Node> nodes_;
  mutable Grid grid_;
  // Walkers ask again and again from the same spots (their stops); the answers are
  // kept until a node is added or made (un)walkable.
  mutable std::unordered_map<PointKey, Nearest, PointKeyHash> nearest_;
  // FindPath's tables, kept so that a search does not allocate them anew.
  using SearchEntry = std::tuple<float, int>;  // estimated total, node id
  struct Search {
    std::vector<float> cost;
    std::vector<int> from;
    std::vector<char> closed;
    std::vector<SearchEntry> open;
  };
  mutable Search search_;
  // Walkers go the same ways again and again: the answers by (start, goal), until a change.
  mutable std::unordered_map<std::uint64_t, std::vector<int>> paths_;
  const std::vector<int> none_;
};

}  // namespace engine
