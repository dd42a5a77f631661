#pragma once
// A whole game on a temporary save folder and a temporary assets folder, with a manual
// clock, a fixed device and a log recorder. Use TestGame directly or derive from
// GameFixture:
//
//   class MyTest : public GameFixture {};
//   TEST_F(MyTest, Something) {
//     WriteAsset("Prefabs/Box.json", R"({"name":"Box","components":[{"type":"PoolObj"}]})");
//     StartGame();
//     game().Step(0.1);
//     EXPECT_TRUE(logs.Has(engine::LogLevel::Info, "游戏开始"));
//   }
//
// Restart() ends the game (with the quit notification, or without it to stand for a crash)
// and starts a new one on the same save, as the scenario runner's restart does.

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Game.h"
#include "engine/log/Log.h"
#include "engine/time/Clock.h"

// Keeps every log line from its creation until it goes.
class LogRecorder {
 public:
  LogRecorder() {
    sink_ = engine::Log::AddSink([this](engine::LogLevel level, std::string_view text) {
      lines.emplace_back(level, std::string(text));
    });
  }
  bool Has(engine::LogLevel level, std::string_view text) const { return Count(level, text) > 0; }
  int Count(engine::LogLevel level, std::string_view text) const {
    int n = 0;
    for (const auto& [l, t] : lines) n += l == level && t == text;
    return n;
  }
  // Lines of that level that start with prefix.
  std::vector<std::string> Starting(engine::LogLevel level, std::string_view prefix) const {
    std::vector<std::string> out;
    for (const auto& [l, t] : lines)
      if (l == level && t.starts_with(prefix)) out.push_back(t);
    return out;
  }
  int Errors() const {
    int n = 0;
    for (const auto& line : lines) n += line.first == engine::LogLevel::Error;
    return n;
  }
  void Clear() { lines.clear(); }

  std::vector<std::pair<engine::LogLevel, std::string>> lines;

 private:
  engine::Log::SinkHandle sink_;
};

// A folder below the system's temporary folder, removed with its contents when it goes.
class TempFolder {
 public:
  explicit TempFolder(std::string_view tag) {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("sw_" + std::string(tag) + "_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

class TestGame {
 public:
  static inline const engine::DateTime kStart = engine::DateTime::FromParts(2026, 3, 10, 12, 0, 0);

  // A mid-range machine, so that tests do not depend on the one they run on.
  static DeviceFacts FixedDevice() {
    DeviceFacts d;
    d.graphicsDeviceVendorID = 4318;
    d.graphicsDeviceName = "Test GPU";
    d.graphicsMemorySize = 4096;
    d.processorCount = 8;
    d.processorType = "Test CPU";
    d.systemMemorySize = 6144;
    return d;
  }

  TestGame() : save_("save"), assets_("assets") {
    options.saveDir = save_.path();
    options.assetsDir = assets_.path();
    options.runtime.clockStart = kStart;
    options.device = FixedDevice();
  }
  ~TestGame() { game_.reset(); }

  // Writes a file below the assets folder (folders made as needed).
  void WriteAsset(const std::string& relativePath, std::string_view text) {
    const auto path = assets_.path() / relativePath;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
  // Uses the source tree's assets instead of the temporary folder.
  void UseSourceAssets() { options.assetsDir = SW_SOURCE_ASSETS; }

  // Starts the game with the options; fails the test when it cannot start.
  bool Start() {
    std::string error;
    game_ = Game::Start(options, error);
    EXPECT_TRUE(game_) << error;
    return static_cast<bool>(game_);
  }
  // Ends the game, with its quit notification when quit, and starts a new one on the same
  // save. The new game's clock starts where the old one stood, plus awaySeconds.
  bool Restart(bool quit = true, double awaySeconds = 0) {
    const engine::DateTime now = game_ ? engine::Clock::Now() : options.runtime.clockStart;
    Stop(quit);
    options.runtime.clockStart = now.AddSeconds(awaySeconds);
    return Start();
  }
  void Stop(bool quit = true) {
    if (game_ && quit) game_->Quit();
    game_.reset();
  }

  // Frames of dt until seconds of real time have passed.
  void Run(double seconds, double dt = 0.1) {
    for (double t = 0; t < seconds - 1e-9; t += dt) game_->Step(dt);
  }

  Game& game() { return *game_; }
  bool running() const { return static_cast<bool>(game_); }
  const std::filesystem::path& saveDir() const { return save_.path(); }
  const std::filesystem::path& assetsDir() const { return assets_.path(); }

  GameOptions options;

 private:
  TempFolder save_;
  TempFolder assets_;
  std::unique_ptr<Game> game_;
};

class GameFixture : public ::testing::Test {
 protected:
  void StartGame() { ASSERT_TRUE(test.Start()); }
  void WriteAsset(const std::string& relativePath, std::string_view text) { test.WriteAsset(relativePath, text); }
  Game& game() { return test.game(); }

  LogRecorder logs;
  TestGame test;
};
