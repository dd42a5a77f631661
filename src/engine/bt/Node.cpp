/*
 * Runs nodes and keeps their status. Run starts a node that is not running, updates it and ends it
 * when it has a result, while Abort ends a running branch from the leaves up. Ordered composites
 * remember the current child and the last results of conditional children, and before going on
 * they test those conditions again to see whether to jump back.
 */
#include "engine/bt/Node.h"

#include "engine/bt/BehaviorTree.h"
#include "engine/bt/Composites.h"
#include "engine/bt/Decorators.h"
#include "engine/bt/Tree.h"

namespace engine::bt {

std::string_view TaskStatusName(TaskStatus status) {
  switch (status) {
    case TaskStatus::Inactive: return "Inactive";
    case TaskStatus::Failure: return "Failure";
    case TaskStatus::Success: return "Success";
    case TaskStatus::Running: return "Running";
  }
  return "?";
}

Node::~Node() = default;

GameObject& Node::gameObject() const { return owner_->gameObject(); }

// Compares rather than a jump table: an indirect jump shared by every node would mispredict
// as the vtable call did.
TaskStatus Node::Update(Node& node) {
  // builtin_ must match the real class, since the casts are unchecked. The last return takes
  // whatever is left, so a new Builtin value needs its own line above it.
  const Builtin b = node.builtin_;
  if (b == Builtin::None) return node.OnUpdate();
  if (b == Builtin::Sequence) return static_cast<Sequence&>(node).Sequence::OnUpdate();
  if (b == Builtin::Repeater) return static_cast<Repeater&>(node).Repeater::OnUpdate();
  if (b == Builtin::Selector) return static_cast<Selector&>(node).Selector::OnUpdate();
  if (b == Builtin::Parallel) return static_cast<Parallel&>(node).Parallel::OnUpdate();
  if (b == Builtin::Inverter) return static_cast<Inverter&>(node).Inverter::OnUpdate();
  if (b == Builtin::UntilSuccess) return static_cast<UntilSuccess&>(node).UntilSuccess::OnUpdate();
  return static_cast<UntilFailure&>(node).UntilFailure::OnUpdate();
}

inline void Node::CountLateRunning(int delta) {
  if (!(hooks_ & kLateHook) || !tree_) return;
  tree_->lateRunning_ += delta;
  // The owner's late pass sleeps while none runs (BehaviorTree::LateUpdate).
  if (delta > 0 && tree_->lateRunning_ == 1 && owner_) owner_->WakeHook(FrameHookId::LateUpdate);
}

TaskStatus Node::Run(Node& node) {
  if (node.status_ != TaskStatus::Running) {
    node.status_ = TaskStatus::Running;
    node.CountLateRunning(1);
    if (node.hooks_ & kStartHook) node.OnStart();
  }
  TaskStatus s = Update(node);
  if (s == TaskStatus::Inactive) s = TaskStatus::Failure;  // not a result; a task bug
  if (s != TaskStatus::Running) {
    // If the node was aborted during its own update, Abort has already counted it down.
    if (node.status_ == TaskStatus::Running) node.CountLateRunning(-1);
    node.status_ = s;
    if (node.hooks_ & kEndHook) node.OnEnd();
  }
  return s;
}

void Node::Abort(Node& node) {
  if (node.status_ != TaskStatus::Running) return;
  // Children end before their parent; finished ones keep their result.
  if (auto* p = node.AsParent())
    for (int i = 0; i < p->childCount(); ++i) Abort(p->child(i));
  node.CountLateRunning(-1);
  node.status_ = TaskStatus::Inactive;
  if (node.hooks_ & kEndHook) node.OnEnd();
}

void ParentNode::AddChild(std::unique_ptr<Node> child) {
  child->parent_ = this;
  child->index_ = childCount();
  // Indexes are added in rising order, which lets CheckAborts stop at the first one not before
  // current_.
  if (child->AsComposite()) compositeChildren_.push_back(child->index_);
  children_.push_back(std::move(child));
}

void Composite::OnStart() {
  current_ = 0;
  results_.assign(childCount(), TaskStatus::Inactive);
}

bool Composite::WatchesLowerPriority() const {
  return abortType == AbortType::LowerPriority || abortType == AbortType::Both;
}

// Calls OnUpdate directly rather than Run, so the new test leaves the child's status alone and
// skips its OnStart and OnEnd.
bool Composite::ConditionalChanged(int i) {
  if (results_[i] == TaskStatus::Inactive || !child(i).IsConditional()) return false;
  return child(i).OnUpdate() != results_[i];
}

// Self looks at this composite's own earlier conditions, LowerPriority at those inside earlier
// child composites that have finished. Say a Selector has a LowerPriority Sequence at 0 whose
// condition failed, and child 1 is running: once the condition succeeds, child 1 is aborted,
// current_ becomes 0 and the Sequence starts anew in the same tick.
bool Composite::CheckAborts() {
  if (current_ >= childCount()) return false;
  if (abortType == AbortType::Self || abortType == AbortType::Both) {
    for (int i = 0; i < current_; ++i) {
      if (!ConditionalChanged(i)) continue;
      Abort(child(current_));
      current_ = i;
      return true;
    }
  }
  for (int j : compositeChildren_) {
    if (j >= current_) break;
    auto* c = child(j).AsComposite();
    if (!c->WatchesLowerPriority()) continue;
    if (c->status() != TaskStatus::Success && c->status() != TaskStatus::Failure) continue;
    for (int i = 0; i < static_cast<int>(c->results_.size()); ++i) {
      if (!c->ConditionalChanged(i)) continue;
      Abort(child(current_));
      current_ = j;
      return true;
    }
  }
  return false;
}

TaskStatus Composite::RunInOrder(TaskStatus continueOn) {
  CheckAborts();
  // Several children can finish in one tick; with no children the answer is continueOn.
  while (current_ < childCount()) {
    Node& c = child(current_);
    TaskStatus s = Run(c);
    if (s == TaskStatus::Running) return s;
    if (c.IsConditional()) results_[current_] = s;
    if (s != continueOn) return s;
    ++current_;
  }
  return continueOn;
}

}  // namespace engine::bt
