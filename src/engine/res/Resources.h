#pragma once
// Assets by name: templates (assets/Prefabs/<name>.json, assets/UI/<name>.json), scenes
// (assets/Scenes/<name>.json) and plain files below the assets folder. One per Runtime:
// `engine::Runtime::Current().System<engine::Resources>()`.
//
// A template node: { "name", "active", "layer", "position", "rotation" (Euler degrees),
// "scale", "components": [ { "type", ...fields } ], "children": [ ... ] }. A node may
// instantiate another template ("template": "Airship") and override it: its own name,
// flags and pose replace the template's, its components merge into the template's
// components of the same type (or are added), and its children merge into the template's
// children of the same name (or are added). A scene file is { "roots": [ nodes ] }.
//
// An asset name never leaves assets/: names with a path separator or ".." are refused.
// Every content error (missing file, malformed JSON, unknown component type, bad field,
// unresolved reference) is logged once, naming the file and the position, and the load
// answers null/false with nothing left in the scene.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/Runtime.h"

namespace engine {

class GameObject;
class Transform;

class Resources : public FrameSystem {
 public:
  Resources();
  ~Resources() override;

  static Resources& Get() { return Runtime::Current().System<Resources>(); }

  void SetRoot(std::filesystem::path assetsDir);
  const std::filesystem::path& root() const { return root_; }

  static bool IsSafeName(std::string_view name);

  // Builds the template below parent (null: at the scene root) and activates it as the
  // template says. On failure answers null and, if error is given, says why.
  GameObject* Instantiate(std::string_view name, Transform* parent = nullptr, std::string* error = nullptr);
  GameObject* InstantiateFrom(std::string_view folder, std::string_view name, Transform* parent,
                              std::string* error = nullptr);
  bool Exists(std::string_view folder, std::string_view name) const;
  bool LoadScene(std::string_view name, std::string* error = nullptr);

  // The whole text of a file below the assets folder ("JsonData/SweetBuilding.json").
  // Paths with ".." are refused.
  std::optional<std::string> ReadText(std::string_view relativePath, std::string* error = nullptr) const;

  // Drops the cached parsed files (a designer edited them).
  void ClearCache();

 private:
  struct Cache;
  std::filesystem::path root_;
  std::unique_ptr<Cache> cache_;
};

}  // namespace engine
