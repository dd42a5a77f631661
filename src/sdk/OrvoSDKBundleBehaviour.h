#pragma once
// The bundle's root object: when created it starts logging, analytics and the advertising
// consent flow (which initialises advertisements), brings up the analytics service, and
// carries the routine runner and the play-time counter. One per run; a second destroys itself.

#include "engine/scene/Component.h"
#include "sdk/SDKTypes.h"

class OrvoSDKBundleBehaviour : public engine::Component {
 public:
  static constexpr const char* TAG = "OrvoSDKBundle";

  // Places the bundle's object at the scene root when the scene has none.
  static OrvoSDKBundleBehaviour* EnsureBundle();
  static OrvoSDKBundleBehaviour* Instance();

  void Awake() override;
  // The application coming back from the background (false) or going there (true).
  void OnApplicationPause(bool paused) override;

  OrvoLogLevel orvoLogLevel = OrvoLogLevel::DEBUG;
  bool started() const { return started_; }

 private:
  bool started_ = false;
};
