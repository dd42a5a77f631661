#include "app/Preflight.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {

// The game cannot run without these.
constexpr const char* kRequiredTables[] = {
    "DailyReward", "OnlineReward", "ResearchSweet", "SweetBuilding", "SweetBuildingItem", "SweetChange",
    "SweetOrder",  "SweetResearchUI", "SweetStaff", "SweetTask", "Task", "Localization"};

}  // namespace

bool PreflightAssets(const std::filesystem::path& assetsDir, std::string& error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::is_directory(assetsDir, ec)) {
    error = assetsDir.string() + ": the assets folder does not exist";
    return false;
  }
  for (const char* table : kRequiredTables) {
    fs::path file = assetsDir / "JsonData" / (std::string(table) + ".json");
    if (!fs::is_regular_file(file, ec)) {
      error = file.string() + ": the table is missing";
      return false;
    }
  }
  for (auto it = fs::recursive_directory_iterator(assetsDir, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (!it->is_regular_file() || it->path().extension() != ".json") continue;
    std::ifstream in(it->path(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const std::string s = text.str();
    try {
      (void)nlohmann::json::parse(s);
    } catch (const nlohmann::json::parse_error& e) {
      std::size_t line = 1, col = 1;
      for (std::size_t i = 0; i < e.byte && i < s.size(); ++i) {
        if (s[i] == '\n') {
          ++line;
          col = 1;
        } else {
          ++col;
        }
      }
      error = it->path().string() + ":" + std::to_string(line) + ":" + std::to_string(col) +
              ": malformed JSON (" + e.what() + ")";
      return false;
    }
  }
  if (ec) {
    error = assetsDir.string() + ": " + ec.message();
    return false;
  }
  return true;
}
