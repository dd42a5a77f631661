/*
 * Looks a command up by name in the global ScenarioCommands table, calls its handler with the
 * host, and keeps the handler's error and output for the caller.
 */
#include "app/autoplay/PlayerInput.h"

#include <cstdio>

#include "core/ScenarioCommands.h"

bool PlayerInput::Run(const std::string& command, const std::vector<std::string>& args) {
  const ScenarioCommands::Command* found = ScenarioCommands::Global().Find(command);
  if (!found) {
    error_ = "no command " + command;
    return false;
  }
  std::string rest;
  for (const auto& a : args) rest += (rest.empty() ? "" : " ") + a;
  ScenarioCall call{host_, 0, args, rest, {}, {}};
  host_.MarkLog();
  const bool ok = found->handler(call);
  // Success clears the previous error, so lastError() speaks of the latest command only.
  error_ = ok ? std::string() : command + " " + rest + ": " + call.error;
  output_ = call.output;
  return ok;
}

void PlayerInput::Wait(double seconds) { Run("advance", {Seconds(seconds)}); }

std::string PlayerInput::Seconds(double s) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f", s);
  return buf;
}
