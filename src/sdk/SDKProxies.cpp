/*
 * Carries out what SDKManager lets through. OrvoSDK hands advertisements to AdManager when one is
 * ready and turns its two callbacks into the single true or false of SDKResult; its events go to
 * SDKBundle. TestSDK uses neither.
 */
#include "sdk/SDKProxies.h"

#include "core/GameDataManager.h"
#include "core/GameEntry.h"
#include "engine/log/Log.h"
#include "sdk/AdManager.h"
#include "sdk/SDKBundle.h"

void OrvoSDK::Init(SDKResult result) {
  engine::Log::Info("初始化OrvoSDK");
  if (result) result(true);
}

void OrvoSDK::ShowRewardAds(AdsType adsType, SDKResult result) {
  AdManager* ads = AdManager::InstanceOrNull();
  if (ads && ads->IsRewardADReady()) {
    ads->ShowRewardAD(
        EnumName(adsType),
        [result] {
          if (result) result(true);
        },
        [result] {
          if (result) result(false);
        });
    return;
  }
  engine::Log::Info("激励广告未准备好");
  // Answers at once, so the caller is not left waiting for an advertisement that was not there.
  if (result) result(false);
}

void OrvoSDK::ShowFullAds() {
  AdManager* ads = AdManager::InstanceOrNull();
  if (ads && ads->IsInterstitialADReady()) {
    ads->ShowInterstitialAD();
  } else {
    engine::Log::Info("插页广告未准备好");
  }
}

void OrvoSDK::SendEvent(std::string_view eventName) { SDKBundle::TrackCustomEvent(eventName, nullptr); }

void OrvoSDK::SendEvent(std::string_view eventName, const SDKParams& param) {
  // One event per parameter, all under the same name: two parameters give two events, each
  // carrying its key and value.
  for (const auto& [key, value] : param) SDKBundle::TrackCustomEvent(eventName, SDKValues{key, value});
}

void TestSDK::Init(SDKResult result) {
  if (result) result(true);
  engine::Log::Info("测试SDK初始化成功,<color=red>必须在接入正式SDK时在SDKManager中切换为OrvoSDK</color>");
}

void TestSDK::ClearUserData() {
  if (auto* data = GameEntry::GameData()) data->DeleteAll();
}

void TestSDK::ShowRewardAds(AdsType, SDKResult result) {
  if (result) result(true);
}
