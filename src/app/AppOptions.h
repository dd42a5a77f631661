#pragma once
// The command line of sugarworks.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

struct AppOptions {
  bool headless = false;
  bool realtime = false;
  bool checkData = false;
  bool interactive = false;         // commands from standard input, answered one by one
  std::filesystem::path saveDir;    // empty: the default save folder
  std::filesystem::path assetsDir;  // empty: beside the program, else the source tree's
  std::uint64_t seed = 1;
  std::string script;               // "" none, "-" standard input
  std::string language;             // --lang NAME overrides the device language
  std::string clock;                // --clock ISO: the headless wall clock's start
  int fps = 0;                      // --fps 30|60: the window's frame cap (0: the setting)
  std::string autoplay;             // --autoplay PLAN: a profile name or a profile's JSON file
  std::string milestones;           // --milestones FILE: where the autoplayer writes ("" standard output)
};

// Answers the exit status to stop with (0 for --help), or nothing to go on.
std::optional<int> ParseCommandLine(int argc, char** argv, AppOptions& options);

// The assets folder: the one given, else the one installed beside the program
// (<prefix>/share/sugarworks/assets), else the source tree's.
std::filesystem::path ResolveAssets(const AppOptions& options, const char* argv0);
