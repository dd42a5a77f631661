#pragma once
// Registers the data subsystem's service (GameEntry::Data) with the registry.

void RegisterDataServices();
