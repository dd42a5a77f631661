/*
 * Decides whether a request for an advertisement reaches the proxy in `_sdk`, and passes analytics
 * events on to it with a log line. CreateSdk makes the bundle and then the singleton, whose
 * OnSingletonInit must have set the proxy, the test configuration and the replaceable functions
 * before Init or a request uses them. Game progress reports its events through the
 * ProgressionHooks function set there, which comes back into SendEvent.
 */
#include "sdk/SDKManager.h"

#include <nlohmann/json.hpp>

#include "core/ConfigManager.h"
#include "core/GameDataManager.h"
#include "core/GameEntry.h"
#include "core/Util.h"
#include "engine/log/Log.h"
#include "engine/platform/OpenUrl.h"
#include "engine/res/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "progression/ProgressionHooks.h"
#include "sdk/OrvoSDKBundleBehaviour.h"
#include "sdk/SDKBundle.h"

namespace {

ServiceRef CreateSdk() {
  OrvoSDKBundleBehaviour::EnsureBundle();
  SDKManager* sdk = SDKManager::Instance();
  if (sdk) sdk->Init(nullptr);
  return ServiceRefOf(sdk);
}

engine::Component* MakeSdkManager(engine::GameObject& go, const nlohmann::json&, engine::FieldContext&) {
  return go.AddComponent<SDKManager>();
}

}  // namespace

SW_REGISTER_SERVICE_FACTORY(SDK, CreateSdk);
SW_REGISTER_COMPONENT(SDKManager, MakeSdkManager);

void SDKManager::OnSingletonInit() {
  _sdk = std::make_unique<OrvoSDK>();
  if (ConfigManager* config = GameEntry::Config()) _testConfig = config->GetConfig<TestConfig>();
  if (!_testConfig) engine::Log::Error("SDKManager: 没有TestConfig,广告按测试模式处理");
  isNetworkReachable = [] {
    ::Util* util = GameEntry::Util();
    return util && util->IsNetworkReachability();
  };
  openUrl = [](std::string_view url) { return engine::OpenUrl(url); };
  // Looks the manager up at each call instead of capturing `this`: the hook is static and can
  // outlive this component. Without a manager the event is dropped.
  ProgressionHooks::analytics = [](const std::string& eventName, const std::vector<std::pair<std::string, int>>& params) {
    SDKManager* sdk = GameEntry::SDK();
    if (!sdk) return;
    SDKParams converted;
    for (const auto& [key, value] : params) converted.emplace_back(key, value);
    sdk->SendEvent(eventName, converted);
  };
}

void SDKManager::SetProxy(std::unique_ptr<ISDKProxy> proxy) {
  // A null proxy is ignored, which keeps `_sdk` set: the methods below use it unchecked.
  if (proxy) _sdk = std::move(proxy);
}

bool SDKManager::AdOpen() const { return _testConfig && _testConfig->AdOpen; }

void SDKManager::SetAdOpen(bool open) {
  if (_testConfig) _testConfig->AdOpen = open;
}

void SDKManager::Init(SDKResult result) { _sdk->Init(std::move(result)); }

void SDKManager::ShowRewardAds(AdsType adsType, SDKResult result) {
  engine::Log::Info("请求播放激励广告<color=yellow>" + EnumName(adsType) + "</color>");
  // Test mode comes before the network check, so the reward is granted offline too.
  if (!AdOpen()) {
    engine::Log::Info("测试模式,直接发放激励广告奖励");
    if (result) result(true);
    return;
  }
  // An unset check counts as no network.
  if (!isNetworkReachable || !isNetworkReachable()) {
    engine::Log::Info("没网络,无法播放激励广告");
    if (result) result(false);
    return;
  }
  _sdk->ShowRewardAds(adsType, std::move(result));
}

void SDKManager::ShowFullAds() {
  engine::Log::Info("请求播放插页广告");
  if (AdOpen()) {
    _sdk->ShowFullAds();
  } else {
    engine::Log::Info("测试模式,跳过插页广告");
  }
}

void SDKManager::ClearUserData() { _sdk->ClearUserData(); }

void SDKManager::Go2Store() {
  const auto& settings = SDKBundle::Settings();
  if (settings.storeAppDetailsUrl.empty()) {
    // Not sent anywhere, so not counted as rated.
    engine::Log::Warning("商店地址未设置(storeAppDetailsUrl),不打开商店");
    return;
  }
  // Joined with nothing between, so the address must end just where the identifier begins.
  const std::string url = settings.storeAppDetailsUrl + settings.applicationIdentifier;
  if (!openUrl || !openUrl(url)) engine::Log::Info("商店地址:" + url);
  if (auto* data = GameEntry::GameData()) data->SetInt("HasRate", 1);
}

void SDKManager::SendEvent(std::string_view eventName) {
  _sdk->SendEvent(eventName);
  engine::Log::Info("上报埋点:" + std::string(eventName));
}

void SDKManager::SendEvent(std::string_view eventName, const SDKParams& param) {
  _sdk->SendEvent(eventName, param);
  std::string line = "上报埋点:" + std::string(eventName);
  for (const auto& [key, value] : param) line += "\n" + key + "****" + value.Text();
  engine::Log::Info(line);
}

void SDKManager::SendOnceEvent(std::string_view eventName, const SDKParams& param) {
  GameDataManager* data = GameEntry::GameData();
  if (!data) return;
  const std::string key = "eventID_" + std::string(eventName);
  // The key's presence is what counts, not its value: "guide" is remembered as eventID_guide. It
  // is written after the send; without game data nothing is sent, since it could not be
  // remembered.
  if (data->HasKey(key)) return;
  SendEvent(eventName, param);
  data->SetInt(key, 1);
}

// The step goes out as text: 3 becomes "3", quoted in JSON.
void SDKManager::SendGuideEvent(int stepID) { SendEvent("guide", SDKParams{{"id", std::to_string(stepID)}}); }
