#pragma once
// Node types that tree files may name: type name -> factory. The runner's composites and
// decorators are registered here too. Each leaf task registers itself from its own .cpp:
//
//   class CheckHasTask : public engine::bt::Conditional {
//    public:
//     SharedEmployeeData Employee;
//     void ReadFields(engine::bt::TaskFields& f) override { f.Field("Employee", Employee); }
//     engine::bt::TaskStatus OnUpdate() override;
//   };
//   SW_REGISTER_TASK(CheckHasTask);

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bt/Node.h"

namespace engine::bt {

class TaskRegistry {
 public:
  using Factory = std::unique_ptr<Node> (*)();

  static TaskRegistry& Global();
  void Add(std::string_view typeName, Factory factory);
  Factory Find(std::string_view typeName) const;
  bool Contains(std::string_view typeName) const { return Find(typeName) != nullptr; }
  std::vector<std::string> Names() const;

 private:
  std::map<std::string, Factory, std::less<>> factories_;
};

template <typename T>
std::unique_ptr<Node> MakeNode() {
  auto node = std::make_unique<T>();
  node->hooks_ = Node::HooksOf<T>();
  return node;
}

}  // namespace engine::bt

#define SW_REGISTER_TASK(TypeName)                                    \
  [[maybe_unused]] static const bool sw_task_registered_##TypeName = \
      (::engine::bt::TaskRegistry::Global().Add(#TypeName, &::engine::bt::MakeNode<TypeName>), true)
