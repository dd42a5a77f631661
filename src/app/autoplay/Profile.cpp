/*
 * Turns the --autoplay argument into a checked AutoplayProfile. The built-in names are tried
 * first, so a file called "ads" in the working directory is reached only by another spelling such
 * as ./ads. Otherwise the file is parsed, its keys are checked against the known list, the fields
 * present overwrite the defaults, and the ranges are checked last on the combined result. The
 * first problem found sets error and ends the load.
 */
#include "app/autoplay/Profile.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/res/JsonText.h"

namespace {

std::optional<AutoplayProfile> BuiltIn(const std::string& name) {
  AutoplayProfile p;
  p.name = name;
  if (name == "default") return p;
  if (name == "ads") {
    p.watchAds = true;
    return p;
  }
  if (name == "long") {
    p.sessionsPerDay = 1;
    p.sessionMinutes = 120;
    return p;
  }
  if (name == "short") {
    // The tutorial and the first steps of the task chain, quick enough for every test run.
    p.sessionsPerDay = 1;
    p.sessionMinutes = 30;
    // The run stops on reaching step 3, so steps 1 and 2 are played.
    p.lastStep = 3;
    p.maxPlayHours = 1;
    return p;
  }
  return std::nullopt;
}

// Copies one optional field into out. An absent key leaves out as it was and counts as success; a
// wrong type puts the label and key into error, and the comma operator makes the return value
// false.
template <typename T>
bool Field(const nlohmann::json& doc, const char* key, T& out, std::string& error, const std::string& label) {
  auto it = doc.find(key);
  if (it == doc.end()) return true;
  if constexpr (std::is_same_v<T, bool>) {
    if (!it->is_boolean()) return error = label + ": \"" + key + "\" must be true or false", false;
    out = it->get<bool>();
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!it->is_string()) return error = label + ": \"" + key + "\" must be a text", false;
    out = it->get<std::string>();
  } else {
    if (!it->is_number() || it->get<double>() < 0)
      return error = label + ": \"" + key + "\" must be a number of at least 0", false;
    // Converting through double drops the fraction for int fields: 2.9 sessions become 2, and 0.5
    // becomes 0, which the range check after loading refuses.
    out = static_cast<T>(it->get<double>());
  }
  return true;
}

}  // namespace

std::optional<AutoplayProfile> LoadAutoplayProfile(const std::string& plan, std::string& error) {
  if (auto builtIn = BuiltIn(plan)) return builtIn;
  std::ifstream in(plan, std::ios::binary);
  if (!in) {
    error = "--autoplay " + plan + ": no such profile (default, ads, long, short) and no readable file";
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  nlohmann::json doc;
  engine::JsonError parse;
  if (!engine::ParseJson(text.str(), doc, parse)) {
    error = parse.Format(plan);
    return std::nullopt;
  }
  if (!doc.is_object()) {
    error = plan + ": a profile is a JSON object";
    return std::nullopt;
  }
  AutoplayProfile p;
  p.name = plan;
  static const char* known[] = {"name", "sessionsPerDay", "sessionMinutes", "watchAds", "tapIntervalSeconds",
                                "thinkSeconds", "lastStep", "maxPlayHours", "deadEndMinutes", "greed"};
  // A misspelt key would otherwise be ignored and leave its default in force unnoticed.
  for (const auto& [key, value] : doc.items()) {
    bool found = false;
    for (const char* k : known) found = found || key == k;
    if (!found) {
      error = plan + ": unknown field \"" + key + "\"";
      return std::nullopt;
    }
  }
  if (!Field(doc, "name", p.name, error, plan) || !Field(doc, "sessionsPerDay", p.sessionsPerDay, error, plan) ||
      !Field(doc, "sessionMinutes", p.sessionMinutes, error, plan) || !Field(doc, "watchAds", p.watchAds, error, plan) ||
      !Field(doc, "tapIntervalSeconds", p.tapIntervalSeconds, error, plan) ||
      !Field(doc, "thinkSeconds", p.thinkSeconds, error, plan) || !Field(doc, "lastStep", p.lastStep, error, plan) ||
      !Field(doc, "maxPlayHours", p.maxPlayHours, error, plan) ||
      !Field(doc, "deadEndMinutes", p.deadEndMinutes, error, plan) || !Field(doc, "greed", p.greed, error, plan))
    return std::nullopt;
  // Two sessions of 30 minutes take 60 of the day's 1440 minutes; 48 of them just fit and 49 are
  // refused.
  if (p.sessionsPerDay < 1 || p.sessionMinutes <= 0 || p.sessionMinutes * p.sessionsPerDay > 24 * 60) {
    error = plan + ": the sessions of a day must be at least one and fit into the day";
    return std::nullopt;
  }
  if (p.greed > 1) {
    error = plan + ": \"greed\" is a share of the money, from 0 to 1";
    return std::nullopt;
  }
  if (p.lastStep < 2 || p.lastStep > 36) {
    error = plan + ": \"lastStep\" must be from 2 (step 1 done) to 36 (step 35 done)";
    return std::nullopt;
  }
  // Defaults take part too: a file that sets only "tapIntervalSeconds" to 0.5 is refused, because
  // thinkSeconds stays 1.
  if (p.thinkSeconds < 0.1 || p.thinkSeconds > p.tapIntervalSeconds) {
    error = plan + ": \"thinkSeconds\" must be from 0.1 up to \"tapIntervalSeconds\"";
    return std::nullopt;
  }
  return p;
}
