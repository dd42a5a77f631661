#pragma once
// The component that runs a behaviour tree on its object: ticks it every frame (Update)
// and gives its running tasks their late update (LateUpdate).
//
//   Load("新手引导")     builds the tree file of that name (replacing and stopping the tree it
//                        had); SetTree gives it a tree built elsewhere
//   EnableBehavior()     starts the tree (OnAwake of every node the first time); the first
//                        tick is in the next Update. Does nothing while it runs already.
//   DisableBehavior()    stops it: every running task is aborted (OnEnd)
//   Restart()            aborts what runs and starts again from the root
// With startWhenEnabled the tree starts at the component's Start and again each time the
// component becomes enabled; the component's OnDisable stops it. When the root finishes, the
// tree stops (executionStatus says how) or, with restartWhenComplete, runs again next frame.
// Calls made by the tree's own tasks while it ticks (Restart, DisableBehavior, Load) take
// effect when the tick ends.
// In templates: { "type": "BehaviorTree", "tree": "搬运工人", "startWhenEnabled": false }

#include <memory>
#include <string>
#include <string_view>

#include "engine/bt/Node.h"
#include "engine/bt/SharedVariable.h"
#include "engine/bt/Tree.h"
#include "engine/scene/Component.h"

namespace engine {

class BehaviorTree : public Component {
 public:
  BehaviorTree();
  ~BehaviorTree() override;

  std::string treeName;  // the file loaded at Awake when no tree was given before
  bool startWhenEnabled = true;

  bool Load(std::string_view name);
  void SetTree(std::unique_ptr<bt::Tree> tree);
  bt::Tree* tree() const { return tree_.get(); }

  void EnableBehavior();
  void DisableBehavior();
  void Restart();
  bool isRunning() const { return running_; }
  // The root's last result: Running while it runs, Success/Failure once it has finished,
  // Inactive before the first start.
  bt::TaskStatus executionStatus() const;
  void SetRestartWhenComplete(bool restart);

  // Variables by name. Setting one the tree lacks, or with another type, logs an error.
  bt::SharedVariable* GetVariable(std::string_view name) const;
  bool SetVariable(std::string_view name, const bt::SharedVariable& value);
  template <typename T>
  T* GetVariableValue(std::string_view name) const {
    auto* v = dynamic_cast<bt::Variable<T>*>(GetVariable(name));
    return v ? &v->value : nullptr;
  }
  template <typename T>
  bool SetVariableValue(std::string_view name, T value) {
    return SetVariable(name, bt::Variable<T>(std::move(value)));
  }

  // One tick of the tree (what Update does).
  void Tick();

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void LateUpdate() override;

 private:
  void ApplyPending();
  void Stop();

  std::unique_ptr<bt::Tree> tree_;
  std::unique_ptr<bt::Tree> pendingTree_;
  bool running_ = false;
  bool started_ = false;  // Start has run
  bool ticking_ = false;
  bool hasPendingTree_ = false;
  enum class Pending { None, Disable, Restart };
  Pending pending_ = Pending::None;  // the last request made during a tick
};

}  // namespace engine
