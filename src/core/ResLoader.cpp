/*
 * Builds templates through the shared engine::Resources and keeps the names that were built.
 */
#include "core/ResLoader.h"

#include "engine/log/Log.h"
#include "engine/res/Resources.h"

engine::GameObject* ResLoader::Instantiate(std::string_view name, engine::Transform* parent) {
  std::string error;
  engine::GameObject* object = engine::Resources::Get().Instantiate(name, parent, &error);
  if (!object) {
    engine::Log::Error("资源加载失败:" + std::string(name) + (error.empty() ? "" : " (" + error + ")"));
    return nullptr;
  }
  // Reached only on success; a name built twice is listed twice, until Release clears the list.
  loaded_.emplace_back(name);
  return object;
}

bool ResLoader::Exists(std::string_view name) const {
  return engine::Resources::Get().Exists("Prefabs", name);
}
