#pragma once
// The social SDK wrapper. Events sent before the SDK has initialised are kept, in order, and
// sent when its initialisation completes (plain ones first, then those with parameters).

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sdk/SDKTypes.h"

class FBMgr {
 public:
  // The running game's one wrapper, created on first use.
  static FBMgr& Instance();

  void Init();
  void TrackEvent(std::string_view eventName, const SDKParams* eventParam);
  void Log_FB_Event(std::string_view eventName, const SDKParams& dic);
  // One parameter; none when either part is missing.
  void Log_FB_Event(std::string_view eventName, std::string_view param, const SDKValue* obj);

  bool isInit = false;
  std::vector<std::string> storedEvent;
  std::vector<std::pair<std::string, SDKParams>> storedComplexEvent;

 private:
  void OnInitComplete();
  static void OnHideGame(bool isGameShown);
};
