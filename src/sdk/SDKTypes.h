#pragma once
// The shared vocabulary of the publisher SDK bundle: the advertisement reasons, the analytics
// event names sent through the facade, the request kinds, and the loosely typed values that
// analytics events carry.

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "core/NamedEnum.h"

#define SW_ADS_TYPES(X)                                                                     \
  X(JL_DailyReward, 0) X(ad_offLine, 1) X(ad_doubleMoney, 2) X(ad_getdiamond, 3)            \
  X(ad_getmoney, 4) X(JL_AdCakeMoney, 5) X(JL_AdStaffMoney, 6) X(JL_AdAircraftMoeny, 7)     \
  X(ad_rewardx2, 8)
DECLARE_NAMED_ENUM(AdsType, SW_ADS_TYPES)

#define SW_ADS_EVENT_TYPES(X)                                                               \
  X(game_Guidex, 0) X(adspageshow, 1) X(adsclick, 2) X(asdshow, 3) X(adsreward, 4)          \
  X(adsfail, 5) X(othertaskcmp_x, 6) X(Online_x, 7) X(daily_x, 8)
DECLARE_NAMED_ENUM(AdsEventType, SW_ADS_EVENT_TYPES)

#define SW_REQUEST_TYPES(X) X(Inter, 0) X(Reward, 1) X(Banner, 2)
DECLARE_NAMED_ENUM(RequestType, SW_REQUEST_TYPES)

#define SW_ORVO_LOG_LEVELS(X) X(ERROR, 0) X(WARNING, 1) X(DEBUG, 2)
DECLARE_NAMED_ENUM(OrvoLogLevel, SW_ORVO_LOG_LEVELS)

// The event's name with its "x" replaced ("othertaskcmp_x", "100005" -> "othertaskcmp_100005").
std::string AdsEventName(AdsEventType type, std::string_view number);

// One value of an analytics event: text, whole number, number or flag.
class SDKValue {
 public:
  SDKValue() = default;
  SDKValue(bool v) : value_(v) {}
  template <typename I>
    requires(std::is_integral_v<I> && !std::is_same_v<I, bool>)
  SDKValue(I v) : value_(static_cast<long long>(v)) {}
  template <typename F>
    requires std::is_floating_point_v<F>
  SDKValue(F v) : value_(static_cast<double>(v)) {}
  SDKValue(std::string v) : value_(std::move(v)) {}
  SDKValue(std::string_view v) : value_(std::string(v)) {}
  SDKValue(const char* v) : value_(std::string(v ? v : "")) {}

  // As the value is written into event names and logs: 5, 0.5, True, text.
  std::string Text() const;
  // JSON text of the value (numbers and flags as such, text quoted).
  std::string Json() const;

  friend bool operator==(const SDKValue&, const SDKValue&) = default;

 private:
  std::variant<std::string, long long, double, bool> value_;
};

// Keyed values in the order they were given; the list form of an event's values.
using SDKParams = std::vector<std::pair<std::string, SDKValue>>;
using SDKValues = std::vector<SDKValue>;

// True: the caller may grant the reward (or the initialisation succeeded).
using SDKResult = std::function<void(bool)>;
