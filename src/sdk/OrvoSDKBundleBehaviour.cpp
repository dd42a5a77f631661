/*
 * Starts the bundle's services in a fixed order from one root object. Awake first turns away an
 * object that may not serve, then registers itself in Known, adds its helper components and brings
 * up logging, analytics, consent, GameAnalytics and, if set, the frame-rate overlay. Instance and
 * EnsureBundle find the object through Known, and OnApplicationPause acts only once started_ is
 * set.
 */
#include "sdk/OrvoSDKBundleBehaviour.h"

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/res/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "sdk/AnalyticsManager.h"
#include "sdk/ConsentMgr.h"
#include "sdk/FPSDisplay.h"
#include "sdk/OrvoCoDelegator.h"
#include "sdk/OrvoLog.h"
#include "sdk/OrvoSDKTime.h"
#include "sdk/SDKBundle.h"
#include "sdk/platform/AnalyticsSDKs.h"

namespace {

engine::WeakRef<OrvoSDKBundleBehaviour>& Known() {
  // Held weakly: it empties itself when the game's scene goes.
  static engine::WeakRef<OrvoSDKBundleBehaviour> known;
  return known;
}

engine::Component* MakeBundle(engine::GameObject& go, const nlohmann::json& f, engine::FieldContext&) {
  auto* bundle = go.AddComponent<OrvoSDKBundleBehaviour>();
  // A missing field, a value that is not a string or an unknown level name leaves the component's
  // default level.
  if (auto it = f.find("orvoLogLevel"); it != f.end() && it->is_string()) {
    if (auto level = EnumParse<OrvoLogLevel>(it->get<std::string>())) bundle->orvoLogLevel = *level;
  }
  return bundle;
}

}  // namespace

SW_REGISTER_COMPONENT(OrvoSDKBundleBehaviour, MakeBundle);

OrvoSDKBundleBehaviour* OrvoSDKBundleBehaviour::Instance() { return Known().Get(); }

OrvoSDKBundleBehaviour* OrvoSDKBundleBehaviour::EnsureBundle() {
  if (auto* known = Instance()) return known;
  auto* rt = engine::Runtime::CurrentOrNull();
  if (!rt) return nullptr;
  // A bundle in the scene may not be in Known yet, as only a successful Awake puts it there;
  // searching first avoids creating a second one.
  if (auto* placed = rt->scene().FindObjectOfType<OrvoSDKBundleBehaviour>(true)) return placed;
  return engine::GameObject::Create("OrvoSDKBundle")->AddComponent<OrvoSDKBundleBehaviour>();
}

void OrvoSDKBundleBehaviour::Awake() {
  if (transform().parent()) {
    engine::Log::Error("OrvoSDKBundle: the bundle's object has to be at the root level of the scene");
    return;
  }
  // This also loads the settings, so Settings() below returns the parsed record and not the
  // defaults.
  if (!SDKBundle::HasSettingsFile()) {
    engine::Log::Error("Can't find OrvoSDKBundle Settings file.");
    return;
  }
  if (OrvoSDKBundleBehaviour* other = Instance(); other && other != this) {
    // The whole object goes, not just this component. Known is untouched, so the first bundle
    // stays in charge.
    engine::GameObject::Destroy(&gameObject());
    return;
  }
  Known() = engine::WeakRef<OrvoSDKBundleBehaviour>(this);
  if (!gameObject().GetComponent<OrvoCoDelegator>()) gameObject().AddComponent<OrvoCoDelegator>();
  if (!gameObject().GetComponent<OrvoSDKTime>()) gameObject().AddComponent<OrvoSDKTime>();
  // One scene for the whole run: the object lives as long as the game.
  started_ = true;

  // Has to come before the first OrvoLog line below, or that line would be filtered by the
  // previous level.
  OrvoLog::Initialize(orvoLogLevel);

  const SDKBundleSettings& settings = SDKBundle::Settings();
  OrvoLog::Log(TAG, "Initializing Analytics");
  // Analytics gets the consent answer as it stands now, before ConsentMgr asks for an update.
  AnalyticsManager::Initialize(settings, ConsentMgr::CanRequestAds());

  OrvoLog::Log(TAG, "Initializing GDPR");
  ConsentMgr::Instance().Init();

  auto& scene = engine::Runtime::Current().scene();
  if (!scene.FindObjectOfType<sdkplatform::GameAnalytics>(true)) {
    engine::GameObject::Create(sdkplatform::GameAnalytics::kService)->AddComponent<sdkplatform::GameAnalytics>();
  }
  sdkplatform::GameAnalytics::Initialize(settings.gameAnalyticsAndroidGameKey, settings.gameAnalyticsAndroidSecretKey);
  OrvoLog::Log(TAG, "Initializing GameAnalytics");

  if (settings.enableFPS) FPSDisplay::OpenBundleOverlay();
}

void OrvoSDKBundleBehaviour::OnApplicationPause(bool paused) {
  // A bundle turned away in Awake never set started_, so it reports no resume.
  if (!paused && started_) AnalyticsManager::OnApplicationResume();
}
