/*
 * Turns a fixed table of configuration types into loaded objects. Start-up hands Load a reader
 * that goes through the Util service; Load reads, parses and checks the files in table order and
 * keeps the results under their type for GetConfig. A failure is logged and skips just that entry,
 * so the later ones still load.
 */
#include "core/ConfigManager.h"

#include <nlohmann/json.hpp>

#include "core/GameEntry.h"
#include "core/Util.h"
#include "engine/log/Log.h"
#include "engine/res/JsonText.h"

using nlohmann::json;

namespace {

// Public fields matched by exact name, as the engine's JSON utility does; a member of the
// wrong kind keeps the default.
void ReadBool(const json& object, const char* typeName, const char* field, bool& out) {
  // An absent field is silent and keeps its default; only a wrong kind is warned about. The number
  // 1 is not taken as true.
  auto it = object.find(field);
  if (it == object.end()) return;
  if (it->is_boolean()) {
    out = it->get<bool>();
  } else {
    engine::Log::Warning(std::string("Configs/") + typeName + ".json: " + field + " is no true/false value");
  }
}

std::shared_ptr<void> ParseGameConfig(const json&) { return std::make_shared<GameConfig>(); }

std::shared_ptr<void> ParseTestConfig(const json& object) {
  auto config = std::make_shared<TestConfig>();
  ReadBool(object, "TestConfig", "ShowTestButton", config->ShowTestButton);
  ReadBool(object, "TestConfig", "AdOpen", config->AdOpen);
  ReadBool(object, "TestConfig", "ShowFPS", config->ShowFPS);
  ReadBool(object, "TestConfig", "ShowConsole", config->ShowConsole);
  return config;
}

// The type must be the one that parse creates: GetConfig finds an entry by it and casts the
// untyped pointer back without a check. The shared pointer still destroys the object as its real
// type.
struct ConfigField {
  const char* typeName;
  std::type_index type;
  std::shared_ptr<void> (*parse)(const json&);
};

// The fields of Config, in declaration order.
const ConfigField kConfigFields[] = {
    {"GameConfig", typeid(GameConfig), &ParseGameConfig},
    {"TestConfig", typeid(TestConfig), &ParseTestConfig},
};

}  // namespace

void ConfigManager::OnSingletonInit() {
  auto* util = GameEntry::Util();
  Load([util](const std::string& path) -> std::optional<std::string> {
    // Without the Util service each file counts as unreadable, so Load logs the failures instead
    // of using a null pointer.
    if (!util) return std::nullopt;
    return util->ReadFromStreamAssets(path);
  });
}

void ConfigManager::Load(const FileReader& read) {
  // Clearing first means a file that now fails leaves no old object behind. Pointers obtained
  // earlier from GetConfig end here, since this list owns the objects.
  m_Configs.clear();
  for (const auto& field : kConfigFields) {
    const std::string path = std::string("Configs/") + field.typeName + ".json";
    auto failed = [&](const std::string& why) {
      engine::Log::Error(std::string("配置文件") + field.typeName + "加载失败:" + why);
    };
    auto text = read(path);
    if (!text) {
      failed("cannot read " + path);
      continue;
    }
    json object;
    engine::JsonError bad;
    if (!engine::ParseJson(*text, object, bad)) {
      failed(bad.Format(path));
      continue;
    }
    // Valid JSON can also be an array or a bare number, which has no fields to look up.
    if (!object.is_object()) {
      failed(path + ": expected one JSON object");
      continue;
    }
    m_Configs.emplace_back(field.type, field.parse(object));
  }
}

void RegisterConfigService() {
  // Only the recipe is registered here; the instance is asked for when the lambda runs.
  GameEntry::RegisterService(ServiceSlot::Config, [] { return ServiceRefOf(ConfigManager::Instance()); });
}

// Part of every program that links the game: created by GameEntry in its slot's turn.
[[maybe_unused]] static const bool sw_self_registered = (RegisterConfigService(), true);
