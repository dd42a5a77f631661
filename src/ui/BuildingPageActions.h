#pragma once
// What the building pages share: the shortfall pages (the rewarded-advertisement offer and
// the short notice), the flight to the vault when a price is more than the vault can hold,
// the sprites and texts of the pages, and the order of the writes that start a construction.

#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/Object.h"
#include "engine/ui/Selectable.h"

#include "data/DataEnums.h"
#include "ui/UIPageData.h"

class BuildingBase;
namespace engine::ui {
class Image;
class Graphic;
}  // namespace engine::ui
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace building_pages {

// One click listener a page adds to a button: binding again replaces it, so that a listener
// is never added twice, and the button's own listeners (a MyButton's sound) stay.
class ClickBinding {
 public:
  void Bind(engine::ui::Button* button, std::function<void()> onClick);
  void Unbind();

 private:
  engine::WeakRef<engine::ui::Button> button_;
  engine::ui::UIEvent<>::Id id_ = 0;
};

// UIPage_AdGetReward for that reward; with onlyIfClosed nothing when one is already open.
void OpenAdGetReward(AdRewardType rewardType, bool onlyIfClosed = false);
// Not enough money or diamonds: the rewarded-advertisement offer and the notice.
void ShowShortfall(TipsType tipsType, bool adOnlyIfClosed = false);
// Flies the camera to the vault (move type Unlock) and opens its page there.
void FlyToVault();

// Starts a construction or upgrade of the building for its price: the timer and
// "BuildingState" are stored before the money is taken, so that a kill between the writes
// never leaves the money spent without the construction. False (nothing written) when the
// money is short.
bool StartConstruction(BuildingBase& building);

// The localized text of a key.
std::string Text(std::string_view key);
// A sprite of the UI atlas, or of the icon atlas, at its native size unless told otherwise.
void SetUISprite(engine::ui::Image* image, std::string_view name, bool nativeSize = true);
void SetIconSprite(engine::ui::Image* image, std::string_view name, bool nativeSize = true);
void SetActive(engine::GameObject* node, bool active);
void SetActive(engine::Transform* node, bool active);
// The node's transform of a bound child, or null.
engine::Transform* NodeOf(engine::GameObject* node);

}  // namespace building_pages
