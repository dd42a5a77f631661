/*
 * Holds the command table that the registration macro fills, and the quoting of strings for JSON
 * output.
 */
#include "core/ScenarioCommands.h"

#include <cstdio>

ScenarioCommands& ScenarioCommands::Global() {
  // Built on first use, so static registrations can call it whatever order the source files are
  // initialised in.
  static ScenarioCommands commands;
  return commands;
}

void ScenarioCommands::Add(std::string name, std::string usage, Handler handler) {
  commands_.insert_or_assign(std::move(name), Command{std::move(usage), handler});
}

const ScenarioCommands::Command* ScenarioCommands::Find(std::string_view name) const {
  auto it = commands_.find(name);
  return it == commands_.end() ? nullptr : &it->second;
}

std::string JsonQuote(std::string_view text) {
  std::string out = "\"";
  // Unsigned, so UTF-8 bytes from 0x80 up are not taken for control characters and pass through
  // unchanged.
  for (unsigned char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}
