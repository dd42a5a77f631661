/*
 * Turns the command line into an AppOptions record and finds the folder the game's data is read
 * from. Parsing fills the caller's struct in place, then refuses modes that contradict each other,
 * and last switches on headless for the modes that imply it. The asset lookup reads that same
 * struct, so it belongs after a parse that returned nothing.
 */
#include "app/AppOptions.h"

#include <CLI/CLI.hpp>
#include <unistd.h>

#include <iostream>

std::optional<int> ParseCommandLine(int argc, char** argv, AppOptions& options) {
  CLI::App app{"Sugarworks: an idle sweets-factory tycoon"};
  app.add_flag("--headless", options.headless, "run without a window, as fast as the machine allows");
  app.add_flag("--realtime", options.realtime, "headless, but at the speed of real time");
  app.add_flag("--check-data", options.checkData, "check the balance tables and exit");
  app.add_option("--save", options.saveDir, "the save folder (default $XDG_DATA_HOME/sugarworks)");
  app.add_option("--assets", options.assetsDir, "the assets folder");
  app.add_option("--seed", options.seed, "seed of the random generator");
  app.add_option("--script", options.script, "run a scenario script (FILE, or - for standard input)");
  app.add_flag("--interactive", options.interactive,
               "headless: read commands one by one from standard input, answer each with one JSON line");
  app.add_option("--lang", options.language, "language for this run (for example English, Chinese)");
  app.add_option("--clock", options.clock, "headless: the wall clock's start, 2026-12-30T10:15:00");
  app.add_option("--fps", options.fps, "window: frames per second at most, 30 or 60 (default: the setting, else 60)")
      ->check(CLI::IsMember({30, 60}));
  app.add_option("--autoplay", options.autoplay,
                 "headless: play from the save as a player of that profile would (default, ads, long, short, or a JSON file)");
  app.add_option("--milestones", options.milestones, "with --autoplay: write the milestones to FILE (default standard output)");
  app.set_version_flag("--version", std::string("sugarworks ") + SW_VERSION);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // CLI11 throws for --help and --version too; exit() prints the fitting text and gives 0 for
    // those. Its various error codes are folded into 2, the status the checks below also use.
    int code = app.exit(e);
    return code == 0 ? 0 : 2;
  }
  if (options.interactive && !options.script.empty()) {
    std::cerr << "--interactive reads its commands from standard input; it cannot be given --script" << std::endl;
    return 2;
  }
  if (!options.autoplay.empty() && (options.interactive || !options.script.empty())) {
    std::cerr << "--autoplay plays by itself; it cannot be given --script or --interactive" << std::endl;
    return 2;
  }
  if (!options.milestones.empty() && options.autoplay.empty()) {
    std::cerr << "--milestones is written by --autoplay" << std::endl;
    return 2;
  }
  // A script, interactive commands or autoplay imply headless, so `--script run.txt` alone is
  // enough.
  if (!options.script.empty() || options.interactive || !options.autoplay.empty()) options.headless = true;
  return std::nullopt;
}

std::filesystem::path ResolveAssets(const AppOptions& options, const char* argv0) {
  namespace fs = std::filesystem;
  // A folder given by the user is returned unchecked: a mistyped path must show up as an error
  // later, not fall back silently to another folder.
  if (!options.assetsDir.empty()) return options.assetsDir;
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) exe = fs::absolute(argv0, ec);
  // Two steps up from the program reach the install prefix: /usr/bin/sugarworks gives
  // /usr/share/sugarworks/assets.
  fs::path installed = exe.parent_path().parent_path() / "share" / "sugarworks" / "assets";
  if (fs::is_directory(installed, ec)) return installed;
  return SW_SOURCE_ASSETS;
}
