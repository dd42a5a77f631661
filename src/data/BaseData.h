#pragma once
// Common base of every balance-table record.

#include <string>

struct BaseData {
  // The exact name of a member of the table's ID enumeration.
  std::string ID;
};
