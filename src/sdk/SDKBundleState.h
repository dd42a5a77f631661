#pragma once
// What the bundle's static classes keep for one running game (settings, log switches, the
// lazily created FBMgr and ConsentMgr). It lives in the runtime, so a torn-down game leaves
// nothing behind and the next one starts clean.

#include <memory>
#include <optional>

#include "engine/scene/Runtime.h"
#include "sdk/SDKBundleSettings.h"
#include "sdk/SDKTypes.h"

class FBMgr;
class ConsentMgr;

class SDKBundleState : public engine::FrameSystem {
 public:
  SDKBundleState();
  ~SDKBundleState() override;
  // Null without a running game.
  static SDKBundleState* Get();

  bool settingsLoaded = false;                 // a load was tried
  std::optional<SDKBundleSettings> settings;   // the shipped record, when found and readable
  SDKBundleSettings defaults;                  // what the getters answer without it

  OrvoLogLevel logLevel = OrvoLogLevel::DEBUG;
  bool logsEnabled = true;

  bool analyticsInitialized = false;
  std::unique_ptr<FBMgr> fb;
  std::unique_ptr<ConsentMgr> consent;
};
