/*
 * Walks the assets folder and stops at the first thing wrong, leaving one message in error.
 * Required tables are looked up by name first, then every .json file found is parsed and handed to
 * a shape check chosen by its top folder and, for tables, its file name. Tables go through the
 * game's own parser, while scenes and templates are checked node by node, recursively.
 */
#include "app/Preflight.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "data/ResearchSweetData.h"
#include "data/SweetBuildingData.h"
#include "data/SweetBuildingItemData.h"
#include "data/SweetStaffData.h"
#include "data/TableParser.h"
#include "data/TableRecords.h"
#include "data/TaskRecords.h"
#include "engine/res/JsonText.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The game cannot run without these.
constexpr const char* kRequiredTables[] = {
    "DailyReward", "OnlineReward", "ResearchSweet", "SweetBuilding", "SweetBuildingItem", "SweetChange",
    "SweetOrder",  "SweetResearchUI", "SweetStaff", "SweetTask", "Task", "Localization"};

// Checks a table through the parser the game loads it with: any record or field that would
// be dropped or defaulted at run time is a broken file.
template <typename T>
bool CheckTable(const std::string& text, const std::string& label, std::string& error) {
  // The records are thrown away; what counts is whether parsing them raised a problem. Just the
  // first problem is passed on, and a refusal without one gets the general message.
  std::vector<T> records;
  std::vector<std::string> problems;
  if (!ParseTable(text, label, records, problems) || !problems.empty()) {
    error = problems.empty() ? label + ": expected a list of records" : problems.front();
    return false;
  }
  if (records.empty()) {
    error = label + ": the table has no records";
    return false;
  }
  return true;
}

bool CheckLocalization(const json& doc, const std::string& label, std::string& error) {
  if (!doc.is_array() || doc.empty()) {
    error = label + (doc.is_array() ? ": the table has no records" : ": expected a list of records");
    return false;
  }
  // This table is checked as plain JSON instead of through a record type: every column of every
  // row must be a text, and each row needs a Key, though a Key may occur twice without complaint
  // here.
  for (std::size_t i = 0; i < doc.size(); ++i) {
    const json& row = doc[i];
    if (!row.is_object()) {
      error = label + ": record " + std::to_string(i) + ": expected an object";
      return false;
    }
    for (const auto& [column, value] : row.items()) {
      if (!value.is_string()) {
        error = label + ": record " + std::to_string(i) + ", field " + column + ": expected a text";
        return false;
      }
    }
    if (!row.contains("Key")) {
      error = label + ": record " + std::to_string(i) + ": has no Key";
      return false;
    }
  }
  return true;
}

bool IsVector3(const json& v) {
  return v.is_array() && v.size() == 3 && v[0].is_number() && v[1].is_number() && v[2].is_number();
}

// A scene or template node: { "name", "active", "layer", "position", "rotation", "scale",
// "tag", "template", "components": [ { "type", ... } ], "children": [ nodes ] }.
bool CheckNode(const json& node, const std::string& where, std::string& error) {
  // Always answers false, so a check can set the message and leave in one statement.
  auto fail = [&](const std::string& what) {
    error = where + ": " + what;
    return false;
  };
  if (!node.is_object()) return fail("a node must be a JSON object");
  // All keys of a node are optional here and are checked only if present. The contains test must
  // come first, because operator[] on a const json object has no defined result for a missing key.
  for (const char* key : {"name", "tag", "template"})
    if (node.contains(key) && !node[key].is_string()) return fail(std::string("\"") + key + "\" must be a text");
  if (node.contains("active") && !node["active"].is_boolean()) return fail("\"active\" must be true or false");
  if (node.contains("layer") && !node["layer"].is_number_integer()) return fail("\"layer\" must be a whole number");
  for (const char* key : {"position", "rotation", "scale"})
    if (node.contains(key) && !IsVector3(node[key])) return fail(std::string("\"") + key + "\" must be [x, y, z]");
  const std::string here = where + "/" + (node.contains("name") ? node["name"].get<std::string>() : "?");
  if (auto it = node.find("components"); it != node.end()) {
    if (!it->is_array()) return fail("\"components\" must be a list");
    for (const json& c : *it)
      if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
        return fail("every component is an object with a text \"type\"");
  }
  if (auto it = node.find("children"); it != node.end()) {
    if (!it->is_array()) return fail("\"children\" must be a list");
    for (const json& child : *it)
      if (!CheckNode(child, here, error)) return false;
  }
  return true;
}

bool CheckObject(const json& doc, const std::string& label, std::string& error) {
  if (doc.is_object()) return true;
  error = label + ": expected one JSON object";
  return false;
}

// The shape each folder's files must have; the loaders check the details.
bool CheckShape(const std::string& folder, const std::string& stem, const std::string& text, const json& doc,
                const std::string& label, std::string& error) {
  if (folder == "JsonData") {
    // The table checks get the raw text because ParseTable does its own parsing; the other checks
    // use the parsed document. A new table type needs a line here, or its file passes as long as
    // it is valid JSON.
    if (stem == "Localization") return CheckLocalization(doc, label, error);
    if (stem == "DailyReward") return CheckTable<DailyRewardData>(text, label, error);
    if (stem == "OnlineReward") return CheckTable<OnlineRewardData>(text, label, error);
    if (stem == "ResearchSweet") return CheckTable<ResearchSweetData>(text, label, error);
    if (stem == "SweetBuilding") return CheckTable<SweetBuildingData>(text, label, error);
    if (stem == "SweetBuildingItem") return CheckTable<SweetBuildingItemData>(text, label, error);
    if (stem == "SweetChange") return CheckTable<SweetChangeData>(text, label, error);
    if (stem == "SweetOrder") return CheckTable<SweetOrderData>(text, label, error);
    if (stem == "SweetResearchUI") return CheckTable<SweetResearchUIData>(text, label, error);
    if (stem == "SweetStaff") return CheckTable<SweetStaffData>(text, label, error);
    if (stem == "SweetTask") return CheckTable<SweetTaskData>(text, label, error);
    if (stem == "Task") return CheckTable<TaskData>(text, label, error);
    return true;
  }
  if (folder == "Scenes") {
    if (!doc.is_object() || !doc.contains("roots") || !doc["roots"].is_array()) {
      error = label + ": a scene is { \"roots\": [ nodes ] }";
      return false;
    }
    for (const json& root : doc["roots"])
      if (!CheckNode(root, label, error)) return false;
    return true;
  }
  if (folder == "Prefabs" || folder == "UI") {
    // Only the top node of a template must have a name; nested nodes and scene roots may go
    // without. A document that is no object skips this test so that CheckNode can give the fitting
    // message.
    if (doc.is_object() && !doc.contains("name")) {
      error = label + ": a template needs a \"name\"";
      return false;
    }
    return CheckNode(doc, label, error);
  }
  if (folder == "BehaviorTrees") {
    if (!CheckObject(doc, label, error)) return false;
    if (!doc.contains("root") || !doc["root"].is_object()) {
      error = label + ": needs a \"root\" node";
      return false;
    }
    return true;
  }
  if (folder == "Atlases") {
    if (!doc.is_object() || !doc.contains("sprites") || !doc["sprites"].is_object()) {
      error = label + ": an atlas is { \"texture\": ..., \"sprites\": { name: { ... } } }";
      return false;
    }
    return true;
  }
  return CheckObject(doc, label, error);  // Configs, SDKBundle and the rest are single objects
}

}  // namespace

bool PreflightAssets(const fs::path& assetsDir, std::string& error) {
  std::error_code ec;
  if (!fs::is_directory(assetsDir, ec)) {
    error = assetsDir.string() + ": the assets folder does not exist";
    return false;
  }
  // The walk below sees only files that exist, so a missing table has to be looked for by name.
  for (const char* table : kRequiredTables) {
    fs::path file = assetsDir / "JsonData" / (std::string(table) + ".json");
    if (!fs::is_regular_file(file, ec)) {
      error = file.string() + ": the table is missing";
      return false;
    }
  }
  // The error_code forms do not throw. If opening or advancing fails, the loop ends and ec, tested
  // after it, tells that apart from a finished walk.
  for (auto it = fs::recursive_directory_iterator(assetsDir, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (!it->is_regular_file() || it->path().extension() != ".json") continue;
    std::ifstream in(it->path(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // A file that could not be opened leaves the stream failed without having reached its end.
    if (!in && !in.eof()) {
      error = it->path().string() + ": cannot be read";
      return false;
    }
    const std::string s = text.str();
    const std::string label = it->path().string();
    json doc;
    engine::JsonError bad;
    if (!engine::ParseJson(s, doc, bad)) {
      error = bad.Format(label);
      return false;
    }
    const fs::path relative = it->path().lexically_relative(assetsDir);
    // The first part of the relative path picks the rule, at any depth: UI/Shop/Panel.json gives
    // `UI`. A file directly in the assets folder yields its own file name, matches no folder and
    // so must be a single object.
    const std::string folder = relative.begin() != relative.end() ? relative.begin()->string() : "";
    if (!CheckShape(folder, it->path().stem().string(), s, doc, label, error)) return false;
  }
  if (ec) {
    error = assetsDir.string() + ": " + ec.message();
    return false;
  }
  return true;
}
