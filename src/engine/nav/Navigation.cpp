/*
 * Answers path searches over up to 32 graphs and calls the batched update functions on every fixed
 * step. A batch and its memberships point at each other: the membership knows its slot, and the
 * batch knows where the membership lives, so moving either must mend the other side. Ending a
 * membership only marks its slot; the slot is removed at the start of a later step, when nothing
 * is walking that batch.
 */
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

// The three vectors run in parallel: one index means the same member in each, so they must grow,
// shrink and shift together.
struct Navigation::Batch {
  // What a step does with a member: kLeft ones are visited to the end of the step they left in
  // (after which they go), as when a step's members were a list taken at its start.
  enum State : unsigned char { kVisit, kIdle, kLeft, kGone };
  BatchedFixedUpdate update;
  std::vector<Component*> members;
  std::vector<BatchMembership*> memberships;  // null once left or gone
  std::vector<unsigned char> states;          // the step reads only these for idle members
  bool ended = false;                         // some member left or went since the last step
};

// Defined here, where Batch is complete, because destroying the batches through unique_ptr needs
// the whole type.
Navigation::Navigation() = default;
Navigation::~Navigation() = default;

NavGraph* Navigation::CreateGraph(int index, std::string name) {
  if (index < 0 || index >= kNavGraphCount) {
    Log::Error("navigation graph index " + std::to_string(index) + " is outside 0..31");
    return nullptr;
  }
  if (name.empty()) name = "Graph " + std::to_string(index);
  // Destroys a graph already at this index, so pointers to it and path references from it end
  // here.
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
    // Shifted as unsigned so that graph 31 can have its bit. A mask of 5 picks graphs 0 and 2, and
    // -1 has every bit set.
    if (!graphs[i] || !(static_cast<unsigned>(mask) & (1u << i))) continue;
    float d = 0;
    int node = graphs[i]->NearestNode(p, &d);
    // On equal distances the graph with the lower index wins, as it is asked first.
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
  // Also covers an end point without a node, as its null graph differs from the one found for the
  // start.
  if (!from.graph || from.graph != to.graph) return path;
  // The reference lasts only until the graph's next search or change, so the positions are copied
  // out at once.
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

// Gives up its own slot first, then takes over the other's and points the batch at the new
// address. Without that last step Compact would write to the place the membership moved from. The
// move constructor comes through here as well, with no slot to give up.
Navigation::BatchMembership& Navigation::BatchMembership::operator=(BatchMembership&& other) noexcept {
  if (this != &other) {
    End(true);
    batch_ = std::exchange(other.batch_, nullptr);
    index_ = other.index_;
    if (batch_) batch_->memberships[index_] = this;
  }
  return *this;
}

void Navigation::BatchMembership::SetIdle(bool idle) {
  if (batch_) batch_->states[index_] = idle ? Batch::kIdle : Batch::kVisit;
}

// Clearing batch_ first makes a second call, or one on a moved-from membership, do nothing. The
// slot is not erased, because OnFixedStep may be indexing these vectors at this moment.
void Navigation::BatchMembership::End(bool gone) {
  Batch* batch = std::exchange(batch_, nullptr);
  if (!batch) return;
  // A component that goes is never visited again; one that leaves is, to the end of this step.
  batch->states[index_] = gone ? Batch::kGone : Batch::kLeft;
  batch->memberships[index_] = nullptr;
  batch->ended = true;
}

Navigation::BatchMembership Navigation::JoinBatchedFixedUpdate(Component& component, BatchedFixedUpdate update) {
  auto it = std::find_if(batches_.begin(), batches_.end(), [&](auto& b) { return b->update == update; });
  if (it == batches_.end()) {
    // Each batch has its own allocation, so the pointers memberships hold stay good when batches_
    // grows.
    batches_.push_back(std::make_unique<Batch>());
    batches_.back()->update = update;
    it = batches_.end() - 1;
  }
  Batch& batch = **it;
  BatchMembership membership;
  // A slot with no membership has ended and does not count, so a component may leave and join
  // again before the slot is removed.
  for (std::size_t i = 0; i < batch.members.size(); ++i)
    if (batch.members[i] == &component && batch.memberships[i]) return membership;
  membership.batch_ = &batch;
  membership.index_ = batch.members.size();
  batch.members.push_back(&component);
  // The address of a local: if returning it moves the membership, the move assignment replaces
  // this with the new address.
  batch.memberships.push_back(&membership);
  batch.states.push_back(Batch::kVisit);
  return membership;
}

int Navigation::batchedCount(BatchedFixedUpdate update) const {
  int n = 0;
  for (auto& b : batches_)
    if (b->update == update)
      for (const BatchMembership* m : b->memberships) n += m != nullptr;
  return n;
}

// Closes the gaps in place and keeps the joining order. With A, B, C and B ended, C shifts from
// slot 2 to 1 and its index_ becomes 1. Must not run while the batch is being stepped, as the
// slots would shift under the loop.
void Navigation::Compact(Batch& batch) {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < batch.members.size(); ++i) {
    BatchMembership* m = batch.memberships[i];
    if (!m) continue;
    batch.members[kept] = batch.members[i];
    batch.memberships[kept] = m;
    batch.states[kept] = batch.states[i];
    m->index_ = kept++;
  }
  batch.members.resize(kept);
  batch.memberships.resize(kept);
  batch.states.resize(kept);
  batch.ended = false;
}

void Navigation::OnFixedStep() {
  // Index loops: a call may make a new batch or a new member, which wait for the next step.
  const std::size_t batchCount = batches_.size();
  for (std::size_t i = 0; i < batchCount; ++i) {
    Batch& b = *batches_[i];
    if (b.ended) Compact(b);
    const std::size_t count = b.members.size();
    for (std::size_t k = 0; k < count; ++k) {
      // Read at the member's turn, so one made idle earlier in the same step is passed over. The
      // vectors are indexed anew each time because a call may add members and move their storage.
      const unsigned char state = b.states[k];
      if (state == Batch::kVisit || state == Batch::kLeft) b.update(*b.members[k]);
    }
  }
}

}  // namespace engine
