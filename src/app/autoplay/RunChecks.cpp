/*
 * Turns three kinds of trouble into one kept failure: error log lines, caught by a sink, and pages
 * or money boxes that outstay a limit, timed from the first report of each name.
 */
#include "app/autoplay/RunChecks.h"

#include <cstdio>

RunChecks::RunChecks() {
  // The sink calls back through this, so the object must stay at its address while the sink is
  // registered.
  sink_ = engine::Log::AddSink([this](engine::LogLevel level, std::string_view text) {
    if (level == engine::LogLevel::Error) Fail("an error was logged: " + engine::StripRichText(text));
  });
}

bool RunChecks::ClosingPage(const std::string& page, double now) {
  // try_emplace keeps the first time on repeated calls: first asked at 100, a page still passes at
  // 110 and fails at 111.
  const double since = closing_.try_emplace(page, now).first->second;
  if (now - since <= kCloseLimitSeconds) return true;
  Fail("the page " + page + " stays open after the player closed it for " + std::to_string(int(now - since)) + " s");
  return false;
}

void RunChecks::PagesOpen(const std::set<std::string>& shown) {
  std::erase_if(closing_, [&](const auto& entry) { return !shown.count(entry.first); });
}

bool RunChecks::BoxWaiting(const std::string& box, double now, double interval, const std::string& lastTry) {
  const double since = boxes_.try_emplace(box, now).first->second;
  if (now - since <= interval) return true;
  char buf[160];
  std::snprintf(buf, sizeof buf, "the money box %s waited %.1f s (the tap interval is %.1f s)", box.c_str(), now - since,
                interval);
  Fail(buf + (lastTry.empty() ? std::string() : "; the last tap: " + lastTry));
  return false;
}

void RunChecks::GameRestarted() {
  closing_.clear();
  boxes_.clear();
}
