#pragma once
// What the autoplayer's hands do: every tap, click, pan, advertisement and pause goes through
// the scenario runner's own commands, so the autoplayer reaches the game exactly as a script
// (and a player) does and never behind the pages' backs.

#include <string>
#include <vector>

class ScenarioHost;

class PlayerInput {
 public:
  explicit PlayerInput(ScenarioHost& host) : host_(host) {}

  // Runs one runner command; false with lastError() set when the command refused.
  bool Run(const std::string& command, const std::vector<std::string>& args = {});

  bool Click(const std::string& pagePath) { return Run("click", {pagePath}); }
  bool TapBuilding(int id) { return Run("tap", {"building", std::to_string(id)}); }
  bool TapObject(const std::string& name) { return Run("tap", {"object", name}); }
  // The player drags the map until the building is in view.
  bool PanTo(int building) { return Run("camera", {"building", std::to_string(building)}); }
  bool WatchAd() { return Run("ads", {"watch"}); }
  bool SkipAd() { return Run("ads", {"skip"}); }
  void Wait(double seconds);
  bool AwayFor(double seconds) { return Run("wall", {Seconds(seconds)}); }
  bool Restart() { return Run("restart"); }

  const std::string& lastError() const { return error_; }
  const std::string& lastOutput() const { return output_; }
  ScenarioHost& host() { return host_; }

 private:
  static std::string Seconds(double s);
  ScenarioHost& host_;
  std::string error_, output_;
};
