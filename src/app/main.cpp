// sugarworks: the window mode, the headless mode and the scenario runner.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/AppOptions.h"
#include "app/autoplay/Autoplayer.h"
#include "app/CheckDataCommand.h"
#include "app/HeadlessHost.h"
#include "app/Preflight.h"
#include "app/ScenarioRunner.h"
#include "app/WindowHost.h"
#include "core/LocalizationManager.h"
#include "engine/log/LogSinks.h"
#include "engine/store/KeyValueStore.h"

namespace {

// Reads the whole script before anything is parsed; "-" takes it from standard input until its
// end.
bool ReadScript(const std::string& path, std::string& text, std::string& error) {
  if (path == "-") {
    std::ostringstream ss;
    ss << std::cin.rdbuf();
    text = ss.str();
    return true;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": the script cannot be read";
    return false;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  text = ss.str();
  return true;
}

bool PrepareSaveFolder(const std::filesystem::path& dir, std::string& error) {
  std::error_code ec;
  // An existing folder is no error for create_directories, and its mode stays as it was, so chmod
  // sets 0700 on old and new folders alike.
  std::filesystem::create_directories(dir, ec);
  if (ec || ::chmod(dir.c_str(), 0700) != 0) {
    error = dir.string() + ": the save folder cannot be made (" + (ec ? ec.message() : "chmod failed") + ")";
    return false;
  }
  return true;
}

// Answers 2 so that main can write return Fail(...): the message goes to standard error and 2
// becomes the exit status.
int Fail(const std::string& message) {
  std::cerr << "sugarworks: " << message << std::endl;
  return 2;
}

}  // namespace

// Checks its input before it prepares the save folder: a mistake in the options, assets, profile,
// script, language or clock ends the program first. After that one mode runs: window, interactive,
// autoplay, script or a plain headless run, in that order of precedence.
int main(int argc, char** argv) {
  // First of all, so that a quit asked for while the game starts is still a clean quit.
  InstallQuitSignals();
  // Everything the game writes (the save, its snapshots and journal, events, the log) is
  // the player's own: readable by the owner only, whatever the shell's umask.
  ::umask(077);
  AppOptions options;
  // A value means the program ends here with that exit code; an empty optional lets it go on.
  if (auto code = ParseCommandLine(argc, argv, options)) return *code;
  engine::TerminalLogSink terminal;
  const std::filesystem::path assets = ResolveAssets(options, argv[0]);

  std::string error;
  if (!PreflightAssets(assets, error)) return options.checkData ? CheckDataFailed(error) : Fail(error);
  if (options.checkData) return CheckDataCommand(assets);

  std::optional<AutoplayProfile> profile;
  if (!options.autoplay.empty() && !(profile = LoadAutoplayProfile(options.autoplay, error))) return Fail(error);

  std::vector<ScenarioLine> script;
  if (!options.script.empty()) {
    std::string text;
    if (!ReadScript(options.script, text, error)) return Fail(error);
    if (!ParseScenario(text, script, error)) return Fail(options.script + ": " + error);
  }

  GameOptions game;
  game.saveDir = options.saveDir.empty() ? engine::DefaultSaveFolder() : options.saveDir;
  game.assetsDir = assets;
  // The factory map, once it is there (a bare game otherwise).
  if (std::filesystem::exists(std::filesystem::path(assets) / "Scenes" / "Factory.json")) game.scene = "Factory";
  game.runtime.seed = options.seed;
  if (!options.language.empty()) {
    auto language = LocalizationManager::ParseLanguageName(options.language);
    if (!language) return Fail("--lang " + options.language + ": unknown language");
    LocalizationManager::SetDeviceLanguageOverride(language);
  }
  if (options.headless) {
    // --clock is read in headless mode only, where the clock is set to Manual and can start at a
    // chosen time.
    game.runtime.clockMode = engine::Clock::Mode::Manual;
    if (!options.clock.empty()) {
      auto start = engine::DateTime::ParseIso(options.clock);
      if (!start) return Fail("--clock " + options.clock + ": no date-time (2026-12-30T10:15:00)");
      game.runtime.clockStart = *start;
    }
  } else {
    game.runtime.clockMode = engine::Clock::Mode::System;
  }
  // The folder must exist before the log file is opened in it.
  if (!PrepareSaveFolder(game.saveDir, error)) return Fail(error);
  auto logFile = engine::FileLogSink::Open(game.saveDir, error);
  // The run goes on without a log file, whereas a save folder that cannot be made ends it.
  if (!logFile) engine::Log::Warning("No log file: " + error);
  engine::MemoryLogSink memory;

  if (!options.headless) return RunWindow(game, options.fps);

  HeadlessHost host(game, options.realtime, memory);
  if (!host.Start(error)) return Fail(error);
  if (options.interactive) {
    RunInteractive(host, std::cin, std::cout);
    host.Quit();
    return 0;
  }
  if (profile) {
    std::ofstream file;
    if (!options.milestones.empty()) {
      file.open(options.milestones, std::ios::binary | std::ios::trunc);
      if (!file) return Fail(options.milestones + ": the milestones file cannot be written");
    }
    // file is declared outside the if, so it stays open while the player writes and until the host
    // has quit; without a path the milestones go to standard output.
    Autoplayer player(host, *profile, options.milestones.empty() ? std::cout : file);
    int status = player.Run(std::cerr);
    host.Quit();
    return status;
  }
  if (options.script.empty()) {
    // Without a script the game runs on its own until something asks it to quit.
    host.RunUntilQuit();
    host.Quit();
    return 0;
  }
  int status = RunScenario(script, host, std::cout, std::cerr);
  host.Quit();
  return status;
}
