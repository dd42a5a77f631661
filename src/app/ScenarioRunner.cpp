/*
 * Parses script text into numbered commands and runs them against a host. ParseScenario checks
 * each name against the global command table, and RunScenario relies on that: it looks the command
 * up again and uses the result with no null test, so its lines must have come through the parser.
 * RunInteractive puts one input line at a time through the same parser and runs it at once. Both
 * runners call MarkLog before the handler and print the handler's output, or {"ok":true} when it
 * left none.
 */
#include "app/ScenarioRunner.h"

#include <istream>
#include <ostream>
#include <sstream>

namespace {

// '\r' is in the set because getline takes off only the '\n', so a script with CRLF line ends
// parses the same. A line of nothing but blanks gives an empty string.
std::string Trim(const std::string& s) {
  auto b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return {};
  auto e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

// The command as it may be echoed to a terminal: control bytes and bytes that are no UTF-8
// are shown as \xNN, so a broken script cannot send escape sequences to the terminal.
std::string Printable(const std::string& s) {
  std::string out;
  static const char* hex = "0123456789ABCDEF";
  auto escape = [&](unsigned char c) {
    out += "\\x";
    out += hex[c >> 4];
    out += hex[c & 15];
  };
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The lead byte tells the length: 0xC3 >> 5 is 6, so two bytes. A stray continuation byte such
    // as 0x80 matches no case and gives 0, which is escaped below.
    std::size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    bool valid = length > 0 && i + length <= s.size();
    for (std::size_t k = 1; valid && k < length; ++k) valid = (static_cast<unsigned char>(s[i + k]) >> 6) == 0x2;
    if (!valid || (length == 1 && (c < 0x20 || c == 0x7F))) {
      // Only this one byte is escaped and the scan goes on at the next, so a cut-off sequence E2
      // 82 at the end comes out as \xE2\x82.
      escape(c);
      ++i;
      continue;
    }
    out.append(s, i, length);
    i += length;
  }
  return out;
}

}  // namespace

bool ParseScenario(const std::string& text, std::vector<ScenarioLine>& lines, std::string& error) {
  std::istringstream in(text);
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    ++number;
    std::string line = Trim(raw);
    if (line.empty() || line[0] == '#') continue;
    ScenarioLine parsed;
    parsed.number = number;
    auto space = line.find_first_of(" \t");
    parsed.command = line.substr(0, space);
    // rest keeps the spacing inside it while args splits it: "cmd a  b" gives rest "a  b" and args
    // "a" and "b".
    if (space != std::string::npos) parsed.rest = Trim(line.substr(space));
    std::istringstream words(parsed.rest);
    for (std::string w; words >> w;) parsed.args.push_back(w);
    if (!ScenarioCommands::Global().Find(parsed.command)) {
      // On failure `lines` still holds the commands parsed before this one, so callers must go by
      // the return value.
      error = "line " + std::to_string(number) + ": unknown command \"" + Printable(parsed.command) + "\"";
      return false;
    }
    lines.push_back(std::move(parsed));
  }
  return true;
}

int RunScenario(const std::vector<ScenarioLine>& lines, ScenarioHost& host, std::ostream& out,
                std::ostream& err) {
  for (const auto& line : lines) {
    const auto* command = ScenarioCommands::Global().Find(line.command);
    host.MarkLog();
    ScenarioCall call{host, line.number, line.args, line.rest, {}, {}};
    if (!command->handler(call)) {
      err << "line " << line.number << ": " << call.error << std::endl;
      return 2;
    }
    out << (call.output.empty() ? std::string("{\"ok\":true}") : call.output) << std::endl;
    // Tested after the handler has run and its answer is printed, so `quit` is answered like other
    // commands.
    if (line.command == "quit") break;
  }
  return 0;
}

void RunInteractive(ScenarioHost& host, std::istream& in, std::ostream& out) {
  int number = 0;
  for (std::string raw; std::getline(in, raw);) {
    ++number;
    std::vector<ScenarioLine> parsed;
    std::string error;
    if (!ParseScenario(raw, parsed, error)) {
      // ParseScenario names line 1 of the text it was given; the session counts its own.
      const std::string prefix = "line 1: ";
      if (error.rfind(prefix, 0) == 0) error = error.substr(prefix.size());
      out << "{\"ok\":false,\"error\":" << JsonQuote(error) << "}" << std::endl;
      continue;
    }
    if (parsed.empty()) {
      out << "{\"ok\":true}" << std::endl;
      continue;
    }
    ScenarioLine& line = parsed.front();
    line.number = number;
    host.MarkLog();
    ScenarioCall call{host, line.number, line.args, line.rest, {}, {}};
    if (!ScenarioCommands::Global().Find(line.command)->handler(call)) {
      out << "{\"ok\":false,\"error\":" << JsonQuote(call.error) << "}" << std::endl;
      continue;
    }
    out << (call.output.empty() ? std::string("{\"ok\":true}") : call.output) << std::endl;
    if (line.command == "quit") break;
  }
}
