/*
 * Starts the game's services and hands them out through static getters. Subsystems register
 * factories during static initialisation; later Awake fills the slots in a fixed order, applies
 * the quality level and initialises the map, and Start launches the game. Getters read their slot
 * through Slot, or through Accessor when the service may be created on demand. The slots belong to
 * one running game and are emptied by ClearSlots, while the factories and the map hook stay for
 * the next one.
 */
#include "core/GameEntry.h"

#include <array>
#include <nlohmann/json.hpp>

#include "core/EventManager.h"
#include "core/Game.h"
#include "core/GameDataManager.h"
#include "core/GameManager.h"
#include "core/PoolManager.h"
#include "core/Util.h"
#include "engine/log/Log.h"
#include "engine/res/ComponentRegistry.h"
#include "engine/res/Resources.h"

namespace {

constexpr std::size_t kSlots = EnumCount<ServiceSlot>();

// The slots of the running game. They only point: the game owns the services, and a
// slot reads empty as soon as its service's object is gone.
struct Registry {
  // Indexed by the slot's number. The entry for Util stays empty, because SetService refuses that
  // slot and the pointer below serves instead.
  std::array<ServiceRef, kSlots> refs;
  ::Util* util = nullptr;
};
// Constant-initialised, so that the services' getters, asked all the time, need no guard.
constinit Registry theRegistry{};
Registry& registry() { return theRegistry; }

// Code, not state: which function makes which service. Filled by static registration.
std::array<ServiceFactory, kSlots>& factories() {
  // A local static is built on the first call, so a registration from another .cpp file works
  // whatever order the static initialisers run in. mapInit below relies on the same.
  static std::array<ServiceFactory, kSlots> f{};
  return f;
}
GameEntry::MapInit& mapInit() {
  static GameEntry::MapInit init = nullptr;
  return init;
}

std::size_t Index(ServiceSlot slot) { return static_cast<std::size_t>(slot); }

void Create(ServiceSlot slot) {
  // Without a factory the slot is left as it was, so a subsystem that is not linked in simply
  // reads as null.
  if (ServiceFactory create = factories()[Index(slot)]) GameEntry::SetService(slot, create());
}

// Takes no settings from the scene file: the JSON and the field context are ignored.
engine::Component* MakeGameEntry(engine::GameObject& go, const nlohmann::json&, engine::FieldContext&) {
  return go.AddComponent<GameEntry>();
}

}  // namespace

SW_REGISTER_COMPONENT(GameEntry, MakeGameEntry);

GameEntry::~GameEntry() = default;

void GameEntry::Awake() {
  Game* game = Game::Current();
  // Returning here leaves the services uncreated; Start copes, since it tests GM for null.
  if (!game) {
    engine::Log::Error("GameEntry: 没有运行中的游戏,无法启动");
    return;
  }
  game->SetTargetFrameRate(60);
  // The asset root is set before the services are created, so that one which loads assets while
  // being set up finds them.
  engine::Resources::Get().SetRoot(game->assetsDir());
  CreateServices();

  ::Util* util = Util();
  const DevicePerformanceLevel level = util->GetDevicePerformanceLevel();
  // The performance level's number is taken over as the quality level's number, so the two
  // enumerations must keep matching values.
  util->ApplyQuality(static_cast<QualityLevel>(level));

  // Needs both the map service and a registered hook; if either is absent the step is skipped.
  if (MapManager* map = Map(); map && mapInit()) mapInit()(map);
}

void GameEntry::CreateServices() {
  SetUtil(&Game::Current()->util());
  Create(ServiceSlot::Config);
  SetService(ServiceSlot::GM, ServiceRefOf(GameManager::Instance()));
  // RecoverExitTime below reaches the store through this slot and returns without doing anything
  // while it is empty.
  SetService(ServiceSlot::GameData, ServiceRefOf(GameDataManager::Instance()));
  SetService(ServiceSlot::Event, ServiceRefOf(EventManager::Instance()));
  Create(ServiceSlot::Localization);
  Create(ServiceSlot::UI);
  SetService(ServiceSlot::Pool, ServiceRefOf(PoolManager::Instance()));
  Create(ServiceSlot::Audio);
  Create(ServiceSlot::Data);

  // Before anything measures offline time or the first heartbeat overwrites its trace.
  GameManager::RecoverExitTime();

  Create(ServiceSlot::SDK);
  Create(ServiceSlot::Guide);
  Create(ServiceSlot::Atlas);
  Create(ServiceSlot::Reward);
  Create(ServiceSlot::Map);
  Create(ServiceSlot::GuAudio);
}

void GameEntry::Start() {
  if (GameManager* gm = GM()) gm->Launcher();
}

// The slots stay: other components still reach the services while the scene goes (each
// slot reads empty once its service is gone), and the game empties them at the end.
void GameEntry::OnDestroy() {}

void* GameEntry::Slot(ServiceSlot slot) {
  const ServiceRef& ref = registry().refs[Index(slot)];
  // The weak token expires with the service, so a stale pointer is never handed out; the slot
  // itself need not be cleared for that.
  return ref.life.expired() ? nullptr : ref.service;
}

// Answers the living service, or makes one through its factory and keeps it in the slot. An
// expired slot counts as empty, so a service that has gone is made anew at the next call, unless
// no factory is registered or singleton creation is blocked.
void* GameEntry::Accessor(ServiceSlot slot) {
  if (void* known = Slot(slot)) return known;
  ServiceFactory create = factories()[Index(slot)];
  if (!create || SingletonCreation::Blocked()) return nullptr;
  ServiceRef ref = create();
  registry().refs[Index(slot)] = ref;
  // A factory may answer an empty reference, whose token counts as expired, so the caller gets
  // null and the next call tries again.
  return ref.life.expired() ? nullptr : ref.service;
}

::Util* GameEntry::Util() { return registry().util; }
ConfigManager* GameEntry::Config() { return static_cast<ConfigManager*>(Slot(ServiceSlot::Config)); }
GameManager* GameEntry::GM() { return static_cast<GameManager*>(Slot(ServiceSlot::GM)); }
GameDataManager* GameEntry::GameData() { return static_cast<GameDataManager*>(Slot(ServiceSlot::GameData)); }
EventManager* GameEntry::Event() { return static_cast<EventManager*>(Slot(ServiceSlot::Event)); }
LocalizationManager* GameEntry::Localization() {
  return static_cast<LocalizationManager*>(Slot(ServiceSlot::Localization));
}
UIManager* GameEntry::UI() { return static_cast<UIManager*>(Slot(ServiceSlot::UI)); }
PoolManager* GameEntry::Pool() { return static_cast<PoolManager*>(Slot(ServiceSlot::Pool)); }
AudioManager* GameEntry::Audio() { return static_cast<AudioManager*>(Slot(ServiceSlot::Audio)); }
DataManager* GameEntry::Data() { return static_cast<DataManager*>(Slot(ServiceSlot::Data)); }
GuideManager* GameEntry::Guide() { return static_cast<GuideManager*>(Slot(ServiceSlot::Guide)); }
AtlasManager* GameEntry::Atlas() { return static_cast<AtlasManager*>(Slot(ServiceSlot::Atlas)); }
RewardManager* GameEntry::Reward() { return static_cast<RewardManager*>(Slot(ServiceSlot::Reward)); }
MapManager* GameEntry::Map() { return static_cast<MapManager*>(Slot(ServiceSlot::Map)); }
Gu_AudioManager* GameEntry::GuAudio() { return static_cast<Gu_AudioManager*>(Slot(ServiceSlot::GuAudio)); }
// CreateServices also makes this one, so after start-up the slot is normally filled already. The
// four getters below have no such step, and their first call creates the service.
SDKManager* GameEntry::SDK() { return static_cast<SDKManager*>(Accessor(ServiceSlot::SDK)); }
CameraManager* GameEntry::Camera() { return static_cast<CameraManager*>(Accessor(ServiceSlot::Camera)); }
TipsManager* GameEntry::Tips() { return static_cast<TipsManager*>(Accessor(ServiceSlot::Tips)); }
TaskManager* GameEntry::Task() { return static_cast<TaskManager*>(Accessor(ServiceSlot::Task)); }
PointManager* GameEntry::Point() { return static_cast<PointManager*>(Accessor(ServiceSlot::Point)); }

void GameEntry::SetUtil(::Util* util) { registry().util = util; }

void GameEntry::SetService(ServiceSlot slot, ServiceRef service) {
  if (slot == ServiceSlot::Util) return;  // a plain object: SetUtil
  registry().refs[Index(slot)] = std::move(service);
}

void GameEntry::RegisterService(ServiceSlot slot, ServiceFactory create) {
  if (slot == ServiceSlot::Util) return;
  factories()[Index(slot)] = create;
}

ServiceFactory GameEntry::Factory(ServiceSlot slot) { return factories()[Index(slot)]; }

// Factories and the map hook are kept on purpose: static registration runs once per process, so a
// second Game could not get them back.
void GameEntry::ClearSlots() { registry() = Registry{}; }

// Holds a single function, so a later registration replaces the earlier one.
void GameEntry::RegisterMapInit(MapInit init) { mapInit() = init; }

GameEntry::MapInit GameEntry::RegisteredMapInit() { return mapInit(); }
