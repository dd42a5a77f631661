#pragma once
// The commands of the headless scenario runner. The runner (src/app) owns the loop; every
// subsystem may add its own commands from its own files:
//
//   static bool Pages(ScenarioCall& call) { call.output = ...; return true; }
//   SW_REGISTER_SCENARIO_COMMAND("pages", "pages", Pages);
//
// A handler answers false with call.error set when the command failed; the runner then
// prints "line N: <error>" to standard error and stops with status 2. call.output is the one
// line of JSON printed when it succeeded ({"ok":true} when left empty).

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// What the running program offers to commands.
class ScenarioHost {
 public:
  virtual ~ScenarioHost() = default;
  // Runs frames of 1/60 s of real time for that long (the wall clock moves with them).
  virtual void Advance(double seconds) = 0;
  // Runs exactly one frame of the given real length.
  virtual void Frame(double seconds) = 0;
  // Quits as the application does and starts again on the same save; false with error
  // when the new start failed.
  virtual bool Restart(std::string& error) = 0;
  virtual void Quit() = 0;
  // Whether a log line of that level containing text was written since the previous
  // command began ("info", "warning", "error"; false for another level name), so that
  // `expect-log` checks what the command before it logged.
  virtual bool LoggedSincePrevious(std::string_view level, std::string_view text) const = 0;
  // Called by the runner as each command begins.
  virtual void MarkLog() = 0;
};

struct ScenarioCall {
  ScenarioHost& host;
  int line = 0;
  std::vector<std::string> args;  // the words after the command
  std::string rest;               // everything after the command, as written (trimmed)
  std::string output;
  std::string error;
  bool Fail(std::string message) {
    error = std::move(message);
    return false;
  }
};

class ScenarioCommands {
 public:
  using Handler = bool (*)(ScenarioCall& call);
  struct Command {
    std::string usage;
    Handler handler;
  };

  static ScenarioCommands& Global();
  void Add(std::string name, std::string usage, Handler handler);
  const Command* Find(std::string_view name) const;
  const std::map<std::string, Command, std::less<>>& All() const { return commands_; }

 private:
  std::map<std::string, Command, std::less<>> commands_;
};

// JSON text of a string value, quotes included.
std::string JsonQuote(std::string_view text);

#define SW_SCENARIO_CONCAT2(a, b) a##b
#define SW_SCENARIO_CONCAT(a, b) SW_SCENARIO_CONCAT2(a, b)
#define SW_REGISTER_SCENARIO_COMMAND(name, usage, handler)                                    \
  [[maybe_unused]] static const bool SW_SCENARIO_CONCAT(sw_scenario_command_, __LINE__) =     \
      (ScenarioCommands::Global().Add(name, usage, handler), true)
