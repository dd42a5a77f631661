// The scenario runner's `send`: an event on the bus as a subsystem would send it, by its name
// and with its arguments written as int:N, double:X, bool:true|false or string:TEXT (a page
// that is not there yet can be stood in for, e.g. an offer page reporting its advertisement).
#include <cstdlib>
#include <string>
#include <vector>

#include "core/EventID.h"
#include "core/EventManager.h"
#include "core/GameEntry.h"
#include "core/ScenarioCommands.h"

namespace {

bool ParseArg(const std::string& word, std::vector<EventArg>& out) {
  const auto colon = word.find(':');
  if (colon == std::string::npos) return false;
  const std::string kind = word.substr(0, colon), value = word.substr(colon + 1);
  char* end = nullptr;
  if (kind == "int") {
    const long v = std::strtol(value.c_str(), &end, 10);
    if (value.empty() || *end != '\0') return false;
    out.emplace_back(static_cast<int>(v));
  } else if (kind == "double") {
    const double v = std::strtod(value.c_str(), &end);
    if (value.empty() || *end != '\0') return false;
    out.emplace_back(v);
  } else if (kind == "bool") {
    if (value != "true" && value != "false") return false;
    out.emplace_back(value == "true");
  } else if (kind == "string") {
    out.emplace_back(value);
  } else {
    return false;
  }
  return true;
}

bool Send(ScenarioCall& call) {
  const char* usage = "usage: send EVENT [int:N|double:X|bool:B|string:S ...]";
  if (call.args.empty()) return call.Fail(usage);
  EventManager* bus = GameEntry::Event();
  if (!bus) return call.Fail("the game is not running");
  auto id = EnumParse<EventID>(call.args[0]);
  if (!id) return call.Fail("no event " + call.args[0]);
  std::vector<EventArg> args;
  for (std::size_t i = 1; i < call.args.size(); ++i)
    if (!ParseArg(call.args[i], args)) return call.Fail("argument \"" + call.args[i] + "\": " + usage);
  bus->SendArgs(static_cast<int>(*id), EventArgs(std::move(args)));
  call.output = "{\"sent\":" + JsonQuote(call.args[0]) + "}";
  return true;
}

}  // namespace

SW_REGISTER_SCENARIO_COMMAND("send", "send EVENT [int:N|double:X|bool:B|string:S ...]", Send);
