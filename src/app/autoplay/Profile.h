#pragma once
// A player profile for the autoplayer: how often and how long the player plays, whether they
// watch advertisements, how promptly they tap, and when the run ends. Named profiles are built
// in; a JSON file gives the same fields ({"sessionsPerDay": 2, ...}, every field optional, the
// default profile's values for the rest).

#include <optional>
#include <string>

struct AutoplayProfile {
  std::string name = "default";
  int sessionsPerDay = 2;
  double sessionMinutes = 30;
  bool watchAds = false;
  // While the task chain waits on time (builder, vault, researcher), the player buys the
  // cheapest item anywhere that costs at most this share of the money; 0: only what the task
  // chain needs.
  double greed = 0;
  // Money boxes, pop-ups and rewards are taken within this many seconds of appearing; a box
  // left waiting longer fails the run.
  double tapIntervalSeconds = 10;
  // Game seconds between two looks at the screen while nothing is happening.
  double thinkSeconds = 1;
  // The run ends when the task chain reaches this step (36: the last step, 35, is done).
  int lastStep = 36;
  // A safety net: the run fails when it has played this long without reaching lastStep.
  double maxPlayHours = 60;
  // This long without progress on the task chain is reported as a dead end.
  double deadEndMinutes = 30;
};

// A built-in name (default, ads, long, short) or the path of a JSON file. Answers nothing,
// with the reason in error, for an unknown name or a broken file.
std::optional<AutoplayProfile> LoadAutoplayProfile(const std::string& plan, std::string& error);
