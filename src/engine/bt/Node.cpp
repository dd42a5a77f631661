#include "engine/bt/Node.h"

#include "engine/bt/BehaviorTree.h"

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

TaskStatus Node::Run(Node& node) {
  if (node.status_ != TaskStatus::Running) {
    node.status_ = TaskStatus::Running;
    node.OnStart();
  }
  TaskStatus s = node.OnUpdate();
  if (s == TaskStatus::Inactive) s = TaskStatus::Failure;  // not a result; a task bug
  if (s != TaskStatus::Running) {
    node.status_ = s;
    node.OnEnd();
  }
  return s;
}

void Node::Abort(Node& node) {
  if (node.status_ != TaskStatus::Running) return;
  if (auto* p = node.AsParent())
    for (int i = 0; i < p->childCount(); ++i) Abort(p->child(i));
  node.status_ = TaskStatus::Inactive;
  node.OnEnd();
}

void ParentNode::AddChild(std::unique_ptr<Node> child) {
  child->parent_ = this;
  child->index_ = childCount();
  children_.push_back(std::move(child));
}

void Composite::OnStart() {
  current_ = 0;
  results_.assign(childCount(), TaskStatus::Inactive);
}

void Composite::OnEnd() {
  // The results stay: a LowerPriority composite is watched after it has finished.
}

bool Composite::WatchesLowerPriority() const {
  return abortType == AbortType::LowerPriority || abortType == AbortType::Both;
}

bool Composite::ConditionalChanged(int i) {
  if (results_[i] == TaskStatus::Inactive || !child(i).IsConditional()) return false;
  return child(i).OnUpdate() != results_[i];
}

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
  for (int j = 0; j < current_; ++j) {
    auto* c = child(j).AsComposite();
    if (!c || !c->WatchesLowerPriority()) continue;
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
