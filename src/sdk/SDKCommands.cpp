// The scenario runner's commands of the SDK bundle: the stand-in network's fill and latency,
// watching or skipping the advertisement on screen, rewarded requests and their answers, the
// consent form, and the analytics events: shown since the previous look, or counted by a check.
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "core/GameEntry.h"
#include "core/Util.h"
#include "core/ScenarioCommands.h"
#include "engine/ui/PanelKit.h"
#include "sdk/AdManager.h"
#include "sdk/AdsHandler.h"
#include "sdk/SDKManager.h"
#include "sdk/platform/AnalyticsSDKs.h"
#include "sdk/platform/MobileAds.h"
#include "sdk/platform/SponsoredAdPage.h"
#include "sdk/platform/ConsentForm.h"

namespace {

using nlohmann::json;
using sdkplatform::SponsoredAdPage;

constexpr double kFrame = 1.0 / 60;

// Writes on one line (indent -1) and replaces invalid UTF-8 with the replacement character; with
// the default handler dump would throw on such a text.
std::string Dump(const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }

// The answer of the last `ads reward`, kept across restarts of the game.
struct RewardRequest {
  std::string type;
  std::optional<bool> result;
};
// Shared ownership: the callback of each `ads reward` holds its own record. A late answer to an
// older request is written there and cannot pass for the answer to a newer one.
std::shared_ptr<RewardRequest>& LastRequest() {
  static std::shared_ptr<RewardRequest> last;
  return last;
}

// Null before the first request, the text "pending" while unanswered, then true or false. `ads
// expect-result` relies on these being different JSON values.
json ResultJson() {
  auto& last = LastRequest();
  if (!last) return nullptr;
  if (!last->result) return "pending";
  return *last->result;
}

// Comma expressions: `out` gets the flag, and the return value says only whether the word was
// known. "off" thus sets false and returns true; for another word `out` is left alone.
bool ParseOnOff(const std::string& word, bool& out) {
  if (word == "on") return out = true, true;
  if (word == "off") return out = false, true;
  return false;
}

// Lets the network's notifications and the reward's short delay run.
void Settle(ScenarioHost& host) { host.Advance(0.25); }

bool CloseAd(ScenarioCall& call) {
  engine::ui::ClickResult click = engine::ui::PanelKit::Get().Click(std::string(SponsoredAdPage::kName) + "/Btn_Close");
  if (!click.ok()) return call.Fail("the advertisement's close button: " + click.Describe());
  return true;
}

// What `ads state` shows and `ads expect` checks.
json AdsState(SDKManager& sdk) {
  // Any of the three may be null; the fields built on them then read false, 0 or null, so the
  // record has the same fields at every moment and `ads expect` finds them.
  AdManager* ads = AdManager::InstanceOrNull();
  AdsHandler* handler = AdsHandler::InstanceOrNull();
  SponsoredAdPage* page = SponsoredAdPage::Current();
  // cutdownOpenTime is rounded to hundredths: 59.987 becomes 5998.7, then 5999, then 59.99.
  json j = {{"adOpen", sdk.AdOpen()},
            {"initialized", ads && ads->initialized()},
            {"networkReady", handler && handler->IsInitSuccess && sdkplatform::MobileAds::IsInitialized()},
            {"rewardReady", ads && ads->IsRewardADReady()},
            {"interReady", ads && ads->IsInterstitialADReady()},
            {"interCanShow", ads && ads->IsInterstitialCanShow()},
            {"playing", ads && ads->IsPlayingAD},
            {"rewardCount", ads ? ads->RewardAdCount() : 0},
            {"interstitialCount", ads ? ads->InterstitialAdCount() : 0},
            {"cutdownOpenTime", ads ? std::round(static_cast<double>(ads->cutdownOpenTime) * 100) / 100 : 0.0},
            {"isReadyInterTime", ads && ads->isReadyInterTime},
            {"bannerShown", handler && handler->isBannerShow},
            {"onScreen", page ? json(page->rewarded() ? "Reward" : "Interstitial") : json(nullptr)}};
  return j;
}

bool Ads(ScenarioCall& call) {
  if (call.args.empty()) return call.Fail("usage: ads fill on|off | latency S | watch | skip | reward TYPE | result | expect-result R | inter | state | expect FIELD VALUE | network on|off|auto | open on|off | proxy orvo|test | banner show|hide|click");
  const std::string& what = call.args[0];
  auto* net = sdkplatform::AdNetwork::Get();
  SDKManager* sdk = GameEntry::SDK();
  if (!net || !sdk) return call.Fail("the game is not running");

  if (what == "fill") {
    bool on = false;
    if (call.args.size() != 2 || !ParseOnOff(call.args[1], on)) return call.Fail("usage: ads fill on|off");
    net->settings.fillRate = on ? 1.0f : 0.0f;
    return true;
  }
  if (what == "latency") {
    char* end = nullptr;
    // -1 stands for a missing argument. `end` must stop at the terminator, so "2.5" is taken and
    // "2.5s" refused; the isfinite test turns away "inf" and "nan", which strtod accepts.
    const double s = call.args.size() == 2 ? std::strtod(call.args[1].c_str(), &end) : -1;
    if (call.args.size() != 2 || !end || *end || !std::isfinite(s) || s < 0) return call.Fail("usage: ads latency SECONDS");
    net->settings.latency = static_cast<float>(s);
    return true;
  }
  if (what == "watch" || what == "skip") {
    SponsoredAdPage* page = SponsoredAdPage::Current();
    if (!page) return call.Fail("no advertisement on screen");
    const bool rewarded = page->rewarded();
    // Time handed to the host in frames, capped at 60 s (about 3600 frames) so that an
    // advertisement never counted as watched cannot hang the scenario.
    double waited = 0;
    if (what == "watch") {
      while (SponsoredAdPage::Current() == page && !page->watched() && waited < 60) {
        call.host.Frame(kFrame);
        waited += kFrame;
      }
    }
    const bool watched = page->watched();
    if (!CloseAd(call)) return false;
    // A watched advertisement answers 0.1 s after the network's notification; the 0.25 s here
    // leave room for that. Without them ResultJson below could still read "pending" for a reward
    // about to be granted.
    Settle(call.host);
    call.output = Dump({{"ok", true}, {"kind", rewarded ? "Reward" : "Interstitial"}, {"watched", watched},
                        {"result", ResultJson()}});
    return true;
  }
  if (what == "reward") {
    if (call.args.size() != 2) return call.Fail("usage: ads reward ADSTYPE");
    std::optional<AdsType> type = EnumParse<AdsType>(call.args[1]);
    if (!type) return call.Fail("\"" + call.args[1] + "\" is no AdsType");
    auto request = std::make_shared<RewardRequest>();
    request->type = call.args[1];
    // The record is in place before ShowRewardAds, because the callback may run inside that call
    // (test mode or no network); the output then already carries true or false and not "pending".
    LastRequest() = request;
    sdk->ShowRewardAds(*type, [request](bool ok) { request->result = ok; });
    call.output = Dump({{"ok", true}, {"result", ResultJson()}});
    return true;
  }
  if (what == "result") {
    call.output = Dump({{"type", LastRequest() ? json(LastRequest()->type) : json(nullptr)}, {"result", ResultJson()}});
    return true;
  }
  if (what == "expect-result") {
    if (call.args.size() != 2) return call.Fail("usage: ads expect-result true|false|pending");
    // true and false become JSON flags, other words stay texts. "pending" is the one text
    // ResultJson can return; with no request made yet it returns null, which equals none of these.
    const json want = call.args[1] == "true" ? json(true) : call.args[1] == "false" ? json(false) : json(call.args[1]);
    const json got = ResultJson();
    if (got != want) return call.Fail("the last rewarded request answered " + Dump(got) + ", expected " + Dump(want));
    return true;
  }
  if (what == "inter") {
    // ShowFullAds reports nothing back, so the command succeeds even when no advertisement
    // appears; `ads expect onScreen Interstitial` tells.
    sdk->ShowFullAds();
    return true;
  }
  if (what == "network") {
    const std::string mode = call.args.size() == 2 ? call.args[1] : "";
    if (mode == "on" || mode == "off") {
      const bool on = mode == "on";
      sdk->isNetworkReachable = [on] { return on; };
    } else if (mode == "auto") {
      sdk->isNetworkReachable = [] {
        ::Util* util = GameEntry::Util();
        return util && util->IsNetworkReachability();
      };
    } else {
      return call.Fail("usage: ads network on|off|auto");
    }
    return true;
  }
  if (what == "open") {
    bool on = false;
    if (call.args.size() != 2 || !ParseOnOff(call.args[1], on)) return call.Fail("usage: ads open on|off");
    sdk->SetAdOpen(on);
    return true;
  }
  if (what == "proxy") {
    const std::string kind = call.args.size() == 2 ? call.args[1] : "";
    // The proxy comes after SDKManager's own tests: with `ads network off` and advertisements
    // open, a rewarded request answers false even under TestSDK, which would grant it.
    if (kind == "orvo") sdk->SetProxy(std::make_unique<OrvoSDK>());
    else if (kind == "test") sdk->SetProxy(std::make_unique<TestSDK>());
    else return call.Fail("usage: ads proxy orvo|test");
    return true;
  }
  if (what == "banner") {
    const std::string act = call.args.size() == 2 ? call.args[1] : "";
    AdManager* ads = AdManager::InstanceOrNull();
    if (!ads || !ads->initialized()) return call.Fail("advertisements are not initialised");
    if (act == "show") ads->ShowBannerAD();
    else if (act == "hide") ads->HideBannerAD();
    else if (act == "click") {
      auto click = engine::ui::PanelKit::Get().Click("AdBannerStrip/Btn_Banner");
      if (!click.ok()) return call.Fail("the banner: " + click.Describe());
    } else return call.Fail("usage: ads banner show|hide|click");
    return true;
  }
  if (what == "state") {
    call.output = Dump(AdsState(*sdk));
    return true;
  }
  if (what == "expect") {
    if (call.args.size() != 3) return call.Fail("usage: ads expect FIELD VALUE (a field of ads state)");
    const json state = AdsState(*sdk);
    const auto field = state.find(call.args[1]);
    if (field == state.end()) return call.Fail("ads state has no field \"" + call.args[1] + "\"");
    // The word is read as JSON first: 2 is a number, true a flag, null matches an empty onScreen.
    // A word such as Reward does not parse and gives a discarded value instead of an exception.
    json want = json::parse(call.args[2], nullptr, false);
    if (want.is_discarded()) want = call.args[2];  // a bare word is a text
    // Numbers compare within 1e-6, so 59.99 matches the rounded cutdownOpenTime whatever its last
    // bits; values of other kinds must be equal.
    const bool same = field->is_number() && want.is_number() ? std::abs(field->get<double>() - want.get<double>()) < 1e-6
                                                             : *field == want;
    if (!same) return call.Fail("ads state " + call.args[1] + " is " + Dump(*field) + ", expected " + Dump(want));
    return true;
  }
  return call.Fail("unknown ads command \"" + what + "\"");
}

bool Events(ScenarioCall& call) {
  // Static and keyed by path, so the position outlasts a restart of the game within one process,
  // and each save continues where its own file was left.
  static std::map<std::string, std::streamoff> read;  // how far each save's file was shown
  const auto path = sdkplatform::EventsFile::Path();
  if (path.empty()) return call.Fail("the game is not running");
  json list = json::array();
  std::ifstream in(path, std::ios::binary);
  if (in) {
    std::streamoff& at = read[path.string()];
    in.seekg(0, std::ios::end);
    if (in.tellg() < at) at = 0;  // a new file
    in.seekg(at);
    std::string line;
    while (std::getline(in, line)) {
      // getline meets the end of the file only on a line without its newline. `at` is not moved,
      // so the next look reads that line again, whole.
      if (in.eof()) break;  // a line still being written
      auto j = json::parse(line, nullptr, false);
      if (!j.is_discarded()) list.push_back(std::move(j));
      at = in.tellg();
    }
  }
  call.output = Dump({{"events", list}});
  return true;
}

// Fails unless the analytics events written to this save so far hold COUNT events of that
// service and name: exactly N, or at least N when written N+ (the name is the rest of the
// line and may hold spaces).
bool ExpectEvent(ScenarioCall& call) {
  const char* usage = "usage: expect-event SERVICE N|N+ NAME";
  if (call.args.size() < 3) return call.Fail(usage);
  char* end = nullptr;
  const long want = std::strtol(call.args[1].c_str(), &end, 10);
  // `end` is the first character after the digits. For "3+" atLeast is 1 and the terminator must
  // follow one further; for "3" it is 0 and `end` itself must be the terminator. "3x", "+" and
  // "-1" give the usage text.
  const bool atLeast = *end == '+';
  if (end == call.args[1].c_str() || *(end + atLeast) != '\0' || want < 0) return call.Fail(usage);
  const auto path = sdkplatform::EventsFile::Path();
  if (path.empty()) return call.Fail("the game is not running");
  // The search starts past the service name, so a digit in it is not taken for the count: in "svc1
  // 1 level up" it finds the second 1 and leaves " level up", which the next line trims in front.
  std::string name = call.rest.substr(call.rest.find(call.args[1], call.args[0].size()) + call.args[1].size());
  name = name.substr(name.find_first_not_of(" \t"));
  // Counts from the start of the file and leaves the position kept by `events` alone. A file that
  // does not exist yet gives 0, so an expected count of 0 holds then.
  long count = 0;
  std::ifstream in(path, std::ios::binary);
  for (std::string line; std::getline(in, line);) {
    const json e = json::parse(line, nullptr, false);
    count += !e.is_discarded() && e.value("service", "") == call.args[0] && e.value("name", "") == name;
  }
  if (atLeast ? count < want : count != want)
    return call.Fail(call.args[0] + " \"" + name + "\": " + std::to_string(count) + " events, expected " + call.args[1]);
  call.output = Dump({{"count", count}});
  return true;
}

bool Consent(ScenarioCall& call) {
  const std::string what = call.args.size() == 1 ? call.args[0] : "";
  if (!GameEntry::GameData()) return call.Fail("the game is not running");
  if (what == "agree" || what == "decline") {
    const std::string path = std::string(sdkplatform::ConsentFormPage::kName) + (what == "agree" ? "/Btn_Agree" : "/Btn_Decline");
    auto click = engine::ui::PanelKit::Get().Click(path);
    if (!click.ok()) return call.Fail("the consent form: " + click.Describe());
    // Two frames pass before the next command, so work that the click puts off to the following
    // frame is done by then.
    call.host.Frame(kFrame);
    call.host.Frame(kFrame);
    return true;
  }
  if (what == "show") {
    sdkplatform::ConsentForm::Show(nullptr);
    return true;
  }
  if (what == "status") {
    call.output = Dump({{"status", EnumName(sdkplatform::ConsentInformation::GetConsentStatus())},
                        {"canRequestAds", sdkplatform::ConsentInformation::CanRequestAds()}});
    return true;
  }
  return call.Fail("usage: consent agree|decline|show|status");
}

}  // namespace

// The usage text here repeats the one in Ads; a new subcommand needs both, besides its own branch.
SW_REGISTER_SCENARIO_COMMAND("ads", "ads fill on|off | latency S | watch | skip | reward TYPE | result | expect-result R | inter | state | expect FIELD VALUE | network on|off|auto | open on|off | proxy orvo|test | banner show|hide|click", Ads);
SW_REGISTER_SCENARIO_COMMAND("events", "events", Events);
SW_REGISTER_SCENARIO_COMMAND("expect-event", "expect-event SERVICE N|N+ NAME", ExpectEvent);
SW_REGISTER_SCENARIO_COMMAND("consent", "consent agree|decline|show|status", Consent);
