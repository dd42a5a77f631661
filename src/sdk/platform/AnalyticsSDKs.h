#pragma once
// Stand-ins for the analytics (GameAnalytics), attribution (Singular) and social (Facebook)
// SDKs. Each appends every event it receives as one JSON line to events.jsonl in the save
// folder: {"time", "service", "name", "values"}, so that what the game reports can be read
// back. Credentials are taken for the initialisation and shown masked, never written.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "sdk/SDKTypes.h"

namespace sdkplatform {

class EventsFile {
 public:
  // <save folder>/events.jsonl of the running game (empty without one).
  static std::filesystem::path Path();
  static void Append(std::string_view service, std::string_view name, const SDKValues& values);
  static void Append(std::string_view service, std::string_view name, const SDKParams& values);
};

// The analytics service. Its scene object ("GameAnalytics") is brought up by the bundle.
class GameAnalytics : public engine::Component {
 public:
  static constexpr const char* kService = "GameAnalytics";
  static void Initialize(std::string_view gameKey, std::string_view secretKey);
  static bool IsInitialized();
  static void NewDesignEvent(std::string_view eventName);
  static void NewDesignEvent(std::string_view eventName, double value);
  // "Start", "Complete" or "Fail".
  static void NewProgressionEvent(std::string_view status, std::string_view progression, int score = 0);
  // An advertisement shown: type "Interstitial", "RewardedVideo" or "Banner".
  static void NewAdEvent(std::string_view adType, std::string_view sdkName, std::string_view placement);
  // An impression's revenue.
  static void NewImpression(std::string_view adType, std::string_view sdkName, long long valueMicros,
                            std::string_view currency);
};

class Singular {
 public:
  static constexpr const char* kService = "Singular";
  static void Initialize(std::string_view apiKey, std::string_view secretKey);
  static void Event(std::string_view name);
  static void Event(std::string_view name, const SDKParams& properties);
};

class Facebook {
 public:
  static constexpr const char* kService = "Facebook";
  using InitDelegate = std::function<void()>;
  using HideDelegate = std::function<void(bool isGameShown)>;
  // Completes on the main loop.
  static void Init(InitDelegate onInitComplete, HideDelegate onHideGame);
  static bool IsInitialized();
  static void ActivateApp();
  static void LogAppEvent(std::string_view name, const SDKParams* parameters);
};

}  // namespace sdkplatform
