#include "data/DataServices.h"

#include "core/GameEntry.h"
#include "data/DataManager.h"

void RegisterDataServices() {
  GameEntry::RegisterService(ServiceSlot::Data, [] { return ServiceRefOf(DataManager::Instance()); });
}
