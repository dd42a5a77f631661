#pragma once
// A local date-time (no time zone), counted in 100-nanosecond ticks since 0001-01-01 00:00,
// with the OLE Automation date form (days since 1899-12-30 midnight as a double) that the
// store keeps date-times in.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class DateTime {
 public:
  static constexpr std::int64_t TicksPerSecond = 10'000'000;
  static constexpr std::int64_t TicksPerDay = 86'400 * TicksPerSecond;

  constexpr DateTime() = default;
  constexpr explicit DateTime(std::int64_t ticks) : ticks_(ticks) {}
  // month 1..12, day 1..31; no validation beyond what the arithmetic needs.
  static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0,
                            int second = 0, int millisecond = 0);

  // The machine's local date-time now.
  static DateTime SystemNow();

  // OLE Automation dates: negative values count days backwards with a positive time of day,
  // as the form defines.
  double ToOADate() const;
  static DateTime FromOADate(double oaDate);

  // "2026-12-30T10:15:00.250"; fractional seconds optional when parsing.
  std::string ToIsoString() const;
  static std::optional<DateTime> ParseIso(std::string_view text);

  std::int64_t Ticks() const { return ticks_; }
  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const;
  int Minute() const;
  int Second() const;
  int Millisecond() const;
  int DayOfWeek() const;  // 0 = Sunday
  DateTime Date() const { return DateTime(ticks_ - ticks_ % TicksPerDay); }

  DateTime AddSeconds(double seconds) const;
  // Seconds from other to this (this - other).
  double SecondsSince(DateTime other) const {
    return static_cast<double>(ticks_ - other.ticks_) / TicksPerSecond;
  }

  friend constexpr auto operator<=>(DateTime, DateTime) = default;

 private:
  std::int64_t ticks_ = 0;
};

}  // namespace engine
