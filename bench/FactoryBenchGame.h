#pragma once
// A fully built factory for the world benchmarks: every building unlocked with three lines
// and three workers per manager, the tutorial done, an hour of play run so that the chains
// and the orders are going.

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "core/Game.h"
#include "core/UserData.h"
#include "engine/log/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/DateTime.h"

namespace bench {

constexpr double kFrame = 1.0 / 60.0;

// Writes the save of a fully built factory into dir before the game starts on it.
inline void WriteFullyBuiltSave(const std::filesystem::path& dir) {
  std::string openError;
  auto store = engine::KeyValueStore::Open(dir, openError);
  store->SetInt(std::string(UserData::GuideID) + "新手引导", 1);
  store->SetInt("CompleteGuide", 1);
  const char* names[] = {"可可果工厂", "巧克力工厂", "糖浆工厂", "可乐工厂", "鸡蛋农场", "蛋糕工厂",
                         "冰块工厂", "冰激凌工厂", "甜品中转站", "飞艇装货区", "金库"};
  for (const char* n : names) {
    store->SetInt(std::string(UserData::BuildingLevel) + n, 1);
    store->SetInt(std::string(UserData::ConveyorBeltNum) + n, 3);
    store->SetInt(std::string(UserData::EmployeeNum) + "采集员工" + n, 3);
    store->SetInt(std::string(UserData::EmployeeNum) + "搬运员工" + n, 3);
  }
  store->Close();
}

struct FactoryBenchGame {
  // factory false: the bare scene with only the start-up object.
  explicit FactoryBenchGame(bool factory, const std::string& folderName) {
    // One folder per process, so that two builds can be compared side by side.
    dir = std::filesystem::temp_directory_path() / (folderName + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    options.saveDir = dir;
    options.assetsDir = SW_SOURCE_ASSETS;
    options.runtime.clockStart = engine::DateTime::FromParts(2026, 12, 30, 10, 0, 0);
    if (factory) options.scene = "Factory";
    silence = engine::Log::AddSink([](engine::LogLevel, std::string_view) {});
    WriteFullyBuiltSave(dir);
    std::string error;
    game = Game::Start(options, error);
    // Past the loading page, with the chains running.
    for (int i = 0; i < 60 * 60; ++i) game->Step(kFrame);
  }
  ~FactoryBenchGame() {
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    // Left running: tearing a game down and starting another in one process is not what
    // this measures (and the ad stand-in does not survive it yet).
    game.release();
  }
  std::filesystem::path dir;
  GameOptions options;
  std::unique_ptr<Game> game;
  engine::Log::SinkHandle silence;
};

}  // namespace bench
