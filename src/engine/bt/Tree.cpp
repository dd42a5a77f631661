/*
 * Walks a built tree from its root for the work outside the per-frame tick: waking it once, and
 * passing late updates to the running leaves.
 */
#include "engine/bt/Tree.h"

namespace engine::bt {

std::shared_ptr<SharedVariable> Tree::variable(std::string_view name) const {
  auto it = variables_.find(name);
  return it == variables_.end() ? nullptr : it->second;
}

namespace {

void Walk(Node& n, const std::function<void(Node&)>& f) {
  f(n);
  if (auto* p = n.AsParent())
    for (int i = 0; i < p->childCount(); ++i) Walk(p->child(i), f);
}

void LateUpdateRunning(Node& n) {
  // A node that is not running ends the descent here, so its whole subtree is skipped.
  if (n.status() != TaskStatus::Running) return;
  if (auto* p = n.AsParent()) {
    for (int i = 0; i < p->childCount(); ++i) LateUpdateRunning(p->child(i));
  } else {
    n.OnLateUpdate();
  }
}

}  // namespace

void Tree::ForEachNode(const std::function<void(Node&)>& f) const {
  if (root_) Walk(*root_, f);
}

void Tree::LateUpdate() {
  if (root_ && lateRunning_ > 0) LateUpdateRunning(*root_);
}

void Tree::Awake() {
  if (awake_) return;
  awake_ = true;
  // The callbacks fill in object references held by node fields and variables, so they must all
  // run before the first OnAwake reads them. Moving the list out also frees them when this call
  // returns.
  auto deferred = std::move(deferred_);
  for (auto& resolve : deferred) resolve();
  ForEachNode([](Node& n) { n.OnAwake(); });
}

}  // namespace engine::bt
