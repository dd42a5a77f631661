#pragma once
// Runs the game without a window: as fast as the machine allows, or at real-time pace, and
// serves the scenario runner's commands.

#include <memory>
#include <string>

#include "core/Game.h"
#include "core/ScenarioCommands.h"
#include "engine/log/LogSinks.h"

class HeadlessHost : public ScenarioHost {
 public:
  HeadlessHost(GameOptions options, bool realtime, engine::MemoryLogSink& log);
  ~HeadlessHost() override;

  bool Start(std::string& error);
  // Runs until quit is asked for (a signal); for a headless run without a script.
  void RunUntilQuit();
  bool running() const { return game_ != nullptr; }

  void Advance(double seconds) override;
  void Frame(double seconds) override;
  bool Restart(std::string& error) override;
  void Quit() override;
  bool LoggedSincePrevious(std::string_view level, std::string_view text) const override;
  void MarkLog() override {
    previousMark_ = currentMark_;
    currentMark_ = log_.Mark();
  }

 private:
  GameOptions options_;
  bool realtime_;
  engine::MemoryLogSink& log_;
  std::uint64_t previousMark_ = 0;  // where the previous command began
  std::uint64_t currentMark_ = 0;
  std::unique_ptr<Game> game_;
};

// Set by SIGINT and SIGTERM; the loops quit the game cleanly when they see it.
bool QuitRequested();
void InstallQuitSignals();
