// The scenario commands of the running game as a whole: time, the store and the log.
#include <cmath>
#include <string>

#include "core/GameDataManager.h"
#include "core/GameEntry.h"
#include "core/ScenarioCommands.h"
#include "engine/scene/Runtime.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/DateTime.h"

namespace {

// The message goes into the caller's error string, so a command can pass call.error and simply
// return false.
bool ParseSeconds(const ScenarioCall& call, double& seconds, std::string& error) {
  if (call.args.size() != 1) {
    error = "expects one number of seconds";
    return false;
  }
  char* end = nullptr;
  seconds = std::strtod(call.args[0].c_str(), &end);
  // strtod stops at the first character it cannot use, so "5s" leaves end at the s and is refused.
  // It also accepts "inf" and "nan", which the finite test keeps out.
  if (!end || *end != '\0' || !std::isfinite(seconds) || seconds < 0) {
    error = "\"" + call.args[0] + "\" is no number of seconds";
    return false;
  }
  // Past this the frame count and the wall clock's date would overflow.
  constexpr double kMostSeconds = 1e9;
  if (seconds > kMostSeconds) {
    error = "\"" + call.args[0] + "\" is more than 1e9 seconds";
    return false;
  }
  return true;
}

// Looks the manager up anew for each command, because a restart replaces the running game and a
// kept pointer could outlive it. On null the call has already been failed, so callers just return
// false.
GameDataManager* Data(ScenarioCall& call) {
  GameDataManager* data = GameEntry::GameData();
  if (!data) call.Fail("the game is not running");
  return data;
}

bool Advance(ScenarioCall& call) {
  double seconds = 0;
  if (!ParseSeconds(call, seconds, call.error)) return false;
  call.host.Advance(seconds);
  return true;
}

// Moves the wall clock in one jump and steps no frames itself, unlike advance, which plays the
// time through the host.
bool Wall(ScenarioCall& call) {
  double seconds = 0;
  if (!ParseSeconds(call, seconds, call.error)) return false;
  engine::Runtime::Current().clock().Advance(seconds);
  return true;
}

// The value text of `set`: everything after the key and the kind, as written.
std::string ValueText(const ScenarioCall& call) {
  std::string rest = call.rest;
  // Each pass drops leading blanks and one word. With rest `name string  hello  world` the first
  // pass leaves ` string  hello  world`, the second `  hello  world`, and the result is `hello
  // world` with its inner blanks kept. When the words run out, find_first_of gets npos, answers
  // npos and the rest becomes empty.
  for (int skip = 0; skip < 2; ++skip) {
    auto pos = rest.find_first_not_of(" \t");
    pos = rest.find_first_of(" \t", pos);
    rest = pos == std::string::npos ? std::string() : rest.substr(pos);
  }
  auto b = rest.find_first_not_of(" \t");
  return b == std::string::npos ? std::string() : rest.substr(b);
}

// strtoll reports overflow through errno alone and never clears it, hence the reset before the
// call. Empty text needs its own test: nothing is read, yet end already points at the terminator.
bool ParseInt(const std::string& text, long long& out) {
  char* end = nullptr;
  errno = 0;
  out = std::strtoll(text.c_str(), &end, 10);
  return !text.empty() && *end == '\0' && errno == 0;
}

bool Set(ScenarioCall& call) {
  if (call.args.size() < 2) return call.Fail("usage: set KEY int|float|string|bool|double|datetime VALUE");
  GameDataManager* data = Data(call);
  if (!data) return false;
  const std::string& key = call.args[0];
  const std::string& kind = call.args[1];
  std::string value = ValueText(call);
  // Handled before the check for a missing value, since an empty string is a valid value: `set KEY
  // string` stores one.
  if (kind == "string") {
    data->SetString(key, value);
    return true;
  }
  if (value.empty()) return call.Fail("set " + key + ": no value given");
  if (kind == "int") {
    long long v = 0;
    // The range is tested while the number is still a long long: 2147483648 parses well but would
    // not survive the cast to int.
    if (!ParseInt(value, v) || v < INT32_MIN || v > INT32_MAX) return call.Fail("\"" + value + "\" is no int");
    data->SetInt(key, static_cast<int>(v));
  } else if (kind == "bool") {
    if (value != "true" && value != "false") return call.Fail("\"" + value + "\" is no bool (true or false)");
    data->SetBool(key, value == "true");
  } else if (kind == "float" || kind == "double") {
    auto v = GameDataManager::ParseDouble(value);
    if (!v) return call.Fail("\"" + value + "\" is no number");
    if (kind == "float") {
      data->SetFloat(key, static_cast<float>(*v));
    } else {
      data->SetDouble(key, *v);
    }
  } else if (kind == "datetime") {
    auto t = engine::DateTime::ParseIso(value);
    if (!t) return call.Fail("\"" + value + "\" is no date-time (2026-12-30T10:15:00.250)");
    data->SetDateTime(key, *t);
  } else {
    return call.Fail("unknown kind \"" + kind + "\"");
  }
  return true;
}

bool Get(ScenarioCall& call) {
  if (call.args.size() != 2) return call.Fail("usage: get KEY int|float|string|bool|double|datetime");
  GameDataManager* data = Data(call);
  if (!data) return false;
  const std::string& key = call.args[0];
  const std::string& kind = call.args[1];
  std::string head = "{\"key\":" + JsonQuote(key);
  // A missing key is an answer and not a failure; expect relies on this exact text for its
  // `absent` form.
  if (!data->HasKey(key)) {
    call.output = head + ",\"absent\":true}";
    return true;
  }
  std::string value;
  if (kind == "int") {
    value = std::to_string(data->GetInt(key));
  } else if (kind == "float") {
    value = GameDataManager::FormatDouble(data->GetFloat(key));
  } else if (kind == "string") {
    value = JsonQuote(data->GetString(key));
  } else if (kind == "bool") {
    value = data->GetBool(key) ? "true" : "false";
  } else if (kind == "double") {
    double d = data->GetDouble(key);
    // JSON has no number for infinity or NaN, so such a double goes out as quoted text.
    value = std::isfinite(d) ? GameDataManager::FormatDouble(d) : JsonQuote(GameDataManager::FormatDouble(d));
  } else if (kind == "datetime") {
    value = JsonQuote(data->GetDateTime(key).ToIsoString());
  } else {
    return call.Fail("unknown kind \"" + kind + "\"");
  }
  call.output = head + ",\"value\":" + value + "}";
  return true;
}

// `expect KEY KIND VALUE`: the value `get` would print must equal VALUE (for a string, the
// rest of the line as written); `expect KEY KIND absent` wants no such key.
bool Expect(ScenarioCall& call) {
  if (call.args.size() < 3) return call.Fail("usage: expect KEY int|float|string|bool|double|datetime VALUE|absent");
  std::string wanted = ValueText(call);
  // Runs get on a call of its own with exactly two arguments, as Get refuses any other count. Its
  // output and error stay apart from those of this command until they are copied over.
  ScenarioCall get{call.host, call.line, {call.args[0], call.args[1]}, call.args[0] + " " + call.args[1], {}, {}};
  if (!Get(get)) return call.Fail(get.error);
  std::string head = "{\"key\":" + JsonQuote(call.args[0]);
  std::string expected;
  if (wanted == "absent") {
    expected = head + ",\"absent\":true}";
  } else if (call.args[1] == "string" || call.args[1] == "datetime") {
    expected = head + ",\"value\":" + JsonQuote(wanted) + "}";
  } else {
    // The comparison is between texts, so a number must be written the way get prints it: for a
    // stored int 5, `expect KEY int 5` builds the same JSON as get, while `05` does not match.
    expected = head + ",\"value\":" + wanted + "}";
  }
  if (get.output != expected) return call.Fail("expected " + expected + ", found " + get.output);
  call.output = get.output;
  return true;
}

bool Delete(ScenarioCall& call) {
  if (call.args.size() != 1) return call.Fail("usage: delete KEY");
  GameDataManager* data = Data(call);
  if (!data) return false;
  data->DeleteKey(call.args[0]);
  return true;
}

bool Dump(ScenarioCall& call) {
  GameDataManager* data = Data(call);
  if (!data) return false;
  // The manager can be there while its store is not, so this needs a check of its own.
  engine::KeyValueStore* store = data->Store();
  if (!store) return call.Fail("the store is closed");
  std::string out = "{";
  bool first = true;
  for (const auto& [key, value] : store->All()) {
    out += (first ? "" : ",") + JsonQuote(key) + ":";
    first = false;
    if (auto* i = std::get_if<int>(&value)) {
      out += std::to_string(*i);
    } else if (auto* f = std::get_if<float>(&value)) {
      out += std::isfinite(*f) ? GameDataManager::FormatDouble(*f) : "null";
    } else {
      // Whatever is neither int nor float is taken as a string; std::get would throw here if the
      // store's variant gained another type.
      out += JsonQuote(std::get<std::string>(value));
    }
  }
  call.output = out + "}";
  return true;
}

bool Restart(ScenarioCall& call) {
  // The host fills this text when the new game does not start; by then the old one is already
  // closed.
  std::string error;
  if (!call.host.Restart(error)) return call.Fail("restart failed: " + error);
  return true;
}

bool Quit(ScenarioCall& call) {
  call.host.Quit();
  return true;
}

bool ExpectLog(ScenarioCall& call) {
  auto space = call.rest.find_first_of(" \t");
  if (call.args.size() < 2 || space == std::string::npos) return call.Fail("usage: expect-log info|warning|error TEXT");
  std::string level = call.args[0];
  // The host answers plain false for a level it does not know, which would read as a missing log
  // line; checking here gives the true reason.
  if (level != "info" && level != "warning" && level != "error")
    return call.Fail("unknown log level \"" + level + "\"");
  // Takes everything from the first non-blank after the level, so the text may hold spaces: `error
  // disk full` looks for `disk full`. The two arguments demanded above make sure there is
  // something to find.
  std::string text = call.rest.substr(call.rest.find_first_not_of(" \t", space));
  if (!call.host.LoggedSincePrevious(level, text))
    return call.Fail("no " + level + " log line containing \"" + text + "\" since the previous command");
  return true;
}

}  // namespace

// The handlers have internal linkage, so these lines are what connects them to the names typed in
// a script. The usage text is separate from the one in each handler's own message; keep both in
// step.
SW_REGISTER_SCENARIO_COMMAND("advance", "advance S", Advance);
SW_REGISTER_SCENARIO_COMMAND("wall", "wall S", Wall);
SW_REGISTER_SCENARIO_COMMAND("set", "set KEY int|float|string|bool|double|datetime VALUE", Set);
SW_REGISTER_SCENARIO_COMMAND("get", "get KEY int|float|string|bool|double|datetime", Get);
SW_REGISTER_SCENARIO_COMMAND("expect", "expect KEY KIND VALUE|absent", Expect);
SW_REGISTER_SCENARIO_COMMAND("delete", "delete KEY", Delete);
SW_REGISTER_SCENARIO_COMMAND("dump", "dump", Dump);
SW_REGISTER_SCENARIO_COMMAND("restart", "restart", Restart);
SW_REGISTER_SCENARIO_COMMAND("quit", "quit", Quit);
SW_REGISTER_SCENARIO_COMMAND("expect-log", "expect-log LEVEL TEXT", ExpectLog);
