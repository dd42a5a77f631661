/*
 * Drives one behaviour tree through the component callbacks. Awake builds the tree by name, Start
 * or a later OnEnable sets it running, and Update ticks the root until it finishes or is stopped.
 * While ticking_ is set the tree's nodes are on the call stack, so a new tree, a stop or a restart
 * is parked and ApplyPending carries it out afterwards.
 */
#include "engine/bt/BehaviorTree.h"

#include <nlohmann/json.hpp>

#include "engine/bt/BehaviorTreeLibrary.h"
#include "engine/log/Log.h"
#include "engine/res/ComponentRegistry.h"
#include "engine/res/Fields.h"
#include "engine/scene/GameObject.h"

namespace engine {

using bt::Node;
using bt::TaskStatus;

BehaviorTree::BehaviorTree() = default;
BehaviorTree::~BehaviorTree() = default;

bool BehaviorTree::Load(std::string_view name) {
  auto tree = bt::BehaviorTreeLibrary::Get().Build(name, *this);
  if (!tree) return false;
  treeName = std::string(name);
  SetTree(std::move(tree));
  return true;
}

// Null is allowed and leaves the component without a tree. During a tick the old tree must survive
// until its nodes return, so the new one waits; hasPendingTree_ is a separate flag because the
// waiting tree may itself be null.
void BehaviorTree::SetTree(std::unique_ptr<bt::Tree> tree) {
  if (ticking_) {
    pendingTree_ = std::move(tree);
    hasPendingTree_ = true;
    return;
  }
  Stop();
  tree_ = std::move(tree);
  if (tree_ && startWhenEnabled && started_ && isActiveAndEnabled()) EnableBehavior();
}

void BehaviorTree::EnableBehavior() {
  if (!tree_ || running_) return;
  if (!tree_->awake()) tree_->Awake();
  running_ = true;
}

// A finished root keeps its Success or Failure, as Abort touches running nodes only; a running
// root goes back to Inactive.
void BehaviorTree::Stop() {
  if (tree_) Node::Abort(tree_->root());
  running_ = false;
}

void BehaviorTree::DisableBehavior() {
  if (ticking_) {
    pending_ = Pending::Disable;
    return;
  }
  Stop();
}

void BehaviorTree::Restart() {
  if (ticking_) {
    pending_ = Pending::Restart;
    return;
  }
  if (!tree_) return;
  Stop();
  EnableBehavior();
}

TaskStatus BehaviorTree::executionStatus() const {
  return tree_ ? tree_->root().status() : TaskStatus::Inactive;
}

void BehaviorTree::SetRestartWhenComplete(bool restart) {
  if (tree_) tree_->restartWhenComplete = restart;
}

bt::SharedVariable* BehaviorTree::GetVariable(std::string_view name) const {
  return tree_ ? tree_->variable(name).get() : nullptr;
}

bool BehaviorTree::SetVariable(std::string_view name, const bt::SharedVariable& value) {
  if (!tree_) {
    Log::Error("BehaviorTree on \"" + gameObject().name() + "\" has no tree; cannot set \"" + std::string(name) + "\"");
    return false;
  }
  auto var = tree_->variable(name);
  if (!var) {
    Log::Error(tree_->file() + ": the tree has no variable \"" + std::string(name) + "\"");
    return false;
  }
  if (!var->CopyValueFrom(value)) {
    Log::Error(tree_->file() + ": variable \"" + std::string(name) + "\" is a " + var->typeName() + ", not a " +
               bt::SharedVariableRegistry::Global().NameOf(value.valueType()));
    return false;
  }
  return true;
}

void BehaviorTree::Tick() {
  if (!running_ || !tree_ || ticking_) return;
  ticking_ = true;
  TaskStatus s = Node::Run(tree_->root());
  ticking_ = false;
  // With restartWhenComplete running_ stays true, and the next tick starts the finished root
  // afresh. This comes before ApplyPending, so that a Restart asked for in the final tick can set
  // running_ again.
  if (s != TaskStatus::Running && !tree_->restartWhenComplete) running_ = false;
  ApplyPending();
}

void BehaviorTree::ApplyPending() {
  // The tree swap goes first, so a parked disable or restart acts on the new tree.
  if (hasPendingTree_) {
    hasPendingTree_ = false;
    SetTree(std::move(pendingTree_));
  }
  Pending p = pending_;
  pending_ = Pending::None;
  if (p == Pending::Disable) DisableBehavior();
  if (p == Pending::Restart) Restart();
}

void BehaviorTree::Awake() {
  // A tree already given by SetTree wins over treeName.
  if (!tree_ && !treeName.empty()) Load(treeName);
}

void BehaviorTree::Start() {
  started_ = true;
  if (startWhenEnabled) EnableBehavior();
}

void BehaviorTree::OnEnable() {
  if (started_ && startWhenEnabled) EnableBehavior();
}

void BehaviorTree::OnDisable() { DisableBehavior(); }

void BehaviorTree::Update() { Tick(); }

void BehaviorTree::LateUpdate() {
  // No task with a late update runs: the pass sleeps until one starts (its node wakes it; a new
  // tree has none running).
  if (!tree_ || !tree_->HasLateRunning()) {
    SleepHook(FrameHookId::LateUpdate);
    return;
  }
  // Nothing to run: no request can be made, so there is nothing pending either.
  if (!running_ || ticking_) return;
  // Late updates can also ask for a restart or a new tree, so they are guarded like a tick.
  ticking_ = true;
  tree_->LateUpdate();
  ticking_ = false;
  ApplyPending();
}

namespace {

Component* MakeBehaviorTree(GameObject& go, const nlohmann::json& f, FieldContext& ctx) {
  auto* b = go.AddComponent<BehaviorTree>();
  ReadField(f, "tree", b->treeName, ctx);
  ReadField(f, "startWhenEnabled", b->startWhenEnabled, ctx);
  return b;
}

}  // namespace

SW_REGISTER_COMPONENT(BehaviorTree, MakeBehaviorTree);

}  // namespace engine
