#pragma once
// What must hold over a whole autoplayed run: no error in the log (which includes a missing
// page template), no page that stays open when the player closes it, no money box left
// waiting longer than the profile's tap interval. The first breach is kept; the run stops on it.

#include <map>
#include <set>
#include <string>

#include "engine/log/Log.h"

class RunChecks {
 public:
  RunChecks();

  // The player asked the page to close at play time `now`; false once it has been asked for
  // longer than the limit and is still open.
  bool ClosingPage(const std::string& page, double now);
  // The pages shown now: those no longer among them have closed.
  void PagesOpen(const std::set<std::string>& shown);
  // A money box seen waiting at `now`; false once it has waited longer than `interval`
  // (`lastTry`: why the player's last tap on it was refused, if it was).
  bool BoxWaiting(const std::string& box, double now, double interval, const std::string& lastTry);
  void BoxTaken(const std::string& box) { boxes_.erase(box); }
  // Forgets what belonged to the game that just quit (pages and boxes do not outlive it).
  void GameRestarted();

  bool failed() const { return !failure_.empty(); }
  const std::string& failure() const { return failure_; }
  void Fail(const std::string& what) {
    if (failure_.empty()) failure_ = what;
  }

  static constexpr double kCloseLimitSeconds = 10;

 private:
  engine::Log::SinkHandle sink_;
  std::map<std::string, double> closing_;  // page -> when the player first asked it to close
  std::map<std::string, double> boxes_;    // box -> when it was first seen waiting
  std::string failure_;
};
