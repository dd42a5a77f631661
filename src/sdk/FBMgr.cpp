/*
 * Forwards app events to the Facebook SDK and holds them back until it is ready. Init starts the
 * SDK, TrackEvent sends or stores depending on IsInitialized, and OnInitComplete empties the two
 * stores. The lists belong to the object in SDKBundleState, so they go with it.
 */
#include "sdk/FBMgr.h"

#include "engine/time/Time.h"
#include "sdk/OrvoLog.h"
#include "sdk/SDKBundleState.h"
#include "sdk/platform/AnalyticsSDKs.h"

namespace {

constexpr const char* kTag = "OrvoSDKBundle";

}  // namespace

FBMgr& FBMgr::Instance() {
  static FBMgr detached;  // only without a running game, where nothing is sent anyway
  auto* s = SDKBundleState::Get();
  if (!s) {
    detached = FBMgr{};
    return detached;
  }
  if (!s->fb) s->fb = std::make_unique<FBMgr>();
  return *s->fb;
}

void FBMgr::Init() {
  if (sdkplatform::Facebook::IsInitialized()) {
    sdkplatform::Facebook::ActivateApp();
    return;
  }
  sdkplatform::Facebook::Init([] { FBMgr::Instance().OnInitComplete(); }, &FBMgr::OnHideGame);
}

void FBMgr::OnInitComplete() {
  // Set before the check: it tells that initialisation has finished, not that it succeeded. On
  // failure the stored events stay where they are.
  isInit = true;
  if (!sdkplatform::Facebook::IsInitialized()) {
    OrvoLog::LogE(kTag, "Failed to initialize the Facebook SDK");
    return;
  }
  sdkplatform::Facebook::ActivateApp();
  // Both lists are taken out before sending, so an event stored meanwhile cannot disturb the
  // loops. Stored as a, b with parameters, c, they go out as a, c, b.
  auto plain = std::move(storedEvent);
  auto complex = std::move(storedComplexEvent);
  storedEvent.clear();
  storedComplexEvent.clear();
  for (const auto& name : plain) sdkplatform::Facebook::LogAppEvent(name, nullptr);
  for (const auto& [name, params] : complex) sdkplatform::Facebook::LogAppEvent(name, &params);
  OrvoLog::Log(kTag, "Initializing Facebook");
}

void FBMgr::OnHideGame(bool isGameShown) { engine::Time::SetTimeScale(isGameShown ? 1.0f : 0.0f); }

void FBMgr::TrackEvent(std::string_view eventName, const SDKParams* eventParam) {
  if (sdkplatform::Facebook::IsInitialized()) {
    sdkplatform::Facebook::LogAppEvent(eventName, eventParam);
    return;
  }
  if (eventParam) {
    // Name and parameters are copied, since the caller's view and pointer need only last for this
    // call. Log_FB_Event relies on it when it passes its local map.
    storedComplexEvent.emplace_back(std::string(eventName), *eventParam);
  } else {
    storedEvent.emplace_back(eventName);
  }
}

void FBMgr::Log_FB_Event(std::string_view eventName, const SDKParams& dic) { TrackEvent(eventName, &dic); }

void FBMgr::Log_FB_Event(std::string_view eventName, std::string_view param, const SDKValue* obj) {
  if (param.empty() || !obj) {
    TrackEvent(eventName, nullptr);
    return;
  }
  SDKParams one{{std::string(param), *obj}};
  TrackEvent(eventName, &one);
}
