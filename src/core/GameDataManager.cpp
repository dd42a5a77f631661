/*
 * Typed reads and writes over the key-value store borrowed from the running game. Sets end in
 * SetThrough, which tells sets of the two hot keys apart from other changes, and keyed reads
 * report to NoteRead; together they let StoredAnswer decide whether a kept answer still holds.
 * Doubles and dates travel as text through FormatDouble and ParseDouble. Without a store, sets do
 * nothing and reads find nothing, so the caller's default comes back.
 */
#include "core/GameDataManager.h"

#include <charconv>
#include <cmath>

#include "core/Game.h"
#include "engine/log/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/Clock.h"

void GameDataManager::OnSingletonInit() {
  Game* game = Game::Current();
  // The Game keeps ownership of the store; this is a bare pointer, valid only as long as that Game
  // lives.
  store_ = game ? &game->store() : nullptr;
  if (!store_) engine::Log::Error("GameDataManager: 没有存档,数据不会保存");
}

template <typename Set>
void GameDataManager::SetThrough(std::string_view key, Set set) {
  if (!store_) return;
  // Other keys need no bookkeeping here: the next ColdChangeStamp call finds the stamp moved and
  // takes it over.
  if (!IsHot(key)) {
    set();
    return;
  }
  ColdChangeStamp();  // what changed before this set counts
  set();
  // Marks the new stamp as seen without moving cold_. Say both are at 7 and another key has
  // brought the store to 8: a set of Money first moves cold_ to 8, and when the set brings the
  // store to 9, cold_ stays at 8.
  coldSeen_ = store_->ChangeStamp();
}

void GameDataManager::SetInt(std::string_view key, int value) {
  SetThrough(key, [&] { store_->SetInt(key, value); });
}

int GameDataManager::GetInt(std::string_view key, int DefaultValue) const {
  NoteRead(key);
  if (!store_) return DefaultValue;
  return store_->GetInt(key).value_or(DefaultValue);
}

void GameDataManager::SetFloat(std::string_view key, float value) {
  SetThrough(key, [&] { store_->SetFloat(key, value); });
}

float GameDataManager::GetFloat(std::string_view key, float DefaultValue) const {
  NoteRead(key);
  if (!store_) return DefaultValue;
  return store_->GetFloat(key).value_or(DefaultValue);
}

void GameDataManager::SetString(std::string_view key, std::string_view value) {
  SetThrough(key, [&] { store_->SetString(key, value); });
}

std::string GameDataManager::GetString(std::string_view key, std::string_view DefaultValue) const {
  NoteRead(key);
  if (store_) {
    if (auto s = store_->GetString(key)) return *s;
  }
  return std::string(DefaultValue);
}

void GameDataManager::SetBool(std::string_view key, bool value) { SetInt(key, value ? 1 : 0); }

bool GameDataManager::GetBool(std::string_view key, bool DefaultValue) const {
  NoteRead(key);
  if (!store_) return DefaultValue;
  auto stored = store_->GetInt(key);
  if (!stored) return DefaultValue;
  return *stored == 1;
}

int GameDataManager::GetInt(const engine::StoreKey& key, int DefaultValue) const {
  NoteRead(key.key());
  if (!store_) return DefaultValue;
  return store_->GetInt(key).value_or(DefaultValue);
}

bool GameDataManager::GetBool(const engine::StoreKey& key, bool DefaultValue) const {
  NoteRead(key.key());
  if (!store_) return DefaultValue;
  auto stored = store_->GetInt(key);
  if (!stored) return DefaultValue;
  return *stored == 1;
}

std::string GameDataManager::FormatDouble(double value) {
  char buf[64];
  // to_chars ignores the locale, so the decimal separator is a point on every machine, and the
  // shortest form of a double fits well within 64 characters.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  if (ec != std::errc()) return "0";
  return std::string(buf, end);
}

std::optional<double> GameDataManager::ParseDouble(std::string_view text) {
  double value = 0;
  const char* first = text.data();
  const char* last = first + text.size();
  // from_chars accepts a minus sign but no plus, so a leading plus is stepped over: "+5" reads as
  // 5.
  if (first != last && *first == '+') ++first;
  auto [end, ec] = std::from_chars(first, last, value);
  // The whole text must be used up: "12abc" stops at the a and is refused. "inf" and "nan" do
  // parse, which is why GetDateTime tests for a finite value.
  if (ec != std::errc() || end != last || first == last) return std::nullopt;
  return value;
}

void GameDataManager::SetDouble(std::string_view key, double value) {
  SetString(key, FormatDouble(value));
}

std::optional<double> GameDataManager::FindDouble(std::string_view key) const {
  NoteRead(key);
  auto text = store_ ? store_->GetString(key) : std::nullopt;
  if (!text) return std::nullopt;
  if (auto value = ParseDouble(*text)) return value;
  engine::Log::Error("存档数据不是数字:" + std::string(key) + "=" + *text);
  return std::nullopt;
}

double GameDataManager::ReadThrough(StoredDouble& memo, std::string_view key, double fallback) const {
  const std::uint64_t stamp = ChangeStamp();
  // Stamp 0 stands for both a missing store and an empty memo, so it must not count as a match.
  if (stamp != 0 && stamp == memo.storeStamp) {
    // FindDouble, which counts the read on the other path, is bypassed here. Uncounted, an answer
    // built on remembered money would pass as one that never read it.
    NoteRead(key);
    return memo.value;
  }
  // Only a stored number is remembered: a missing or unreadable one is asked for (and logged)
  // anew, as GetDouble does at every read.
  const std::optional<double> stored = FindDouble(key);
  if (!stored) return fallback;
  memo = {stamp, *stored};
  return *stored;
}

void GameDataManager::SetDateTime(std::string_view key, engine::DateTime value) {
  SetDouble(key, value.ToOADate());
}

engine::DateTime GameDataManager::GetDateTime(std::string_view key) const {
  return GetDateTime(key, engine::Clock::Now());
}

engine::DateTime GameDataManager::GetDateTime(std::string_view key, engine::DateTime DefaultValue) const {
  NoteRead(key);
  auto text = store_ ? store_->GetString(key) : std::nullopt;
  if (!text) return DefaultValue;
  auto value = ParseDouble(*text);
  // Beyond the OLE Automation range the conversion has no meaning.
  if (!value || !std::isfinite(*value) || *value <= -657435.0 || *value >= 2958466.0) {
    engine::Log::Error("存档日期无法读取:" + std::string(key) + "=" + *text);
    return DefaultValue;
  }
  return engine::DateTime::FromOADate(*value);
}

std::optional<std::string> GameDataManager::GetObjectText(std::string_view key) const {
  NoteRead(key);
  if (!store_) return std::nullopt;
  return store_->GetString(key);
}

void GameDataManager::DeleteKey(std::string_view key) {
  // A missing store is reported in the same way as a missing key.
  if (!store_ || !store_->HasKey(key)) {
    engine::Log::Error("不存在数据:" + std::string(key) + ",删除失败");
    return;
  }
  // Not passed through SetThrough, so a stamp moved by a deletion counts as a cold change even
  // when the key is Money.
  store_->DeleteKey(key);
}

void GameDataManager::DeleteAll() {
  if (store_) store_->DeleteAll();
}

bool GameDataManager::HasKey(std::string_view key) const {
  NoteRead(key);
  return store_ && store_->HasKey(key);
}
