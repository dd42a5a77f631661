#pragma once
// Counts the minutes played (stored, up to 300) and the days since the first run, and reports
// "minutes_thousand" each minute and "minutes" during the first 50 minutes of the first day.
// It sits on the bundle's object.

#include <optional>
#include <string>
#include <string_view>

#include "core/Singleton.h"
#include "engine/time/DateTime.h"

class OrvoSDKTime : public SingletonComponent<OrvoSDKTime> {
 public:
  static constexpr int MINUTES = 60;
  static constexpr int TIME_LIMIT = 300;
  static constexpr const char* MINUTES_EVENT = "minutes";
  static constexpr const char* THOUSAND_MINUTES_EVENT = "minutes_thousand";
  static constexpr const char* COUNT_MINUTE_KEY = "OrvoSDK_COUNT_MINUTE_KEY";
  static constexpr const char* FIRST_OrvoSDK_TIME_KEY = "OrvoSDK_FIRST_TIME_KEY";
  static constexpr const char* COUNT_DAY_KEY = "OrvoSDK_COUNT_DAY_KEY";

  void Start() override;
  void Update() override;

  int CountMinutes() const { return m_countMinutes; }
  void SetCountMinutes(int value);
  engine::DateTime FirstTime() const { return m_firstTime; }
  void SetFirstTime(engine::DateTime value);
  int CountDayKey() const { return m_countDayKey; }
  void SetCountDayKey(int value);

  void LogMinutesEvent();
  // Whole days from the first run's date to today's UTC date.
  int CheckDay() const;

  // The minutes played, as stored (-1 before the first run counted; 0 without a game).
  static int StoredMinutes();
  // The engine clock's now as UTC (the clock is local time).
  static engine::DateTime UtcNow();
  // The en-US general date-and-time text: "3/10/2026 12:00:00 AM".
  static std::string FormatGeneral(engine::DateTime value);
  static std::optional<engine::DateTime> ParseGeneral(std::string_view text);

 private:
  int m_countMinutes = 0;
  engine::DateTime m_firstTime;
  int m_countDayKey = 0;
  float countTime = 0;
  bool started_ = false;
};
