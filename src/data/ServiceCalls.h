#pragma once
// The few calls from the records into services outside the data folder, kept in one place.

#include <functional>
#include <string>
#include <vector>

#include "engine/time/DateTime.h"

class GameDataManager;
class DataManager;

namespace data_services {

GameDataManager& Store();
DataManager& Data();
engine::DateTime Now();
// Whole seconds from `since` to now, truncated toward zero.
int SecondsSince(engine::DateTime since);

// The short notice pop-up (UIPage_NoEnough) at the pop-up level with a TipsType value. The
// page manager sets the opener when it starts.
void OpenNoEnoughTips(int tipsType);
void SetNoEnoughTipsOpener(std::function<void(int tipsType)> opener);
void PlaySound(const std::string& soundName);

// Logs an out-of-range list index in a record and tells the caller to use the neutral value.
void LogMissingEntry(const char* typeName, const std::string& id, const char* field, int index);

template <typename T>
const T* At(const std::vector<T>& list, int index, const char* typeName, const std::string& id,
            const char* field) {
  if (index >= 0 && index < static_cast<int>(list.size())) return &list[static_cast<std::size_t>(index)];
  LogMissingEntry(typeName, id, field, index);
  return nullptr;
}

}  // namespace data_services
