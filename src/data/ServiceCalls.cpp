/*
 * Gives the records short calls for the store, the clock, sound, pop-ups and error logs. Store and
 * Data dereference their service directly, so both must exist before a record uses them; the
 * pop-up and sound calls cope without a target.
 */
#include "data/ServiceCalls.h"

#include <cmath>

#include "core/GameDataManager.h"
#include "core/GameEntry.h"
#include "data/DataManager.h"
#include "engine/audio/AudioSystem.h"
#include "engine/log/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/time/Clock.h"

namespace data_services {

namespace {
std::function<void(int)>& noEnoughTipsOpener() {
  // Created on first use, so the opener can be set from other static initializers.
  static std::function<void(int)> opener;
  return opener;
}
}  // namespace

GameDataManager& Store() { return *GameEntry::GameData(); }

DataManager& Data() { return *GameEntry::Data(); }

engine::DateTime Now() { return engine::Clock::Now(); }

int SecondsSince(engine::DateTime since) {
  // 59.9 seconds count as 59. The limits come before the cast because converting an out-of-range
  // double to int is undefined.
  const double seconds = std::trunc(Now().SecondsSince(since));
  if (seconds >= 2147483647.0) return 2147483647;
  if (seconds <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int>(seconds);
}

void SetNoEnoughTipsOpener(std::function<void(int tipsType)> opener) { noEnoughTipsOpener() = std::move(opener); }

void OpenNoEnoughTips(int tipsType) {
  // An empty opener only logs a warning.
  if (auto& open = noEnoughTipsOpener()) {
    open(tipsType);
  } else {
    engine::Log::Warning("UIPage_NoEnough: no page manager to open it (TipsType " + std::to_string(tipsType) + ")");
  }
}

void PlaySound(const std::string& soundName) {
  // Without a running engine the sound is skipped silently.
  if (auto* runtime = engine::Runtime::CurrentOrNull()) runtime->System<engine::AudioSystem>().PlaySound(soundName);
}

void LogMissingEntry(const char* typeName, const std::string& id, const char* field, int index) {
  engine::Log::Error(std::string(typeName) + " " + id + ": " + field + "[" + std::to_string(index) +
                     "] does not exist");
}

}  // namespace data_services
