#pragma once
// The navigation graphs of the running game and the searches over them, plus the batched
// fixed-step update that movement components register with. One per Runtime:
// `engine::Navigation::Get()`.
//
// A search with a graph mask starts at the walkable node nearest the start point among the
// graphs in the mask and ends at the node nearest the end point among the same graphs; the
// path is start point, the nodes between, end point. When the two nodes lie in different
// graphs or are not linked, there is no path (graphs do not join each other).
//
// Batched updates: a component joins with a plain function and keeps the membership it gets
// back; every fixed step (after the FixedUpdate hooks) the function is called for each member
// in the order they joined, except for members that are idle when their turn comes (a member
// says so through its membership whenever that changes: one that has nothing to do each step
// costs the step one byte, not a visit). A membership ends when it is left or when it goes
// (with its component), so a destroyed component drops out by itself and the step never asks
// whether a member still lives. The members a step visits are those there when it starts: one
// that joins during the step waits for the next, one that leaves during it is still visited.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/nav/NavGraph.h"
#include "engine/scene/Runtime.h"

namespace engine {

class Component;

struct NavPath {
  bool found = false;
  int graph = -1;                 // index of the graph the path runs in
  std::vector<glm::vec3> points;  // start point, the nodes, end point
  float Length() const;
};

class Navigation final : public FrameSystem {
 public:
  using BatchedFixedUpdate = void (*)(Component& member);

  Navigation();
  ~Navigation() override;

  static Navigation& Get() { return Runtime::Current().System<Navigation>(); }

  // The graph with that index, made empty (replacing one there). Index 0..31; another index
  // logs an error and answers null.
  NavGraph* CreateGraph(int index, std::string name = {});
  void RemoveGraph(int index);
  NavGraph* graph(int index) const;  // null when there is none

  // The mask with only graph `index` (1 << index), or every graph for kAllNavGraphs (-1).
  static int MaskOf(int index) { return index < 0 ? kAllNavGraphs : (1 << index); }

  NavPath FindPath(const glm::vec3& start, const glm::vec3& end, int graphMask = kAllNavGraphs) const;

  struct Batch;  // the members of one function (Navigation.cpp)
  // Kept by the component that joined (a member of it, so that it ends with it).
  class BatchMembership {
   public:
    BatchMembership() = default;
    BatchMembership(BatchMembership&& other) noexcept { *this = std::move(other); }
    BatchMembership& operator=(BatchMembership&& other) noexcept;
    ~BatchMembership() { End(true); }
    void Leave() { End(false); }
    // An idle member is passed over until it says otherwise; a new member is not idle.
    void SetIdle(bool idle);
    explicit operator bool() const { return batch_ != nullptr; }

   private:
    friend class Navigation;
    void End(bool gone);
    Batch* batch_ = nullptr;
    std::size_t index_ = 0;  // in the batch's members
  };

  // Joining again with the same function while a member changes nothing: the answer is empty
  // and the first membership stays the one that counts.
  [[nodiscard]] BatchMembership JoinBatchedFixedUpdate(Component& component, BatchedFixedUpdate update);
  int batchedCount(BatchedFixedUpdate update) const;

  void OnFixedStep() override;

 private:
  static void Compact(Batch& batch);
  std::unique_ptr<NavGraph> graphs_[kNavGraphCount];
  std::vector<std::unique_ptr<Batch>> batches_;
};

}  // namespace engine
