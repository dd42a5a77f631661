/*
 * Writes one JSON line per event and finds the events by comparing the game with what was seen
 * last. Observe has to be called repeatedly: the first call that finds both managers records the
 * state silently, and later ones write each difference and remember it. Write adds the clocks and
 * flushes, so records survive a run that breaks off.
 */
#include "app/autoplay/Milestones.h"

#include <cmath>
#include <cstdio>

#include "core/GameEntry.h"
#include "core/ScenarioCommands.h"
#include "data/DataManager.h"
#include "data/ResearchSweetData.h"
#include "data/SweetBuildingData.h"
#include "progression/GuideIDs.h"
#include "progression/GuideManager.h"
#include "progression/TaskManager.h"

namespace {

// JSON has no infinity or NaN, so these become null.
std::string Num(double v) {
  if (!std::isfinite(v)) return "null";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.10g", std::round(v * 100) / 100);
  return buf;
}

}  // namespace

// `fields` goes in as it stands, so it must be finished JSON members without outer commas.
void Milestones::Write(const std::string& event, const std::string& fields, const PlayClock& clock) {
  DataManager* data = GameEntry::Data();
  out_ << "{\"event\":" << JsonQuote(event);
  if (!fields.empty()) out_ << "," << fields;
  out_ << ",\"play\":" << Num(clock.play) << ",\"game\":" << Num(clock.game) << ",\"wall\":" << Num(clock.wall)
       << ",\"session\":" << clock.session << ",\"day\":" << clock.day;
  if (data) out_ << ",\"money\":" << Num(data->Money()) << ",\"income\":" << Num(data->BaseMinuteGains());
  out_ << "}\n";
  out_.flush();
}

void Milestones::Observe(const PlayClock& clock) {
  DataManager* data = GameEntry::Data();
  TaskManager* tasks = GameEntry::Task();
  if (!data || !tasks) return;
  const bool first = !started_;
  started_ = true;
  if (!tutorialDone_ && GuideManager::IsGuideClear(GuideID::新手引导)) {
    tutorialDone_ = true;
    if (!first) Write("tutorial", "", clock);
  }
  // A step is done when the chain moves past it.
  while (step_ < tasks->curSteptID) {
    // A jump from step 3 to 5 writes records for 3 and 4.
    if (step_ > 0 && !first) Write("step", "\"step\":" + std::to_string(step_), clock);
    ++step_;
  }
  for (SweetBuildingData& b : data->GetAllSweetBuildingData()) {
    const int level = b.Level();
    // A building seen for the first time takes its present level as known; a later rise from 1 to
    // 3 writes levels 2 and 3.
    int& known = levels_.try_emplace(b.ID, level).first->second;
    for (int l = known + 1; l <= level && !first; ++l) {
      const std::string fields = "\"building\":" + JsonQuote(b.ID) + ",\"level\":" + std::to_string(l);
      Write(b.ID == "金库" ? "vault" : l == 1 ? "built" : "level", fields, clock);
    }
    known = level;
  }
  for (ResearchSweetData& r : data->GetAllResearchSweetData()) {
    if (researched_.count(r.ID) || !r.IsReserached()) continue;
    researched_.insert(r.ID);
    if (!first) Write("research", "\"research\":" + JsonQuote(r.ID), clock);
  }
}
