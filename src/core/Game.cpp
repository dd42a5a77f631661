/*
 * Builds the running game in dependency order and takes it down again. Start opens the store and
 * creates Util, then the runtime, then the GameEntry object, either alone or from a scene. One
 * game at a time is published through a file-wide pointer, which also tells the destructor whether
 * there is a full teardown to do.
 */
#include "core/Game.h"

#include "core/GameEntry.h"
#include "core/GameManager.h"
#include "core/Singleton.h"
#include "engine/res/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace {
Game* current = nullptr;
}

Game* Game::Current() { return current; }

std::unique_ptr<Game> Game::Start(const GameOptions& options, std::string& error) {
  if (current || engine::Runtime::CurrentOrNull()) {
    error = "another game is running";
    return nullptr;
  }
  std::unique_ptr<Game> game(new Game());
  game->saveDir_ = options.saveDir.empty() ? engine::DefaultSaveFolder() : options.saveDir;
  game->assetsDir_ = options.assetsDir.empty() ? std::filesystem::path(SW_SOURCE_ASSETS) : options.assetsDir;
  game->store_ = engine::KeyValueStore::Open(game->saveDir_, error, options.store);
  // Nothing is published yet, so the destructor leaves early and the members simply go.
  if (!game->store_) return nullptr;
  game->util_ = std::make_unique<Util>(game->assetsDir_, options.device);
  // Set before the runtime and the components exist, so code that runs while they are created can
  // already reach the game. From here on a failed start goes through the full teardown.
  current = game.get();
  game->runtime_ = std::make_unique<engine::Runtime>(options.runtime);
  engine::Resources::Get().SetRoot(game->assetsDir_);
  if (options.scene.empty()) {
    // The start-up object comes first, so its Awake creates the services before any other
    // game component exists.
    engine::GameObject* object = engine::GameObject::Create("GameEntry");
    game->entry_ = object->AddComponent<GameEntry>();
    return game;
  }
  std::string sceneError;
  if (!engine::Resources::Get().LoadScene(options.scene, &sceneError)) {
    error = "scene " + options.scene + ": " + sceneError;
    return nullptr;
  }
  game->entry_ = game->runtime_->scene().FindObjectOfType<GameEntry>(true);
  if (!game->entry_) {
    error = "scene " + options.scene + ": no GameEntry (it belongs on the first root node)";
    return nullptr;
  }
  return game;
}

Game::~Game() {
  if (current != this) return;
  // Nothing may come into being while everything goes.
  SingletonCreation::SetBlocked(true);
  // The runtime goes first, while the service slots, Util and the store still exist: components
  // being destroyed use them, as Component_Ex does to unsubscribe from the bus.
  runtime_.reset();
  GameEntry::ClearSlots();
  util_.reset();
  if (store_) store_->Close();
  store_.reset();
  current = nullptr;
  SingletonCreation::SetBlocked(false);
}

void Game::Step(double realSeconds) { runtime_->Step(realSeconds); }

void Game::Quit() {
  if (quit_) return;
  // Set before the call, so a Quit made from within OnApplicationQuit returns at once and the
  // manager is told only once.
  quit_ = true;
  if (GameManager* gm = GameEntry::GM()) gm->OnApplicationQuit();
}

void Game::Pause(bool paused) {
  runtime_->scene().BroadcastApplicationPause(paused);
}
