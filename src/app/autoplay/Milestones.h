#pragma once
// The autoplayer's record: one JSON object per line for each milestone (the tutorial, each task
// step, each building built or levelled, each research, the vault's levels), a sample of money
// and income every minute of play, the waits and dead ends, and a closing summary. Every line
// carries the play time (seconds of frames played), the game time (the game's scaled seconds),
// the wall time (seconds of wall clock since the first start), the session and day, money and
// income per minute.

#include <map>
#include <ostream>
#include <set>
#include <string>

struct PlayClock {
  double play = 0;
  double game = 0;
  double wall = 0;
  int session = 0;
  int day = 0;
};

class Milestones {
 public:
  explicit Milestones(std::ostream& out) : out_(out) {}

  // `fields` is the rest of the object's members as JSON text ("\"step\":3"), or empty.
  void Write(const std::string& event, const std::string& fields, const PlayClock& clock);
  // Looks at the game and writes what changed since the last look. The first look of a run
  // only takes the starting state.
  void Observe(const PlayClock& clock);

  bool tutorialDone() const { return tutorialDone_; }
  int step() const { return step_; }

 private:
  std::ostream& out_;
  bool started_ = false;
  bool tutorialDone_ = false;
  int step_ = 0;
  std::map<std::string, int> levels_;
  std::set<std::string> researched_;
};
