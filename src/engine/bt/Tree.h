#pragma once
// One built tree: its nodes, its variables and where it came from. Built by
// BehaviorTreeLibrary for one BehaviorTree component and run by it.
//
// The file format (assets/BehaviorTrees/<name>.json):
//   {
//     "name": "搬运工人",                       (optional; defaults to the file name)
//     "restartWhenComplete": true,             (optional; default false)
//     "variables": {
//       "Employee":  { "type": "SharedEmployeeData" },
//       "PointName": { "type": "SharedString", "value": "" },
//       "Target":    { "type": "SharedGameObject", "value": "/Map/GuidePoint" }
//     },
//     "root": {
//       "type": "Repeater", "repeatForever": true,
//       "child": {
//         "type": "Sequence", "abort": "Self", "name": "Carry",
//         "children": [
//           { "type": "CheckHasTask", "Employee": { "var": "Employee" } },
//           { "type": "Seek", "PointName": { "var": "PointName" }, "PathRange": "室内" }
//         ]
//       }
//     }
//   }
// A node: "type" (a registered node type), optional "name" and "comment", "children" (a
// composite), "child" (a decorator), "abort" (a Sequence or Selector: "None", "Self",
// "LowerPriority", "Both"); every other key is a setting the node reads.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bt/Node.h"
#include "engine/bt/SharedVariable.h"

namespace engine::bt {

class Tree {
 public:
  const std::string& name() const { return name_; }
  const std::string& file() const { return file_; }
  Node& root() const { return *root_; }
  bool restartWhenComplete = false;

  std::shared_ptr<SharedVariable> variable(std::string_view name) const;
  const std::map<std::string, std::shared_ptr<SharedVariable>, std::less<>>& variables() const {
    return variables_;
  }

  // Calls f on every node, depth first, parents before children.
  void ForEachNode(const std::function<void(Node&)>& f) const;
  // Calls OnLateUpdate on every running leaf task.
  void LateUpdate();
  // Whether a running leaf task has an OnLateUpdate of its own.
  bool HasLateRunning() const { return lateRunning_ > 0; }

  // Resolves object paths and calls OnAwake on every node, once.
  void Awake();
  bool awake() const { return awake_; }

 private:
  friend class TreeBuilder;
  friend class Node;
  std::string name_;
  std::string file_;
  std::unique_ptr<Node> root_;
  std::map<std::string, std::shared_ptr<SharedVariable>, std::less<>> variables_;
  std::vector<std::function<void()>> deferred_;  // object paths, resolved at Awake
  bool awake_ = false;
  int lateRunning_ = 0;
};

}  // namespace engine::bt
