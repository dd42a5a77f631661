#pragma once
// The bundle's logger: " SDKBundle/<tag>: <message>" on the engine log. Debug lines (Log) are
// written when the level is DEBUG, warnings when it is WARNING or above, errors always.
// DisableLogs/EnableLogs switch the bundle's own lines.

#include <string>
#include <string_view>

#include "sdk/SDKTypes.h"

class OrvoLog {
 public:
  static constexpr const char* TAG = "SDKBundle";

  static void Initialize(OrvoLogLevel level);
  static void EnableLogs();
  static void DisableLogs();
  static bool IsLogsEnabled();
  static void Log(std::string_view tag, std::string_view message);
  static void LogW(std::string_view tag, std::string_view message);
  static void LogE(std::string_view tag, std::string_view message);
  static std::string Format(std::string_view tag, std::string_view message);
};
