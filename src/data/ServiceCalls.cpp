#include "data/ServiceCalls.h"

#include <cmath>

#include "core/GameDataManager.h"
#include "core/GameEntry.h"
#include "data/DataManager.h"
#include "engine/log/Log.h"
#include "engine/time/Clock.h"

namespace data_services {

GameDataManager& Store() { return *GameEntry::GameData(); }

DataManager& Data() { return *GameEntry::Data(); }

engine::DateTime Now() { return engine::Clock::Now(); }

int SecondsSince(engine::DateTime since) {
  const double seconds = std::trunc(Now().SecondsSince(since));
  if (seconds >= 2147483647.0) return 2147483647;
  if (seconds <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int>(seconds);
}

void OpenNoEnoughTips(int tipsType) {
  // TODO(ui): open through the page manager once its API lands.
  (void)tipsType;
}

void PlaySound(const std::string& soundName) {
  (void)soundName;
}

void LogMissingEntry(const char* typeName, const std::string& id, const char* field, int index) {
  engine::Log::Error(std::string(typeName) + " " + id + ": " + field + "[" + std::to_string(index) +
                     "] does not exist");
}

}  // namespace data_services
