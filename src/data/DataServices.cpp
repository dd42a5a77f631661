#include "data/DataServices.h"

#include "core/GameEntry.h"
#include "data/DataManager.h"

void RegisterDataServices() {
  GameEntry::RegisterService(ServiceSlot::Data, [] { return ServiceRefOf(DataManager::Instance()); });
}

// Part of every program that links the game: created by GameEntry in its slot's turn.
[[maybe_unused]] static const bool sw_self_registered = (RegisterDataServices(), true);
