#pragma once
// The calls from tasks and rewards into the pages, the camera and the SDK. The systems that
// own those set them when they start; unset, the call is skipped with a warning. The camera
// flight is a connection of the running game (gone when it is torn down).

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/RuntimeHook.h"

struct SweetTaskData;

struct ProgressionHooks {
  // The reward fly-in: pool asset ("TX_AddMoney"), target node ("Btn_AddMoney"), icons, bounce.
  using RewardAnim = std::function<void(const std::string& asset, const std::string& target, int count, bool bounce)>;
  // An analytics event with integer parameters.
  using Analytics = std::function<void(const std::string& eventName, const std::vector<std::pair<std::string, int>>& params)>;
  // Fly the camera to the building (move type Unlock) and, on arrival, open the page at the
  // pop-up level for that building, with the task attached when given.
  using GoToBuilding = void(const std::string& buildingID, const std::string& pageName, SweetTaskData* task);

  static inline RewardAnim rewardAnim;
  static inline Analytics analytics;
  static inline engine::RuntimeHook<GoToBuilding> goToBuilding;
};
