/*
 * Keeps play-time minutes and a day number in the game data and reports them as events. Start
 * restores the stored values or sets up a first run; Update adds frame time, and each full minute
 * is stored, then reported by LogMinutesEvent. The setters write the member and the stored value
 * together, or the member alone when there is no game data.
 */
#include "sdk/OrvoSDKTime.h"

#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>

#include "core/GameDataManager.h"
#include "core/GameEntry.h"
#include "engine/res/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "sdk/SDKBundle.h"

namespace {

engine::Component* MakeTime(engine::GameObject& go, const nlohmann::json&, engine::FieldContext&) {
  return go.AddComponent<OrvoSDKTime>();
}

// Seconds the machine's local time is ahead of UTC.
long LocalUtcOffset() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_gmtoff;
}

}  // namespace

SW_REGISTER_COMPONENT(OrvoSDKTime, MakeTime);

engine::DateTime OrvoSDKTime::UtcNow() {
  // The offset is positive east of Greenwich, so it is subtracted: at UTC+2 it is 7200, and 14:00
  // local becomes 12:00. It is read on each call and so follows daylight-saving changes.
  return engine::Clock::Now().AddSeconds(-static_cast<double>(LocalUtcOffset()));
}

std::string OrvoSDKTime::FormatGeneral(engine::DateTime v) {
  // Hour 0 prints as 12 AM, 12 as 12 PM and 13 as 1 PM.
  int hour = v.Hour() % 12;
  if (hour == 0) hour = 12;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%d/%d/%04d %d:%02d:%02d %s", v.Month(), v.Day(), v.Year(), hour, v.Minute(),
                v.Second(), v.Hour() < 12 ? "AM" : "PM");
  return buf;
}

std::optional<engine::DateTime> OrvoSDKTime::ParseGeneral(std::string_view text) {
  int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
  char ampm[3] = {};
  int used = 0;
  const std::string s(text);
  // %n is not counted among the 7 fields; it gives the length read, so trailing text is refused.
  // The width in %2s keeps the half-day mark within its 3 bytes.
  if (std::sscanf(s.c_str(), "%d/%d/%d %d:%d:%d %2s%n", &month, &day, &year, &hour, &minute, &second, ampm, &used) != 7 ||
      used != static_cast<int>(s.size()))
    return std::nullopt;
  const std::string half(ampm);
  if (month < 1 || month > 12 || day < 1 || day > 31 || year < 1 || year > 9999 || hour < 1 || hour > 12 ||
      minute < 0 || minute > 59 || second < 0 || second > 59 || (half != "AM" && half != "PM"))
    return std::nullopt;
  // The reverse of FormatGeneral: 12 AM gives 0, 12 PM gives 12 and 3 PM gives 15.
  hour = hour % 12 + (half == "PM" ? 12 : 0);
  return engine::DateTime::FromParts(year, month, day, hour, minute, second);
}

int OrvoSDKTime::StoredMinutes() {
  auto* data = GameEntry::GameData();
  return data ? data->GetInt(COUNT_MINUTE_KEY, -1) : 0;
}

void OrvoSDKTime::SetCountMinutes(int value) {
  m_countMinutes = value;
  if (auto* data = GameEntry::GameData()) data->SetInt(COUNT_MINUTE_KEY, value);
}

void OrvoSDKTime::SetFirstTime(engine::DateTime value) {
  m_firstTime = value;
  if (auto* data = GameEntry::GameData()) data->SetString(FIRST_OrvoSDK_TIME_KEY, FormatGeneral(value));
}

void OrvoSDKTime::SetCountDayKey(int value) {
  m_countDayKey = value;
  if (auto* data = GameEntry::GameData()) data->SetInt(COUNT_DAY_KEY, value);
}

void OrvoSDKTime::Start() {
  if (started_) return;
  started_ = true;
  // Number and date texts are written in one fixed (en-US) form whatever the machine's locale.
  auto* data = GameEntry::GameData();
  if (!data) return;
  m_countDayKey = data->GetInt(COUNT_DAY_KEY, 0);
  m_countMinutes = data->GetInt(COUNT_MINUTE_KEY, -1);
  const engine::DateTime today = UtcNow().Date();
  // A negative count means nothing was stored yet. The count is set before the event, which reads
  // it, and minute 0 is reported.
  if (m_countMinutes < 0) {
    SetFirstTime(today);
    SetCountMinutes(0);
    LogMinutesEvent();
  } else {
    // An unreadable stored date counts as today, which makes CheckDay return 0.
    m_firstTime = ParseGeneral(data->GetString(FIRST_OrvoSDK_TIME_KEY)).value_or(today).Date();
  }
  // Once above 0 the day number is frozen: with a first run on 1 March and the next on 4 March it
  // becomes 3, and is still 3 on 9 March.
  if (m_countDayKey <= 0) SetCountDayKey(CheckDay());
}

void OrvoSDKTime::Update() {
  if (!started_ || m_countMinutes >= TIME_LIMIT) return;
  countTime += engine::Time::deltaTime();
  if (countTime < MINUTES) return;
  countTime = 0;
  SetCountMinutes(m_countMinutes + 1);
  // Reported before the day check, so the minute that crosses midnight still counts as first-day
  // play.
  LogMinutesEvent();
  if (m_countDayKey <= 0) SetCountDayKey(CheckDay());
}

void OrvoSDKTime::LogMinutesEvent() {
  SDKBundle::TrackCustomEvent(THOUSAND_MINUTES_EVENT, SDKValues{m_countMinutes});
  // Covers counts 0 to 49.
  if (m_countDayKey <= 0 && m_countMinutes < 50) SDKBundle::TrackCustomEvent(MINUTES_EVENT, SDKValues{m_countMinutes});
}

int OrvoSDKTime::CheckDay() const {
  // Both sides are cut to midnight, so 23:59 to 00:01 the next day is 1. A clock set back gives a
  // negative number, which callers treat like 0.
  return static_cast<int>(UtcNow().Date().SecondsSince(m_firstTime.Date()) / 86400.0);
}
