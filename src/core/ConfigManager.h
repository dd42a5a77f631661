#pragma once
// Loads the configuration objects listed in Config once, at creation, and answers them by
// type. A file that cannot be read or parsed is logged and leaves its type without an entry.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "core/Config.h"
#include "core/Singleton.h"

class ConfigManager : public SingletonComponent<ConfigManager> {
 public:
  // Reads one file below the assets folder ("Configs/TestConfig.json"); nullopt on failure.
  using FileReader = std::function<std::optional<std::string>(const std::string& relativePath)>;

  // The loaded object of type T, or null when none was loaded.
  template <typename T>
  T* GetConfig() const {
    for (const auto& [type, object] : m_Configs) {
      if (type == std::type_index(typeid(T))) return static_cast<T*>(object.get());
    }
    return nullptr;
  }

  // Replaces the loaded objects with those read through `read` (tests feed fixtures).
  void Load(const FileReader& read);

 protected:
  void OnSingletonInit() override;

 private:
  std::vector<std::pair<std::type_index, std::shared_ptr<void>>> m_Configs;
};

// Gives the registry its way of creating GameEntry::Config.
void RegisterConfigService();
