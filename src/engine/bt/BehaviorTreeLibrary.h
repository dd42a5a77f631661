#pragma once
// Tree files by name (assets/BehaviorTrees/<name>.json), parsed once per Runtime and built
// into a fresh Tree for each owner: `engine::bt::BehaviorTreeLibrary::Get()`.
//
// A file that is missing or not valid JSON, a node of an unknown type, a bad setting or a
// bad variable fails the whole build with one error log naming the file and every node at
// fault ("BehaviorTrees/X.json: node /root/children/2 (Seek): unknown field \"Pointname\"");
// the build answers null.

#include <memory>
#include <string>
#include <string_view>

#include "engine/bt/Tree.h"
#include "engine/scene/Runtime.h"

namespace engine {
class BehaviorTree;
}

namespace engine::bt {

class BehaviorTreeLibrary final : public FrameSystem {
 public:
  BehaviorTreeLibrary();
  ~BehaviorTreeLibrary() override;

  static BehaviorTreeLibrary& Get() { return Runtime::Current().System<BehaviorTreeLibrary>(); }

  // Builds the named tree for owner. On failure logs, answers null and, if error is given,
  // puts the message there too.
  std::unique_ptr<Tree> Build(std::string_view name, BehaviorTree& owner, std::string* error = nullptr);
  // Builds from JSON text; `file` names it in messages.
  std::unique_ptr<Tree> BuildFromText(std::string_view text, std::string_view file, BehaviorTree& owner,
                                      std::string* error = nullptr);

  // The names of the tree files in assets/BehaviorTrees/, sorted.
  std::vector<std::string> Names() const;
  void ClearCache();

 private:
  struct Cache;
  std::unique_ptr<Cache> cache_;
};

}  // namespace engine::bt
