#pragma once
// The nodes of a behaviour tree. A leaf task derives from Action or Conditional and
// overrides the hooks it needs; composites and decorators are the runner's own.
//
// Hooks of a task, called by the tree on its BehaviorTree's object:
//   OnAwake       once, when the tree first starts on its object (fields are bound and
//                 object paths resolved by then)
//   OnStart       each time the task becomes active
//   OnUpdate      right after OnStart and then once per frame while it answers Running;
//                 Success or Failure ends it
//   OnLateUpdate  after every frame's updates while it is active (from the owner's LateUpdate)
//   OnEnd         when it finishes, and when it is aborted (a conditional abort, a restart,
//                 the tree being disabled)
//
// A tree is ticked once per frame from the root down. After a child finishes, its parent
// moves on within the same frame, until some task answers Running. A decorator that runs
// its child again (Repeater, UntilSuccess, UntilFailure) does so in the next frame, and a
// tree that restarts when complete restarts in the next frame, so a loop of tasks that
// finish at once runs once per frame.
//
// Conditional aborts (Sequence and Selector; the "abort" of the composite in the file):
//   Self           while the composite runs a later child, its Conditional children that
//                  already finished are evaluated again (OnUpdate) at the start of every
//                  frame; when one answers differently, the running child is aborted and
//                  the composite goes on from that Conditional.
//   LowerPriority  after the composite has finished, while its parent (a Sequence or
//                  Selector) runs a later child, the composite's finished Conditional
//                  children are evaluated again every frame; when one answers differently,
//                  the parent aborts its running child and runs the composite again.
//   Both           both.
// Only the direct Conditional children of the composite are watched. Aborts higher in the
// tree are checked first.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/GameObject.h"

namespace engine {
class BehaviorTree;
}

namespace engine::bt {

enum class TaskStatus { Inactive, Failure, Success, Running };
enum class AbortType { None, Self, LowerPriority, Both };

std::string_view TaskStatusName(TaskStatus status);  // "Inactive", "Failure", ...

class TaskFields;
class ParentNode;
class Composite;
class Tree;
class Node;
template <typename T>
std::unique_ptr<Node> MakeNode();

class Node {
 public:
  virtual ~Node();

  virtual void OnAwake() {}
  virtual void OnStart() {}
  virtual TaskStatus OnUpdate() { return TaskStatus::Success; }
  virtual void OnLateUpdate() {}
  virtual void OnEnd() {}
  // Reads the node's settings from its entry in the tree file (see TaskFields.h).
  virtual void ReadFields(TaskFields&) {}

  TaskStatus status() const { return status_; }
  // The registered type name ("Sequence", "Seek").
  const std::string& typeName() const { return typeName_; }
  // The node's "name" in the file, else its type name.
  const std::string& name() const { return name_.empty() ? typeName_ : name_; }

  BehaviorTree& Owner() const { return *owner_; }
  GameObject& gameObject() const;
  Transform& transform() const { return gameObject().transform(); }
  template <typename T>
  T* GetComponent() const {
    return gameObject().GetComponent<T>();
  }

  ParentNode* parent() const { return parent_; }
  int indexInParent() const { return index_; }

  // Type tests without dynamic_cast: the abort checks ask them of every watched child in
  // every frame.
  bool IsConditional() const { return kind_ == Kind::Conditional; }
  ParentNode* AsParent();
  Composite* AsComposite();

  // Starts node when it is not running, updates it, and ends it when it finishes.
  static TaskStatus Run(Node& node);
  // Ends node and everything running below it; each aborted node gets OnEnd and becomes
  // Inactive.
  static void Abort(Node& node);

 protected:
  enum class Kind : unsigned char { Task, Conditional, Decorator, Composite };
  // The runner's own node types, whose OnUpdate Run calls directly rather than through the
  // vtable (a tick passes through several of them, and one call site shared by all node types
  // mispredicts).
  enum class Builtin : unsigned char { None, Sequence, Selector, Parallel, Repeater, Inverter, UntilSuccess, UntilFailure };
  Node() = default;
  explicit Node(Kind kind, Builtin builtin = Builtin::None) : kind_(kind), builtin_(builtin) {}

 private:
  friend class TreeBuilder;
  friend class Tree;
  friend class ParentNode;
  template <typename T>
  friend std::unique_ptr<Node> MakeNode();

  // The hooks a node's class declares; Run skips the others (the base ones do nothing).
  // Nodes not made through the registry call them all. Only leaves have a late update (the
  // tree's late pass calls no parent's).
  enum Hook : unsigned char { kStartHook = 1, kEndHook = 2, kLateHook = 4 };
  template <typename T>
  static constexpr unsigned char HooksOf() {
    return (std::is_same_v<decltype(&T::OnStart), void (Node::*)()> ? 0 : kStartHook) |
           (std::is_same_v<decltype(&T::OnEnd), void (Node::*)()> ? 0 : kEndHook) |
           (std::is_same_v<decltype(&T::OnLateUpdate), void (Node::*)()> || std::is_base_of_v<ParentNode, T>
                ? 0
                : kLateHook);
  }
  static TaskStatus Update(Node& node);
  // Tree counts its running leaves that have a late update, so that its LateUpdate walks only
  // when there is one.
  void CountLateRunning(int delta);

  TaskStatus status_ = TaskStatus::Inactive;
  Kind kind_ = Kind::Task;
  Builtin builtin_ = Builtin::None;
  unsigned char hooks_ = kStartHook | kEndHook | kLateHook;
  int index_ = -1;
  ParentNode* parent_ = nullptr;
  BehaviorTree* owner_ = nullptr;
  Tree* tree_ = nullptr;
  std::string typeName_;
  std::string name_;
};

// A leaf: the game's own tasks derive from Action or Conditional.
class Task : public Node {
 public:
  Task() = default;

 protected:
  explicit Task(Kind kind) : Node(kind) {}
};
class Action : public Task {};
// A condition; composites with conditional aborts evaluate these again.
class Conditional : public Task {
 public:
  Conditional() : Task(Kind::Conditional) {}
};

class ParentNode : public Node {
 public:
  int childCount() const { return static_cast<int>(children_.size()); }
  Node& child(int i) const { return *children_[i]; }
  void AddChild(std::unique_ptr<Node> child);
  // How many children the file may give: composites any number, decorators one.
  virtual int maxChildren() const = 0;

 protected:
  explicit ParentNode(Kind kind, Builtin builtin) : Node(kind, builtin) { hooks_ &= ~kLateHook; }

 private:
  friend class Composite;
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<int> compositeChildren_;  // the indices of the children that are composites
};

class Composite : public ParentNode {
 public:
  Composite() : ParentNode(Kind::Composite, Builtin::None) {}
  AbortType abortType = AbortType::None;
  int maxChildren() const override { return 1 << 30; }
  // The child being run (or to run next).
  int currentChild() const { return current_; }

  // The results stay after OnEnd: a LowerPriority composite is watched after it has finished.
  void OnStart() override;

 protected:
  explicit Composite(Builtin builtin) : ParentNode(Kind::Composite, builtin) {}

  // Runs the children in order from the current one: goes on while they answer
  // `continueOn`, and answers the first other result (or continueOn after the last).
  TaskStatus RunInOrder(TaskStatus continueOn);
  // The result child i finished with in this activation (Inactive: not finished).
  TaskStatus& ResultOf(int i) { return results_[i]; }

 private:
  friend class Tree;
  bool CheckAborts();
  bool ConditionalChanged(int child);
  bool WatchesLowerPriority() const;
  int current_ = 0;
  std::vector<TaskStatus> results_;  // last result of each finished Conditional child
};

class Decorator : public ParentNode {
 public:
  Decorator() : ParentNode(Kind::Decorator, Builtin::None) {}
  int maxChildren() const override { return 1; }

 protected:
  explicit Decorator(Builtin builtin) : ParentNode(Kind::Decorator, builtin) {}
};

inline ParentNode* Node::AsParent() {
  return kind_ == Kind::Composite || kind_ == Kind::Decorator ? static_cast<ParentNode*>(this) : nullptr;
}

inline Composite* Node::AsComposite() { return kind_ == Kind::Composite ? static_cast<Composite*>(this) : nullptr; }

}  // namespace engine::bt
