#pragma once
// A component's handle on the resource loader: it instantiates templates by name and
// remembers what it loaded, so that the names a component used can be told and dropped
// together when it goes.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class ResLoader {
 public:
  static std::shared_ptr<ResLoader> Allocate() { return std::make_shared<ResLoader>(); }

  // The template "assets/Prefabs/<name>.json" built below parent; null (logged) when it
  // cannot be built.
  engine::GameObject* Instantiate(std::string_view name, engine::Transform* parent = nullptr);
  bool Exists(std::string_view name) const;
  const std::vector<std::string>& Loaded() const { return loaded_; }
  void Release() { loaded_.clear(); }

 private:
  std::vector<std::string> loaded_;
};
