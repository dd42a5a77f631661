#pragma once
// The running game: it owns the engine runtime (scene, time, clock, random generator), the
// opened player-state store, the utilities and the scene's GameEntry. Building a Game runs
// the start-up (GameEntry creates every service); destroying it tears everything down and
// empties every registry slot, so that the next Game starts clean.
//
//   std::string error;
//   auto game = Game::Start({.saveDir = dir}, error);   // null (with error) if the store fails
//   while (running) game->Step(1.0 / 60);
//   game->Quit();      // window closed, SIGINT, SIGTERM: the quit notification
//   game.reset();      // teardown; the store is closed cleanly
//
// Destroying without Quit() is a process that ended without notice (a crash): nothing is
// written, and the next start measures the offline time from the last heartbeat.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "core/Util.h"
#include "engine/scene/Runtime.h"
#include "engine/store/KeyValueStore.h"

class GameEntry;

struct GameOptions {
  std::filesystem::path saveDir;    // empty: engine::DefaultSaveFolder()
  std::filesystem::path assetsDir;  // empty: the source tree's assets
  engine::RuntimeOptions runtime;
  engine::StoreOpenOptions store;
  std::optional<DeviceFacts> device;  // empty: this machine's facts
  // The scene to load ("Factory": assets/Scenes/Factory.json). Its first root node carries
  // the GameEntry component, so that the start-up runs before any other component of the
  // scene awakes and finds the services placed in it. Empty: a bare scene with only the
  // start-up object (tests).
  std::string scene;
};

class Game {
 public:
  // Opens the store, builds the runtime and the scene with its GameEntry (the start-up runs
  // now; the launcher runs in the first frame). Answers null, with the reason, when the
  // store cannot be opened, the scene cannot be loaded or has no GameEntry, or another game
  // is running.
  static std::unique_ptr<Game> Start(const GameOptions& options, std::string& error);
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  static Game* Current();

  // One frame of realSeconds.
  void Step(double realSeconds);
  // The application's quit notification (once); destroy the Game afterwards.
  void Quit();
  bool HasQuit() const { return quit_; }
  // The game asks to end (the debug panel's clear data): the host quits it after the frame.
  void RequestQuit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }
  // The application going to the background (true) and coming back (false).
  void Pause(bool paused);

  engine::Runtime& runtime() { return *runtime_; }
  engine::KeyValueStore& store() { return *store_; }
  Util& util() { return *util_; }
  GameEntry* entry() const { return entry_; }
  const std::filesystem::path& assetsDir() const { return assetsDir_; }
  const std::filesystem::path& saveDir() const { return saveDir_; }

  // Frames per second the main loop should keep to in window mode (set at start-up).
  int targetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

 private:
  Game() = default;

  std::filesystem::path saveDir_;
  std::filesystem::path assetsDir_;
  std::unique_ptr<engine::KeyValueStore> store_;
  std::unique_ptr<Util> util_;
  std::unique_ptr<engine::Runtime> runtime_;
  GameEntry* entry_ = nullptr;
  int targetFrameRate_ = -1;
  bool quit_ = false;
  bool quitRequested_ = false;
};
