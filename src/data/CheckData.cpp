/*
 * Reads the configs, balance tables and text table under an assets folder and gathers what is
 * wrong as texts, going on after a problem instead of stopping. CheckData first parses the tables,
 * then builds sets of their valid IDs, then tests the cross-references against those sets, so that
 * order must hold. One Checker carries the folder and the problem list that each step appends to.
 * A table that cannot be read counts as empty, so one broken file can also bring reports from the
 * tables that refer to it. The localization keys named by behavior trees and UI templates come
 * last.
 */
#include "data/CheckData.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "data/DataIDs.h"
#include "data/ResearchSweetData.h"
#include "data/SweetBuildingData.h"
#include "data/SweetBuildingItemData.h"
#include "data/SweetStaffData.h"
#include "data/TableParser.h"
#include "data/TableRecords.h"
#include "data/TaskRecords.h"
#include "engine/res/JsonText.h"

namespace {

struct Checker {
  std::filesystem::path assets;
  std::vector<std::string> problems;

  // A failed open is recorded here, so callers just skip the file on nullopt and need not report
  // it again.
  std::optional<std::string> Read(const std::string& relative) {
    std::ifstream in(assets / relative, std::ios::binary);
    if (!in) {
      problems.push_back(relative + ": cannot be read");
      return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // ParseTable adds its own problems to the shared list. The answer is empty when the file cannot
  // be read, and the later loops over it then do nothing.
  template <typename T>
  std::vector<T> Table(const std::string& name) {
    std::vector<T> records;
    const std::string path = "JsonData/" + name + ".json";
    if (auto text = Read(path)) ParseTable(*text, path, records, problems);
    return records;
  }

  void Problem(const std::string& table, const std::string& id, const std::string& what) {
    problems.push_back("JsonData/" + table + ".json: " + id + ": " + what);
  }

  // Every ID a member of E, none twice; with `all`, every member present.
  template <typename E, typename T>
  std::set<std::string> Ids(const std::string& table, const std::vector<T>& records, bool all) {
    // Holds only accepted IDs. A record with an unknown ID is left out, so references to it are
    // reported as well. A record without an ID is named by its index from 0, such as "record 3".
    std::set<std::string> ids;
    for (std::size_t i = 0; i < records.size(); ++i) {
      const std::string& id = records[i].ID;
      const std::string label = id.empty() ? "record " + std::to_string(i) : id;
      // "None" is refused even where the enumeration has it, as it marks the absence of a record.
      if (!EnumParse<E>(id) || id == "None") {
        Problem(table, label, "ID is no member of " + std::string(EnumTypeName<E>()));
      } else if (!ids.insert(id).second) {
        Problem(table, label, "ID appears more than once");
      }
    }
    if (all) {
      for (const auto& entry : EnumEntries<E>()) {
        // The member with value 0 needs no record.
        if (entry.value != 0 && !ids.count(std::string(entry.name))) {
          Problem(table, std::string(entry.name), "missing: the game needs a record for every member");
        }
      }
    }
    return ids;
  }

  // An absent reference is written as the text "null" and passes only with nullAllowed. An empty
  // text is not treated as absent and is looked up like any other value.
  void Ref(const std::string& table, const std::string& id, const std::string& field, const std::string& value,
           const std::set<std::string>& known, const char* what, bool nullAllowed) {
    if (nullAllowed && value == "null") return;
    if (!known.count(value)) Problem(table, id, field + " \"" + value + "\" is no " + what);
  }

  // Only a list that is too short is a problem; extra entries pass. With 5 levels, a Price of 4
  // entries is reported and one of 6 is not.
  void Length(const std::string& table, const std::string& id, const std::string& field, std::size_t size,
              std::size_t expected, const char* why) {
    if (size < expected) {
      Problem(table, id, field + " has " + std::to_string(size) + " entries, needs " + std::to_string(expected) + " (" +
                             why + ")");
    }
  }
};

// The languages every text must have.
constexpr const char* kShippedLanguages[] = {"English", "Chinese"};

// A key that is absent gives one problem, while a key that is present gives one for each shipped
// language whose text is missing, not a string or empty.
void CheckKey(const std::string& where, const std::string& key, const std::map<std::string, nlohmann::json>& texts,
              std::vector<std::string>& problems) {
  auto it = texts.find(key);
  if (it == texts.end()) {
    problems.push_back(where + ": localization key \"" + key + "\" is not in JsonData/Localization.json");
    return;
  }
  for (const char* language : kShippedLanguages) {
    const auto& row = it->second;
    if (!row.contains(language) || !row[language].is_string() || row[language].get<std::string>().empty())
      problems.push_back(where + ": localization key \"" + key + "\" has no " + language + " text");
  }
}

// Every node of a tree or template, depth first.
template <typename Visit>
void Walk(const nlohmann::json& node, const Visit& visit) {
  // Only objects reach visit, a parent before its children. Arrays are just passed through, and
  // plain values end the descent.
  if (node.is_object()) {
    visit(node);
    for (const auto& [name, child] : node.items()) Walk(child, visit);
  } else if (node.is_array()) {
    for (const auto& child : node) Walk(child, visit);
  }
}

// The keys the tutorial's dialogues (trees) and the pages' localized texts (templates) name.
void CheckNamedTexts(const std::filesystem::path& assets, const std::map<std::string, nlohmann::json>& texts,
                     std::vector<std::string>& problems) {
  auto files = [&](const char* folder) {
    std::vector<std::filesystem::path> out;
    std::error_code ec;
    // With the error code a missing folder gives an empty list instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(assets / folder, ec))
      if (entry.path().extension() == ".json") out.push_back(entry.path());
    // Directory order is unspecified, so sorting keeps the reports in the same order from run to
    // run.
    std::sort(out.begin(), out.end());
    return out;
  };
  // keysOf picks the localization keys out of a single node; Walk brings it every object in the
  // file, however deeply nested.
  auto check = [&](const std::filesystem::path& file, const std::string& where, const auto& keysOf) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json doc;
    engine::JsonError bad;
    if (!engine::ParseJson(text.str(), doc, bad)) return;  // the preflight reports malformed files
    Walk(doc, [&](const nlohmann::json& node) {
      for (const std::string& key : keysOf(node)) CheckKey(where, key, texts, problems);
    });
  };
  // In a tree the Key of a ShowDialog node is a list, one entry per text; entries that are not
  // strings are passed over.
  for (const auto& file : files("BehaviorTrees")) {
    check(file, "BehaviorTrees/" + file.filename().string(), [](const nlohmann::json& node) {
      std::vector<std::string> keys;
      if (node.value("type", "") == "ShowDialog" && node.contains("Key") && node["Key"].is_array())
        for (const auto& k : node["Key"])
          if (k.is_string()) keys.push_back(k.get<std::string>());
      return keys;
    });
  }
  // In a template the Key of a LocalizationText node is a single string, unlike the list in the
  // trees.
  for (const auto& file : files("UI")) {
    check(file, "UI/" + file.filename().string(), [](const nlohmann::json& node) {
      std::vector<std::string> keys;
      if (node.value("type", "") == "LocalizationText" && node.contains("Key") && node["Key"].is_string())
        keys.push_back(node["Key"].get<std::string>());
      return keys;
    });
  }
}

}  // namespace

std::vector<std::string> CheckData(const std::filesystem::path& assetsDir) {
  Checker c{assetsDir, {}};

  // The configs are tested only for being readable and holding one JSON object; their fields are
  // not looked at.
  for (const char* config : {"GameConfig", "TestConfig"}) {
    const std::string path = std::string("Configs/") + config + ".json";
    if (auto text = c.Read(path)) {
      nlohmann::json doc;
      engine::JsonError bad;
      if (!engine::ParseJson(*text, doc, bad)) c.problems.push_back(bad.Format(path));
      else if (!doc.is_object()) c.problems.push_back(path + ": expected one JSON object");
    }
  }

  auto daily = c.Table<DailyRewardData>("DailyReward");
  auto online = c.Table<OnlineRewardData>("OnlineReward");
  auto research = c.Table<ResearchSweetData>("ResearchSweet");
  auto buildings = c.Table<SweetBuildingData>("SweetBuilding");
  auto items = c.Table<SweetBuildingItemData>("SweetBuildingItem");
  auto changes = c.Table<SweetChangeData>("SweetChange");
  auto orders = c.Table<SweetOrderData>("SweetOrder");
  auto researchUI = c.Table<SweetResearchUIData>("SweetResearchUI");
  auto staff = c.Table<SweetStaffData>("SweetStaff");
  auto tasks = c.Table<SweetTaskData>("SweetTask");
  auto task = c.Table<TaskData>("Task");

  // Buildings, staff and the two reward tables must cover their whole enumeration, the others may
  // cover part of it. The four sets kept here serve the reference checks below.
  const auto buildingIds = c.Ids<SweetBuildingID>("SweetBuilding", buildings, true);
  const auto staffIds = c.Ids<SweetStaffID>("SweetStaff", staff, true);
  const auto itemIds = c.Ids<SweetBuildingItemID>("SweetBuildingItem", items, false);
  const auto researchIds = c.Ids<ResearchSweetID>("ResearchSweet", research, false);
  c.Ids<SweetResearchUIID>("SweetResearchUI", researchUI, false);
  c.Ids<SweetChangeID>("SweetChange", changes, false);
  c.Ids<SweetOrderID>("SweetOrder", orders, false);
  c.Ids<SweetTaskID>("SweetTask", tasks, false);
  c.Ids<TaskID>("Task", task, false);
  c.Ids<DailyRewardID>("DailyReward", daily, true);
  c.Ids<OnlineRewardID>("OnlineReward", online, true);

  // Points into items, which must therefore not grow or be reassigned while the map is in use. If
  // an ID is repeated, the last record wins.
  std::map<std::string, const SweetBuildingItemData*> itemById;
  for (const auto& item : items) itemById[item.ID] = &item;

  // Buildings.
  for (const auto& b : buildings) {
    const std::string& id = b.ID;
    if (b.Name != b.ID) c.Problem("SweetBuilding", id, "Name \"" + b.Name + "\" differs from its ID");
    // Clamped at 0 before the conversion, because a negative MaxLevel would become a huge unsigned
    // count and make each list look too short. The bad value itself is reported on the next line.
    const auto levels = static_cast<std::size_t>(std::max(b.MaxLevel, 0));
    if (b.MaxLevel < 1) c.Problem("SweetBuilding", id, "MaxLevel must be at least 1");
    c.Length("SweetBuilding", id, "Price", b.Price.size(), levels, "indexed by level below MaxLevel");
    c.Length("SweetBuilding", id, "BuildTime", b.BuildTime.size(), levels, "indexed by level below MaxLevel");
    c.Length("SweetBuilding", id, "DependyResearchID", b.DependyResearchID.size(), levels, "indexed by level below MaxLevel");
    c.Length("SweetBuilding", id, "BuildItem", b.BuildItem.size(), levels, "one list per level");
    c.Length("SweetBuilding", id, "BuildReward", b.BuildReward.size(), levels, "one list per level");
    c.Length("SweetBuilding", id, "BaseValue", b.BaseValue.size(), 3, "element 2 is the product value");
    // The vault building is the one record whose StaffID is not checked.
    if (id != "金库") c.Ref("SweetBuilding", id, "StaffID", b.StaffID, staffIds, "SweetStaff ID", false);
    c.Ref("SweetBuilding", id, "DependyBuildingID", b.DependyBuildingID, buildingIds, "SweetBuilding ID", true);
    for (const auto& r : b.DependyResearchID) c.Ref("SweetBuilding", id, "DependyResearchID", r, researchIds, "ResearchSweet ID", true);
    // The table stores worker kinds as plain numbers, so each is cast and then tested for
    // membership.
    for (int type : b.EmployeeType) {
      if (!EnumIsMember(static_cast<EmployeeType>(type))) c.Problem("SweetBuilding", id, "EmployeeType " + std::to_string(type) + " is no worker kind");
    }
    // Runs over the lists that exist, not up to MaxLevel; missing ones were already reported by
    // the length check. An item must exist and also name this building as its own, so the two
    // tables agree in both directions.
    for (std::size_t level = 0; level < b.BuildItem.size(); ++level) {
      const auto& list = b.BuildItem[level].ItemList;
      for (const auto& itemID : list) {
        auto it = itemById.find(itemID);
        if (it == itemById.end()) {
          c.Problem("SweetBuilding", id, "BuildItem[" + std::to_string(level) + "] \"" + itemID + "\" is no SweetBuildingItem ID");
        } else if (it->second->BuildingID != id) {
          c.Problem("SweetBuilding", id, "BuildItem item \"" + itemID + "\" belongs to " + it->second->BuildingID);
        }
      }
      // The first item of each vault level has to carry the capacity. The order of the tests
      // matters: empty() guards front(), and count() guards the lookup by [], which would
      // otherwise insert a null pointer and then follow it.
      if (id == "金库" && (list.empty() || !itemById.count(list.front()) || itemById[list.front()]->Value <= 0)) {
        c.Problem("SweetBuilding", id, "level " + std::to_string(level + 1) + " has no vault item with a capacity");
      }
    }
    for (std::size_t level = 0; level < b.BuildReward.size(); ++level) {
      for (const auto& reward : b.BuildReward[level].buildRewardDatas) {
        // The list index starts at 0 and reward levels at 1, so BuildReward[0] may hold only
        // rewards of level 1.
        if (reward.Level != static_cast<int>(level) + 1) c.Problem("SweetBuilding", id, "BuildReward[" + std::to_string(level) + "] has a reward of level " + std::to_string(reward.Level));
        if (reward.RewardType != 1 && reward.RewardType != 2) c.Problem("SweetBuilding", id, "stage reward type " + std::to_string(reward.RewardType) + " is neither money nor diamonds");
      }
    }
  }

  // Items.
  for (const auto& item : items) {
    c.Ref("SweetBuildingItem", item.ID, "BuildingID", item.BuildingID, buildingIds, "SweetBuilding ID", false);
    if (item.Price.empty()) c.Problem("SweetBuildingItem", item.ID, "Price is empty (the item could never be bought)");
  }

  // Staff: entry [level] is shown and [level + 1] offered, for every level up to the maximum.
  for (const auto& s : staff) {
    // Price has one entry per upgrade, while the buffs also need one for level 0: 5 prices mean
    // levels 0 to 5 and so 6 buff entries.
    const std::size_t need = s.Price.size() + 1;
    c.Length("SweetStaff", s.ID, "RevenueBuff", s.RevenueBuff.size(), need, "one per level from 0 to the maximum");
    c.Length("SweetStaff", s.ID, "WorkSpeedBuff", s.WorkSpeedBuff.size(), need, "one per level from 0 to the maximum");
    c.Length("SweetStaff", s.ID, "LevelUpBuff", s.LevelUpBuff.size(), need, "one per level from 0 to the maximum");
  }

  // Research.
  std::set<int> studyGroups;
  // The ID has already been tested against its own enumeration; here it must also name a building.
  // The StudyID values collected on the way are what the research records are matched against
  // next.
  for (const auto& ui : researchUI) {
    studyGroups.insert(ui.StudyID);
    if (!buildingIds.count(ui.ID)) c.Problem("SweetResearchUI", ui.ID, "is no building");
  }
  for (const auto& r : research) {
    if (!studyGroups.count(r.StudyID)) c.Problem("ResearchSweet", r.ID, "StudyID " + std::to_string(r.StudyID) + " has no SweetResearchUI record");
    for (const auto& b : r.BuildingID) c.Ref("ResearchSweet", r.ID, "BuildingID", b, buildingIds, "SweetBuilding ID", false);
    // Only study types 3 and 4 need a building; for other types an empty list passes.
    if ((r.StudyType == 3 || r.StudyType == 4) && r.BuildingID.empty()) c.Problem("ResearchSweet", r.ID, "a buff research needs a BuildingID");
    // The type decides which table the ID belongs to: 1 means a research, 2 and 3 a building.
    // Another type is reported without looking up its ID.
    for (const auto& d : r.Dependy) {
      if (d.Type == 1) c.Ref("ResearchSweet", r.ID, "Dependy", d.ID, researchIds, "ResearchSweet ID", false);
      else if (d.Type == 2 || d.Type == 3) c.Ref("ResearchSweet", r.ID, "Dependy", d.ID, buildingIds, "SweetBuilding ID", false);
      else c.Problem("ResearchSweet", r.ID, "Dependy type " + std::to_string(d.Type) + " can never be met");
    }
  }

  // Tasks: steps from 1 without gaps; each step has an order size (the record of the highest
  // level at or below it, so the table may end before the last steps).
  std::set<int> steps;
  // Several tasks may share a step, so the steps go into a set, which also puts them in ascending
  // order for the gap check. TargetID is checked as an item only for type 3.
  for (const auto& t : tasks) {
    steps.insert(t.StepID);
    if (t.Type < 1 || t.Type > 3) c.Problem("SweetTask", t.ID, "Type " + std::to_string(t.Type) + " is no task kind");
    c.Ref("SweetTask", t.ID, "BuildingID", t.BuildingID, buildingIds, "SweetBuilding ID", false);
    if (t.Type == 3) c.Ref("SweetTask", t.ID, "TargetID", t.TargetID, itemIds, "SweetBuildingItem ID", false);
    if (t.Des.empty()) c.Problem("SweetTask", t.ID, "Des is empty (it keys the task's notice)");
  }
  // Each gap gives one report, naming its first missing step. Steps 1, 2, 5 report step 3 only,
  // since the count then resumes at 6.
  int expected = 1;
  for (int step : steps) {
    if (step != expected) c.problems.push_back("JsonData/SweetTask.json: step " + std::to_string(expected) + " is missing");
    expected = step + 1;
    bool hasOrder = false;
    // One order at or below the step is enough: with orders at levels 1 and 5, step 7 passes. If
    // the lowest order were at level 2, step 1 would be reported.
    for (const auto& o : orders) hasOrder |= o.level <= step;
    if (!hasOrder) c.problems.push_back("JsonData/SweetOrder.json: no order size for task step " + std::to_string(step));
  }
  for (const auto& change : changes) c.Ref("SweetChange", change.ID, "BuildingID", change.BuildingID, buildingIds, "SweetBuilding ID", false);

  // Rewards.
  auto checkRewards = [&](const std::string& table, const std::string& id, const std::vector<RewardData>& list) {
    // An empty list is a problem of its own, since the loop below would pass over it without a
    // word.
    if (list.empty()) c.Problem(table, id, "RewardDatas is empty");
    for (const auto& r : list) {
      if (r.RewardType != 1 && r.RewardType != 2) c.Problem(table, id, "RewardType " + std::to_string(r.RewardType) + " is neither money nor diamonds");
    }
  };
  for (const auto& d : daily) checkRewards("DailyReward", d.ID, d.RewardDatas);
  for (const auto& o : online) checkRewards("OnlineReward", o.ID, o.RewardDatas);

  // The text table parses and has each key once.
  std::map<std::string, nlohmann::json> texts;
  if (auto text = c.Read("JsonData/Localization.json")) {
    nlohmann::json doc;
    engine::JsonError bad;
    if (!engine::ParseJson(*text, doc, bad)) {
      c.problems.push_back(bad.Format("JsonData/Localization.json"));
    } else {
      if (!doc.is_array()) c.problems.push_back("JsonData/Localization.json: expected a list of records");
      for (const auto& e : doc) {
        if (!e.is_object() || !e.contains("Key") || !e["Key"].is_string()) {
          // emplace keeps the first record of a repeated key, so the language checks look at that
          // one. The whole record is stored because CheckKey reads the language fields from it.
          c.problems.push_back("JsonData/Localization.json: a record without a text Key");
        } else if (!texts.emplace(e["Key"].get<std::string>(), e).second) {
          c.problems.push_back("JsonData/Localization.json: key \"" + e["Key"].get<std::string>() + "\" appears more than once");
        }
      }
      // Done only when the text table parsed; otherwise each key named by a tree or template would
      // be reported as missing and bury the real cause.
      CheckNamedTexts(assetsDir, texts, c.problems);
    }
  }
  return c.problems;
}
