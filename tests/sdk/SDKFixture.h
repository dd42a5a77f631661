#pragma once
// A whole game with the bundle's shipped assets (settings, network settings, pages) copied
// into a temporary assets folder, so that a test may override one of them. The network is
// reported reachable unless a test says otherwise.

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "core/GameEntry.h"
#include "sdk/AdManager.h"
#include "sdk/AdsHandler.h"
#include "sdk/SDKManager.h"
#include "sdk/platform/AnalyticsSDKs.h"
#include "sdk/platform/SponsoredAdPage.h"
#include "support/GameFixture.h"

class SDKFixture : public GameFixture {
 protected:
  SDKFixture() {
    for (const char* file : {"Configs/TestConfig.json", "Configs/GameConfig.json", "SDKBundle/Settings.json",
                             "SDKBundle/AdNetwork.json", "UI/SponsoredAdPage.json", "UI/AdBannerStrip.json",
                             "UI/ConsentFormPage.json", "UI/FPSDisplay.json"})
      WriteAsset(file, Source(file));
    Network(R"({"latency": 0.5, "fillRate": 1.0, "consentGeography": "NotEEA"})");
  }

  static std::string Source(const std::string& relative) {
    std::ifstream in(std::filesystem::path(SW_SOURCE_ASSETS) / relative, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  // Replaces fields of the shipped settings.
  void Settings(const nlohmann::json& changes) {
    auto j = nlohmann::json::parse(Source("SDKBundle/Settings.json"));
    j.update(changes);
    WriteAsset("SDKBundle/Settings.json", j.dump());
  }
  void Network(const std::string& json) { WriteAsset("SDKBundle/AdNetwork.json", json); }

  void Start() {
    StartGame();
    Online(true);
  }
  void Restart() {
    ASSERT_TRUE(test.Restart());
    Online(true);
  }
  void Online(bool on) {
    if (SDKManager* sdk = GameEntry::SDK()) sdk->isNetworkReachable = [on] { return on; };
  }
  void Run(double seconds, double dt = 0.1) { test.Run(seconds, dt); }

  SDKManager* sdk() { return GameEntry::SDK(); }
  AdManager* ads() { return AdManager::InstanceOrNull(); }
  AdsHandler* handler() { return AdsHandler::InstanceOrNull(); }
  sdkplatform::SponsoredAdPage* onScreen() { return sdkplatform::SponsoredAdPage::Current(); }

  // Closes the advertisement on screen through its close button.
  bool CloseAd() { return engine::ui::PanelKit::Get().Click("SponsoredAdPage/Btn_Close").ok(); }

  // Every event written so far.
  std::vector<nlohmann::json> Events() {
    std::vector<nlohmann::json> out;
    std::ifstream in(test.saveDir() / "events.jsonl");
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
  }
  // How many events of that service and name were written.
  int CountEvents(const std::string& service, const std::string& name) {
    int n = 0;
    for (const auto& e : Events()) n += e["service"] == service && e["name"] == name;
    return n;
  }
  int Design(const std::string& name) { return CountEvents("GameAnalytics", name); }
  std::string EventsText() {
    std::ifstream in(test.saveDir() / "events.jsonl");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
};
