#pragma once
// The start-up component and the registry of the game's services. GameEntry sits on the
// scene's first object; when it awakes it creates every service in the fixed order below
// and keeps each in its slot, rates the device and applies the quality profile, and
// initialises the map; before the first frame it hands over to GameManager::Launcher.
// Every service's set-up reads only the slots filled before it.
//
// Slots point into the running game (Game.h owns everything); they are cleared when it is
// torn down. A getter answers null while its service is absent (not created yet, torn
// down, or its subsystem not built into this program).
//
// Services of other subsystems are created through factories that those subsystems
// register from their own .cpp files (the game library is linked whole), so that this file
// needs none of their headers and a service not built yet simply stays absent:
//
//   SW_REGISTER_SERVICE(Map, MapManager)            // in MapManager.cpp
//
// or, when creation needs more than Instance():
//
//   static ServiceRef CreateSdk() { auto* s = SDKManager::Instance(); s->Init(nullptr); return ServiceRefOf(s); }
//   SW_REGISTER_SERVICE_FACTORY(SDK, CreateSdk)
//
// A service class is a SingletonComponent (Singleton.h).

#include <array>
#include <memory>

#include "core/NamedEnum.h"
#include "engine/scene/Component.h"

class Util;
class ConfigManager;
class GameManager;
class GameDataManager;
class EventManager;
class LocalizationManager;
class UIManager;
class PoolManager;
class AudioManager;
class DataManager;
class SDKManager;
class GuideManager;
class AtlasManager;
class RewardManager;
class MapManager;
class Gu_AudioManager;
class CameraManager;
class TipsManager;
class TaskManager;
class PointManager;

// In creation order: built-in group, then the custom group (SDK first), then the services
// that have an accessor but no slot (created on their first use).
#define SW_SERVICE_SLOTS(X)                                                                  \
  X(Util, 0) X(Config, 1) X(GM, 2) X(GameData, 3) X(Event, 4) X(Localization, 5) X(UI, 6)   \
  X(Pool, 7) X(Audio, 8) X(Data, 9) X(SDK, 10) X(Guide, 11) X(Atlas, 12) X(Reward, 13)      \
  X(Map, 14) X(GuAudio, 15) X(Camera, 16) X(Tips, 17) X(Task, 18) X(Point, 19)
DECLARE_NAMED_ENUM(ServiceSlot, SW_SERVICE_SLOTS)

// A service as a slot keeps it: the object and the token that expires with it.
struct ServiceRef {
  void* service = nullptr;
  std::weak_ptr<const void> life;
};
template <typename T>
ServiceRef ServiceRefOf(T* service) {
  if (!service) return {};
  return {static_cast<void*>(service), service->LifeToken()};
}
using ServiceFactory = ServiceRef (*)();

class GameEntry : public engine::Component {
 public:
  ~GameEntry() override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Slots.
  static ::Util* Util();
  static ConfigManager* Config();
  static GameManager* GM();
  static GameDataManager* GameData();
  static EventManager* Event();
  static LocalizationManager* Localization();
  static UIManager* UI();
  static PoolManager* Pool();
  static AudioManager* Audio();
  static DataManager* Data();
  static GuideManager* Guide();
  static AtlasManager* Atlas();
  static RewardManager* Reward();
  static MapManager* Map();
  static Gu_AudioManager* GuAudio();
  // No slot: the service's own singleton, created on first use.
  static SDKManager* SDK();
  static CameraManager* Camera();
  static TipsManager* Tips();
  static TaskManager* Task();
  static PointManager* Point();

  // Setters of the built-in slots.
  static void SetUtil(::Util* util);
  static void SetService(ServiceSlot slot, ServiceRef service);

  // A subsystem's way of having its service created; later registrations replace earlier.
  static void RegisterService(ServiceSlot slot, ServiceFactory create);
  // The registered factory (null: none); tests put a stand-in in and the old one back.
  static ServiceFactory Factory(ServiceSlot slot);

  // Empties every slot (the game's teardown).
  static void ClearSlots();

  // Runs MapManager::Init in step 6 of the start-up; registered by the world subsystem.
  using MapInit = void (*)(MapManager* map);
  static void RegisterMapInit(MapInit init);
  // The registered one (null: none); tests that fake the map put it aside.
  static MapInit RegisteredMapInit();

 private:
  void CreateServices();
  static void* Slot(ServiceSlot slot);
  static void* Accessor(ServiceSlot slot);
};

#define SW_REGISTER_SERVICE_FACTORY(Slot, Factory)                      \
  [[maybe_unused]] static const bool sw_service_registered_##Slot =     \
      (::GameEntry::RegisterService(::ServiceSlot::Slot, Factory), true)
#define SW_REGISTER_SERVICE(Slot, Type) \
  SW_REGISTER_SERVICE_FACTORY(Slot, []() -> ::ServiceRef { return ::ServiceRefOf(Type::Instance()); })
