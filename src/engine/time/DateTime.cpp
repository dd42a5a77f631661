/*
 * Converts between tick counts and calendar fields, OLE dates and ISO text. Dates pass through a
 * day count from 1970, shifted by a constant so that 0001-01-01 is day 0. The system clock and the
 * ISO parser both build their ticks through FromParts, and the getters work their field out of the
 * ticks again on every call.
 */
#include "engine/time/DateTime.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <sys/time.h>

namespace engine {

namespace {

// Days since 0001-01-01 of a proleptic Gregorian date (Howard Hinnant's civil algorithms,
// shifted from the 1970 epoch).
constexpr std::int64_t DaysFrom1970(std::int64_t y, unsigned m, unsigned d) {
  // The year is counted from March, so a leap day falls at its end; January and February belong to
  // the year before.
  y -= m <= 2;
  // The -399 makes the truncating division round down for negative years.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Day of the March-based year: March 1 gives 0, April 1 gives 155 / 5 = 31. The -3 wraps in
  // unsigned arithmetic and the sum comes back in range.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 146097 is the number of days in 400 years; 719468 is the number from 0000-03-01 to 1970-01-01.
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

constexpr std::int64_t kDays0001To1970 = -DaysFrom1970(1, 1, 1);
constexpr std::int64_t kDays0001To1899_12_30 = DaysFrom1970(1899, 12, 30) + kDays0001To1970;

struct Civil {
  std::int64_t year;
  unsigned month, day;
};

// The inverse of DaysFrom1970. Day 0 becomes 719468: era 4, day 135080 of it, year 369, day 306 of
// that year, so mp 10, which is January 1; the March-based year 1969 then moves on to 1970.
constexpr Civil CivilFromDays1970(std::int64_t z) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Takes the leap days out first, so that dividing by 365 does not run into the next year too
  // early.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return {y + (m <= 2), m, d};
}

Civil CivilOf(std::int64_t ticks) {
  // Needs ticks of zero or more, as the division truncates toward zero.
  return CivilFromDays1970(ticks / DateTime::TicksPerDay - kDays0001To1970);
}

}  // namespace

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                             int millisecond) {
  // A day past the month's end carries over: February 31 of a common year counts as March 3.
  std::int64_t days = DaysFrom1970(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) +
                      kDays0001To1970;
  std::int64_t ticks = days * TicksPerDay +
                       (static_cast<std::int64_t>(hour) * 3600 + minute * 60 + second) * TicksPerSecond +
                       static_cast<std::int64_t>(millisecond) * 10'000;
  return DateTime(ticks);
}

DateTime DateTime::SystemNow() {
  timeval tv{};
  gettimeofday(&tv, nullptr);
  std::tm local{};
  time_t secs = tv.tv_sec;
  localtime_r(&secs, &local);
  DateTime whole = FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                             local.tm_min, local.tm_sec);
  // Millisecond resolution, the resolution of the stored OLE form, so a stored "now" reads back equal.
  return DateTime(whole.ticks_ + static_cast<std::int64_t>(tv.tv_usec / 1000) * 10'000);
}

double DateTime::ToOADate() const {
  // Work in milliseconds, as the form is usually computed, so values round-trip through
  // FromOADate exactly at millisecond resolution.
  std::int64_t ms = (ticks_ - kDays0001To1899_12_30 * TicksPerDay) / 10'000;
  constexpr std::int64_t msPerDay = 86'400'000;
  if (ms < 0) {
    // Negative dates keep a positive time of day: -1.25 is 1899-12-29 06:00.
    std::int64_t frac = ms % msPerDay;
    // 1899-12-29 06:00 is -64'800'000 ms; taking off twice 21'600'000 gives -108'000'000, which is
    // -1.25 days.
    if (frac != 0) ms -= (msPerDay + frac) * 2;
  }
  return static_cast<double>(ms) / msPerDay;
}

DateTime DateTime::FromOADate(double oaDate) {
  constexpr double msPerDay = 86'400'000.0;
  // The cast truncates, so half a millisecond away from zero is added first to round to the
  // nearest.
  auto ms = static_cast<std::int64_t>(oaDate * msPerDay + (oaDate >= 0 ? 0.5 : -0.5));
  // Undoes the negative form: -1.25 is -108'000'000 ms with remainder -21'600'000, giving
  // -64'800'000, 18 hours before the base date.
  if (ms < 0) ms -= (ms % 86'400'000) * 2;
  return DateTime((ms + kDays0001To1899_12_30 * 86'400'000) * 10'000);
}

std::string DateTime::ToIsoString() const {
  Civil c = CivilOf(ticks_);
  char buf[40];
  std::snprintf(buf, sizeof buf, "%04lld-%02u-%02uT%02d:%02d:%02d.%03d",
                static_cast<long long>(c.year), c.month, c.day, Hour(), Minute(), Second(),
                Millisecond());
  return buf;
}

std::optional<DateTime> DateTime::ParseIso(std::string_view text) {
  int y, mo, d, h = 0, mi = 0, s = 0, n = 0;
  std::string str(text);
  // Takes a T or a space between date and time. %n is not counted in the result and records where
  // the seconds ended.
  if (std::sscanf(str.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &s, &n) < 6 &&
      std::sscanf(str.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &s, &n) < 6) {
    return std::nullopt;
  }
  // The checks below zero are needed because %2d also reads a sign.
  if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 59 || h < 0 || mi < 0 ||
      s < 0) {
    return std::nullopt;
  }
  std::int64_t fracTicks = 0;
  std::size_t pos = static_cast<std::size_t>(n);
  if (pos < str.size()) {
    if (str[pos] != '.') return std::nullopt;
    // Each digit is worth a tenth of the one before: ".25" adds 2'000'000 + 500'000 ticks, 250 ms.
    // After seven digits the scale is 0, so further ones are checked but add nothing.
    std::int64_t scale = TicksPerSecond / 10;
    for (++pos; pos < str.size(); ++pos) {
      if (str[pos] < '0' || str[pos] > '9') return std::nullopt;
      fracTicks += (str[pos] - '0') * scale;
      scale /= 10;
    }
  }
  return DateTime(FromParts(y, mo, d, h, mi, s).ticks_ + fracTicks);
}

int DateTime::Year() const { return static_cast<int>(CivilOf(ticks_).year); }
int DateTime::Month() const { return static_cast<int>(CivilOf(ticks_).month); }
int DateTime::Day() const { return static_cast<int>(CivilOf(ticks_).day); }
int DateTime::Hour() const { return static_cast<int>(ticks_ % TicksPerDay / (3600 * TicksPerSecond)); }
int DateTime::Minute() const { return static_cast<int>(ticks_ % (3600 * TicksPerSecond) / (60 * TicksPerSecond)); }
int DateTime::Second() const { return static_cast<int>(ticks_ % (60 * TicksPerSecond) / TicksPerSecond); }
int DateTime::Millisecond() const { return static_cast<int>(ticks_ % TicksPerSecond / 10'000); }
int DateTime::DayOfWeek() const {
  // 0001-01-01 was a Monday.
  return static_cast<int>((ticks_ / TicksPerDay + 1) % 7);
}

DateTime DateTime::AddSeconds(double seconds) const {
  // Rounds to the nearest tick; negative seconds step back.
  return DateTime(ticks_ + static_cast<std::int64_t>(std::llround(seconds * TicksPerSecond)));
}

}  // namespace engine
