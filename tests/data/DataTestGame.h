/*
 * Starts a complete game for each test and takes it down again, so that rules can be checked
 * through the same managers the game uses. SetUp registers the services, starts the game on an
 * empty save folder and then fetches the data and store pointers that the helpers and tests share.
 * Time moves only when a test calls Advance, while log lines and chosen events pile up in two
 * vectors for later checks. Derived fixtures must run this SetUp first and stop if it failed,
 * because the pointers are then still null.
 */
#pragma once
// A whole game on a temporary save with the small balance tables of tests/fixtures/data,
// a manual clock, a log recorder and an event recorder.

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/ConfigManager.h"
#include "core/EventManager.h"
#include "core/Game.h"
#include "core/GameDataManager.h"
#include "core/GameEntry.h"
#include "core/LocalizationManager.h"
#include "data/DataManager.h"
#include "data/DataServices.h"
#include "engine/log/Log.h"
#include "engine/time/Clock.h"

class DataTestGame : public ::testing::Test {
 protected:
  // A fixed start keeps every date and remaining time independent of the day the tests run.
  static inline const engine::DateTime kStart = engine::DateTime::FromParts(2026, 3, 10, 12, 0, 0);

  void SetUp() override {
    // The process id separates test programs running side by side, and the counter separates tests
    // within one process, so no two share a save.
    static std::atomic<int> counter{0};
    saveDir_ = std::filesystem::temp_directory_path() /
               ("sw_data_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    std::filesystem::remove_all(saveDir_);
    GameOptions options;
    options.saveDir = saveDir_;
    options.assetsDir = std::filesystem::path(SW_TEST_FIXTURES) / "data" / "assets";
    options.runtime.clockStart = kStart;
    RegisterConfigService();
    RegisterLocalizationService();
    RegisterDataServices();
    std::string error;
    game_ = Game::Start(options, error);
    // A failed assertion leaves only this function, so a derived SetUp has to check
    // HasFatalFailure itself.
    ASSERT_TRUE(game_) << error;
    data = GameEntry::Data();
    store = GameEntry::GameData();
    ASSERT_NE(data, nullptr);
    ASSERT_NE(store, nullptr);
    // Added after the start, so start-up messages are not in logs. The text arrives as a view and
    // is copied to outlive the call.
    sink_ = engine::Log::AddSink([this](engine::LogLevel level, std::string_view text) {
      logs.emplace_back(level, std::string(text));
    });
  }

  void TearDown() override {
    // The sink writes into this object and is removed first. The game is then closed before the
    // folder it saves to is deleted.
    sink_.Reset();
    game_.reset();
    std::filesystem::remove_all(saveDir_);
  }

  // Moves the clock and nothing else; work done in FixedUpdate still needs its own call.
  void Advance(double seconds) { game_->runtime().clock().Advance(seconds); }
  engine::DateTime Now() const { return engine::Clock::Now(); }

  bool Logged(engine::LogLevel level, const std::string& text) const {
    for (const auto& [l, t] : logs) {
      if (l == level && t == text) return true;
    }
    return false;
  }

  // Records every send of the given ids from now on.
  void Record(std::initializer_list<EventID> ids) {
    // Each call adds handlers and keeps the earlier ones, so recording the same id twice would
    // store each of its events twice.
    for (EventID id : ids) {
      handles_.push_back(GameEntry::Event()->Register(id, [this](int eventID, const EventArgs& args) {
        events.emplace_back(static_cast<EventID>(eventID), args);
      }));
    }
  }
  int Count(EventID id) const {
    int n = 0;
    for (const auto& e : events) n += e.first == id;
    return n;
  }

  // The pointer is dereferenced directly, so the id must have a record in the fixture's tables.
  SweetBuildingData& Building(SweetBuildingID id) { return *data->GetSweetBuildingData(id); }
  SweetBuildingItemData& Item(SweetBuildingItemID id) { return *data->GetSweetBuildingItemData(id); }

  // Borrowed from GameEntry and not owned here; use them only between SetUp and TearDown.
  DataManager* data = nullptr;
  GameDataManager* store = nullptr;
  std::vector<std::pair<engine::LogLevel, std::string>> logs;
  std::vector<std::pair<EventID, EventArgs>> events;

 private:
  std::filesystem::path saveDir_;
  std::unique_ptr<Game> game_;
  engine::Log::SinkHandle sink_;
  std::vector<EventHandle> handles_;
};
