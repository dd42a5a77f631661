/*
 * Turns the JSON text of a table into records and collects readable messages about whatever does
 * not fit. ParseTable walks the records, a Fields overload names the members of each type, and
 * ObjectReader hands every member to the Read overload for its C++ type, which may recurse into
 * lists and nested objects. A Context travels along to say where a problem lies. Wrong values do
 * not stop the parse: they are reported and the member keeps its default.
 */
#include "data/TableParser.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <type_traits>

#include "data/ResearchSweetData.h"
#include "data/SweetBuildingData.h"
#include "data/SweetBuildingItemData.h"
#include "data/SweetStaffData.h"
#include "data/TableRecords.h"
#include "data/TaskRecords.h"
#include "engine/res/JsonText.h"

using nlohmann::json;

namespace {

// One per record, while problems refers to the caller's list, so messages from all records gather
// there in reading order.
struct Context {
  std::string_view fileName;
  std::vector<std::string>& problems;
  std::string record;  // "record 3 (糖浆工厂)"
  std::string where;   // "BuildTime[2]"

  void Problem(const std::string& what) {
    std::string text = std::string(fileName) + ": " + record;
    // The path is empty when the record itself is at fault, and the field part is then left out.
    if (!where.empty()) text += ", field " + where;
    problems.push_back(text + ": " + what);
  }
};

// ---- Field lists, one per record type ----

template <typename V> void Fields(V& v, BuildStageRewardData& r) {
  // BuildingName is left out on purpose: the owning building stamps it when the rewards are
  // fetched.
  v("Level", r.Level); v("RewardStage", r.RewardStage); v("RewardType", r.RewardType);
  v("RewardNum", r.RewardNum);
}
template <typename V> void Fields(V& v, BuildRewardData& r) { v("buildRewardDatas", r.buildRewardDatas); }
template <typename V> void Fields(V& v, BuildItem& r) { v("ItemList", r.ItemList); }
// The quoted names must match the JSON exactly. A misspelt one is not reported, since ObjectReader
// treats it as an absent field.
template <typename V> void Fields(V& v, SweetBuildingData& r) {
  v("ID", r.ID); v("Name", r.Name); v("Des", r.Des); v("IconName", r.IconName);
  v("PreviewPictureName", r.PreviewPictureName); v("Property", r.Property);
  v("BaseValue", r.BaseValue); v("MaxLevel", r.MaxLevel); v("StaffID", r.StaffID);
  v("Price", r.Price); v("BuildTime", r.BuildTime); v("BuildReward", r.BuildReward);
  v("BuildItem", r.BuildItem); v("DependyResearchID", r.DependyResearchID);
  v("DependyBuildingID", r.DependyBuildingID); v("EmployeeType", r.EmployeeType);
  v("ProduceTime", r.ProduceTime); v("ProduceCostNum", r.ProduceCostNum);
  v("ProductMax", r.ProductMax); v("RawProductMax", r.RawProductMax);
  v("factoryProduceFactor", r.factoryProduceFactor); v("zzCarryFactor", r.zzCarryFactor);
  v("Capacity", r.Capacity);
}
template <typename V> void Fields(V& v, SweetBuildingItemData& r) {
  v("ID", r.ID); v("Name", r.Name); v("Des", r.Des); v("IconName", r.IconName);
  v("Type", r.Type); v("Value", r.Value); v("Price", r.Price); v("BuildingID", r.BuildingID);
  v("IndexId", r.IndexId);
}
template <typename V> void Fields(V& v, SweetStaffData& r) {
  v("ID", r.ID); v("Name", r.Name); v("Des", r.Des); v("IconName", r.IconName);
  v("RevenueBuff", r.RevenueBuff); v("WorkSpeedBuff", r.WorkSpeedBuff);
  v("LevelUpBuff", r.LevelUpBuff); v("Price", r.Price);
}
template <typename V> void Fields(V& v, Dependy& r) { v("Type", r.Type); v("ID", r.ID); v("Target", r.Target); }
template <typename V> void Fields(V& v, ResearchSweetData& r) {
  v("ID", r.ID); v("StudyID", r.StudyID); v("Name", r.Name); v("Des", r.Des);
  v("IconName", r.IconName); v("Price", r.Price); v("ResearchTime", r.ResearchTime);
  v("costDiamond", r.costDiamond); v("Dependy", r.Dependy); v("StudyType", r.StudyType);
  v("BuildingID", r.BuildingID); v("Index", r.Index); v("number", r.number);
}
template <typename V> void Fields(V& v, SweetResearchUIData& r) {
  v("ID", r.ID); v("StudyID", r.StudyID); v("Name", r.Name); v("Des", r.Des); v("IconName", r.IconName);
}
template <typename V> void Fields(V& v, SweetTaskData& r) {
  v("ID", r.ID); v("StepID", r.StepID); v("Des", r.Des); v("Type", r.Type);
  v("TargetID", r.TargetID); v("NeedCount", r.NeedCount); v("RewardType", r.RewardType);
  v("Reward", r.Reward); v("BuildingID", r.BuildingID); v("StepRewardType", r.StepRewardType);
  v("StepReward", r.StepReward);
}
template <typename V> void Fields(V& v, TaskData& r) {
  v("ID", r.ID); v("Des", r.Des); v("Type", r.Type); v("TargetID", r.TargetID);
  v("NeedCount", r.NeedCount); v("RewardType", r.RewardType); v("Reward", r.Reward);
  v("BuildingID", r.BuildingID); v("StateID", r.StateID);
}
template <typename V> void Fields(V& v, RewardData& r) {
  v("IconName", r.IconName); v("RewardType", r.RewardType); v("RewardNum", r.RewardNum);
}
template <typename V> void Fields(V& v, DailyRewardData& r) { v("ID", r.ID); v("Des", r.Des); v("RewardDatas", r.RewardDatas); }
template <typename V> void Fields(V& v, OnlineRewardData& r) {
  v("ID", r.ID); v("TargetMinutes", r.TargetMinutes); v("RewardDatas", r.RewardDatas);
}
template <typename V> void Fields(V& v, SweetOrderData& r) { v("ID", r.ID); v("level", r.level); v("SweetNumber", r.SweetNumber); }
template <typename V> void Fields(V& v, SweetChangeData& r) {
  v("ID", r.ID); v("BuildingID", r.BuildingID); v("ProduceTime", r.ProduceTime);
  v("ProduceCostNum", r.ProduceCostNum); v("ProductMax", r.ProductMax); v("RawProductMax", r.RawProductMax);
}

// ---- Reading one value ----

void Read(const json& j, int& out, Context& ctx) {
  if (j.is_number_integer()) {
    auto v = j.get<long long>();
    // Read as a wider type first so that the range can be tested before narrowing; 3000000000 is
    // reported instead of wrapping.
    if (v < INT32_MIN || v > INT32_MAX) return ctx.Problem("number out of range: " + j.dump());
    out = static_cast<int>(v);
  } else if (j.is_number_float() && std::floor(j.get<double>()) == j.get<double>() &&
             std::fabs(j.get<double>()) < 2147483648.0) {
    // Whole numbers written as 5.0 or 1e3 are accepted, while 2.5 fails the floor test. The size
    // limit keeps the cast within int.
    out = static_cast<int>(j.get<double>());
  } else {
    ctx.Problem("expected a whole number, got " + j.dump());
  }
}
void Read(const json& j, float& out, Context& ctx) {
  // Integers pass too, so a table may write 3 for 3.0.
  if (j.is_number()) out = j.get<float>();
  else ctx.Problem("expected a number, got " + j.dump());
}
void Read(const json& j, double& out, Context& ctx) {
  if (j.is_number()) out = j.get<double>();
  else ctx.Problem("expected a number, got " + j.dump());
}
void Read(const json& j, std::string& out, Context& ctx) {
  if (j.is_string()) out = j.get<std::string>();
  else ctx.Problem("expected a text, got " + j.dump());
}
// Lists may hold objects and objects may hold lists, so these two templates call each other.
template <typename T> void Read(const json& j, std::vector<T>& out, Context& ctx);
template <typename T>
  requires std::is_class_v<T>
void Read(const json& j, T& out, Context& ctx);

template <typename T>
void Read(const json& j, std::vector<T>& out, Context& ctx) {
  // Checked before the list is cleared, so a value of the wrong kind leaves the member as it was.
  if (!j.is_array()) return ctx.Problem("expected a list, got " + j.dump());
  out.clear();
  out.reserve(j.size());
  const std::string where = ctx.where;
  for (std::size_t i = 0; i < j.size(); ++i) {
    ctx.where = where + "[" + std::to_string(i) + "]";
    T value{};
    // A null or unreadable element still takes its place with a default value, because positions
    // stand for levels: [30, "x", 90] becomes 30, 0, 90 with a problem at [1]. Dropping it would
    // shift the later levels down.
    if (!j[i].is_null()) Read(j[i], value, ctx);
    out.push_back(std::move(value));
  }
  ctx.where = where;
}

struct ObjectReader {
  const json& obj;
  Context& ctx;
  template <typename F>
  void operator()(const char* name, F& field) {
    auto it = obj.find(name);
    // An absent or null field is no problem and keeps the default of its struct, such as 0.3 for
    // factoryProduceFactor.
    if (it == obj.end() || it->is_null()) return;
    const std::string where = ctx.where;
    // Nested names grow into a path such as BuildReward[0].buildRewardDatas[1].Level. The old path
    // is put back after the read, or the next field would be appended to this one.
    ctx.where += (where.empty() ? "" : ".") + std::string(name);
    Read(*it, field, ctx);
    ctx.where = where;
  }
};

template <typename T>
  requires std::is_class_v<T>
void Read(const json& j, T& out, Context& ctx) {
  // Strings and lists are classes as well, but their own overloads are the better match, so only
  // record types arrive here.
  if (!j.is_object()) return ctx.Problem("expected an object, got " + j.dump());
  ObjectReader reader{j, ctx};
  Fields(reader, out);
}

}  // namespace

template <typename T>
bool ParseTable(std::string_view text, std::string_view fileName, std::vector<T>& out,
                std::vector<std::string>& problems) {
  // Cleared first, so a failed parse leaves an empty table. The problems list is only added to,
  // never cleared.
  out.clear();
  json doc;
  engine::JsonError bad;
  if (!engine::ParseJson(text, doc, bad)) {
    problems.push_back(bad.Format(fileName));
    return false;
  }
  // False is returned only for broken JSON or a top level that is not a list. Faulty records still
  // give true, so callers must look at problems as well.
  if (!doc.is_array()) {
    problems.push_back(std::string(fileName) + ": expected a list of records");
    return false;
  }
  out.reserve(doc.size());
  for (std::size_t i = 0; i < doc.size(); ++i) {
    const json& element = doc[i];
    Context ctx{fileName, problems, "record " + std::to_string(i), ""};
    T record{};
    if (!element.is_object()) {
      // The default record is still added below, so the table keeps as many records as the JSON
      // list, in the same order.
      ctx.Problem("expected an object, got " + element.dump());
    } else {
      // The ID is looked up ahead of the fields so that every message about them can name the
      // record. Without a text ID only its number, counted from 0, is shown.
      if (auto id = element.find("ID"); id != element.end() && id->is_string()) {
        ctx.record += " (" + id->get<std::string>() + ")";
      }
      ObjectReader reader{element, ctx};
      Fields(reader, record);
    }
    out.push_back(std::move(record));
  }
  return true;
}

// The body of ParseTable is in this source file, so other files can link only to the types
// instantiated here. A new table needs a Fields overload and a line in this list; types that occur
// only inside records need just the overload.
#define SW_PARSE_TABLE(T) \
  template bool ParseTable<T>(std::string_view, std::string_view, std::vector<T>&, std::vector<std::string>&);
SW_PARSE_TABLE(DailyRewardData)
SW_PARSE_TABLE(OnlineRewardData)
SW_PARSE_TABLE(ResearchSweetData)
SW_PARSE_TABLE(SweetBuildingData)
SW_PARSE_TABLE(SweetBuildingItemData)
SW_PARSE_TABLE(SweetChangeData)
SW_PARSE_TABLE(SweetOrderData)
SW_PARSE_TABLE(SweetResearchUIData)
SW_PARSE_TABLE(SweetStaffData)
SW_PARSE_TABLE(SweetTaskData)
SW_PARSE_TABLE(TaskData)
