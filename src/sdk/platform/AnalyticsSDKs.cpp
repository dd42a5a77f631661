/*
 * Records what the game reports to three services as lines of one local file. The event methods
 * differ only in how they name the event and shape its values; they pass through
 * EventsFile::Append, which converts the values to JSON, and then Write, which adds the time and
 * appends the line. Initialisation state is held in PlatformLoop, not here, so it needs a running
 * game. Recording does not check that state: an event sent before initialisation is still written.
 */
#include "sdk/platform/AnalyticsSDKs.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "core/Game.h"
#include "engine/log/Log.h"
#include "engine/res/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Clock.h"
#include "sdk/SDKBundleSettings.h"
#include "sdk/platform/PlatformLoop.h"

namespace sdkplatform {

namespace {

using nlohmann::json;

// The value's own JSON text is parsed back so that it nests as real JSON instead of a quoted
// string; text that is not valid JSON makes parse throw.
json ToJson(const SDKValue& v) { return json::parse(v.Json()); }

void Write(std::string_view service, std::string_view name, json values) {
  const auto path = EventsFile::Path();
  // Without a running game there is no save folder, and the event is dropped without a log entry.
  if (path.empty()) return;
  json line = {{"time", engine::Clock::Now().ToIsoString()},
               {"service", std::string(service)},
               {"name", std::string(name)},
               {"values", std::move(values)}};
  // Opened for each event and closed on return, so no handle outlives the call. Append mode keeps
  // earlier lines, and binary mode keeps the line end a single '\n' on Windows too.
  std::ofstream out(path, std::ios::app | std::ios::binary);
  if (!out) {
    engine::Log::Error("events.jsonl: cannot append to " + path.string());
    return;
  }
  // An indent of -1 keeps the record on one line, and line breaks inside strings come out escaped.
  // Invalid UTF-8 is replaced, where the default handler would throw.
  out << line.dump(-1, ' ', false, json::error_handler_t::replace) << '\n';
}

engine::Component* MakeGameAnalytics(engine::GameObject& go, const json&, engine::FieldContext&) {
  return go.AddComponent<GameAnalytics>();
}

}  // namespace

SW_REGISTER_COMPONENT(GameAnalytics, MakeGameAnalytics);

std::filesystem::path EventsFile::Path() {
  Game* game = Game::Current();
  return game ? game->saveDir() / "events.jsonl" : std::filesystem::path();
}

// Positional values become a JSON array in their given order; an empty list is written as [].
void EventsFile::Append(std::string_view service, std::string_view name, const SDKValues& values) {
  json list = json::array();
  for (const auto& v : values) list.push_back(ToJson(v));
  Write(service, name, std::move(list));
}

// Named values become a JSON object, {} when there are none.
void EventsFile::Append(std::string_view service, std::string_view name, const SDKParams& values) {
  json object = json::object();
  for (const auto& [k, v] : values) object[k] = ToJson(v);
  Write(service, name, std::move(object));
}

void GameAnalytics::Initialize(std::string_view gameKey, std::string_view secretKey) {
  engine::Log::Info("GameAnalytics initialised, game key " + MaskSecret(gameKey) + ", secret key " +
                    MaskSecret(secretKey));
  if (auto* loop = PlatformLoop::Get()) loop->gameAnalyticsInitialized = true;
}

// False without a running game, whatever was initialised before.
bool GameAnalytics::IsInitialized() {
  auto* loop = PlatformLoop::Get();
  return loop && loop->gameAnalyticsInitialized;
}

void GameAnalytics::NewDesignEvent(std::string_view eventName) { EventsFile::Append(kService, eventName, SDKValues{}); }

void GameAnalytics::NewDesignEvent(std::string_view eventName, double value) {
  EventsFile::Append(kService, eventName, SDKValues{value});
}

// The status becomes part of the event name: "Complete" is written as "progression:Complete", with
// the progression and score as its values.
void GameAnalytics::NewProgressionEvent(std::string_view status, std::string_view progression, int score) {
  EventsFile::Append(kService, "progression:" + std::string(status),
                     SDKParams{{"progression", std::string(progression)}, {"score", score}});
}

void GameAnalytics::NewAdEvent(std::string_view adType, std::string_view sdkName, std::string_view placement) {
  EventsFile::Append(kService, "ad:Show",
                     SDKParams{{"adType", std::string(adType)}, {"sdk", std::string(sdkName)},
                               {"placement", std::string(placement)}});
}

void GameAnalytics::NewImpression(std::string_view adType, std::string_view sdkName, long long valueMicros,
                                  std::string_view currency) {
  EventsFile::Append(kService, "ad:Impression",
                     SDKParams{{"adType", std::string(adType)}, {"sdk", std::string(sdkName)},
                               {"valueMicros", valueMicros}, {"currency", std::string(currency)}});
}

void Singular::Initialize(std::string_view apiKey, std::string_view secretKey) {
  engine::Log::Info("Singular initialised, API key " + MaskSecret(apiKey) + ", secret key " +
                    MaskSecret(secretKey));
}

void Singular::Event(std::string_view name) { EventsFile::Append(kService, name, SDKParams{}); }

void Singular::Event(std::string_view name, const SDKParams& properties) {
  EventsFile::Append(kService, name, properties);
}

// The hide callback is stored at once, replacing an earlier one, while completion waits for the
// loop. Without a running game neither callback is kept or run.
void Facebook::Init(InitDelegate onInitComplete, HideDelegate onHideGame) {
  auto* loop = PlatformLoop::Get();
  if (!loop) return;
  loop->facebookHide = std::move(onHideGame);
  loop->Post([onInitComplete = std::move(onInitComplete)] {
    // Set before the callback, so that code in it already sees IsInitialized() as true. The loop
    // is looked up again instead of being captured.
    if (auto* l = PlatformLoop::Get()) l->facebookInitialized = true;
    if (onInitComplete) onInitComplete();
  });
}

bool Facebook::IsInitialized() {
  auto* loop = PlatformLoop::Get();
  return loop && loop->facebookInitialized;
}

void Facebook::ActivateApp() { EventsFile::Append(kService, "fb_mobile_activate_app", SDKParams{}); }

// Null parameters are allowed and are written as an empty object.
void Facebook::LogAppEvent(std::string_view name, const SDKParams* parameters) {
  EventsFile::Append(kService, name, parameters ? *parameters : SDKParams{});
}

}  // namespace sdkplatform
