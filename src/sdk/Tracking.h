#pragma once
// Version comparison and the advertising-tracking permission (none on this platform).

#include <string_view>

class Tracking {
 public:
  // -1, 0 or 1. "1.2" == "1.2.0"; "1.2-beta3" < "1.2"; "1.2-beta3" < "1.2-beta10".
  static int CompareVersions(std::string_view versionA, std::string_view versionB);
  static bool TryIsAdvertisingTracking() { return false; }
  static void TryRequestTracking() {}
};
