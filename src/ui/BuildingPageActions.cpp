/*
 * Gives the building pages common actions that look up the game's managers through GameEntry at
 * each call and skip their work, or fall back to a plain value, when one is absent. Pages are
 * opened by handing a data record to the UI manager, and a construction passes its checks before
 * it writes anything. The two sprite setters share one helper and differ only in the atlas, while
 * ClickBinding keeps button and listener id together so that its own listener can be taken off
 * later.
 */
#include "ui/BuildingPageActions.h"

#include <memory>

#include "core/AtlasManager.h"
#include "core/GameDataManager.h"
#include "core/GameEntry.h"
#include "core/LocalizationManager.h"
#include "data/DataManager.h"
#include "data/SweetBuildingData.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "ui/UIManager.h"
#include "ui/UIPage_NoEnough.h"
#include "world/BuildingBase.h"
#include "world/CameraManager.h"
#include "world/MapManager.h"

namespace building_pages {

void ClickBinding::Bind(engine::ui::Button* button, std::function<void()> onClick) {
  // Runs before the null check, so binding to null still drops the old listener.
  Unbind();
  if (!button) return;
  button_ = engine::WeakRef<engine::ui::Button>(button);
  id_ = button->onClick.AddListener(std::move(onClick));
}

void ClickBinding::Unbind() {
  if (engine::ui::Button* b = button_.Get()) b->onClick.RemoveListener(id_);
  button_.Reset();
  id_ = 0;
}

void OpenAdGetReward(AdRewardType rewardType, bool onlyIfClosed) {
  UIManager* ui = GameEntry::UI();
  if (!ui) return;
  if (onlyIfClosed && ui->GetUI("UIPage_AdGetReward")) return;
  auto data = std::make_shared<UIPage_AdGetRewardData>();
  data->rewardType = rewardType;
  ui->OpenUI("UIPage_AdGetReward", PageLayer::PopUI, data);
}

void ShowShortfall(TipsType tipsType, bool adOnlyIfClosed) {
  // Any type but Diamond gets the money offer. adOnlyIfClosed can hold back this offer alone; the
  // notice below is opened either way.
  OpenAdGetReward(tipsType == TipsType::Diamond ? AdRewardType::Diamond : AdRewardType::Money, adOnlyIfClosed);
  UIPage_NoEnough::Open(tipsType);
}

void FlyToVault() {
  CameraManager* camera = GameEntry::Camera();
  MapManager* map = GameEntry::Map();
  if (!camera || !map) return;
  // The callback may run when the building is already gone; the weak reference then yields null
  // instead of a dangling pointer, and the page data carries that null.
  engine::WeakRef<BuildingBase> vault(map->GetBuildingBase(static_cast<int>(SweetBuildingID::金库)));
  camera->Move2Building(static_cast<int>(SweetBuildingID::金库), CameraMoveType::Unlock, [vault] {
    UIManager* ui = GameEntry::UI();
    if (!ui) return;
    auto data = std::make_shared<UIPage_TreasuryData>();
    data->BuildingBase = vault.Get();
    ui->OpenUI("UIPage_Treasury", PageLayer::PopUI, data);
  });
}

bool StartConstruction(BuildingBase& building) {
  DataManager* economy = GameEntry::Data();
  GameDataManager* store = GameEntry::GameData();
  if (!economy || !store || !building.Data) return false;
  const int price = building.Data->CurPrice();
  // Money equal to the price is enough: at a price of 500, 500 passes and 499 returns before
  // anything is written.
  if (economy->Money() < static_cast<double>(price)) return false;
  building.DoBuild();
  store->SetBool(building.BuildingStateKey(), true);
  economy->UseMoney(price);
  return true;
}

std::string Text(std::string_view key) {
  LocalizationManager* texts = GameEntry::Localization();
  return texts ? texts->GetValue(key) : std::string(key);
}

namespace {
void SetSprite(engine::ui::Image* image, AtlasType atlasType, std::string_view name, bool nativeSize) {
  if (!image) return;
  AtlasManager* atlas = GameEntry::Atlas();
  // Without an atlas the image loses its old sprite, and its size is left alone.
  image->sprite = atlas ? atlas->LoadSprite(atlasType, name) : nullptr;
  if (image->sprite && nativeSize) image->SetNativeSize();
}
}  // namespace

void SetUISprite(engine::ui::Image* image, std::string_view name, bool nativeSize) {
  SetSprite(image, AtlasType::UIAtlas, name, nativeSize);
}
void SetIconSprite(engine::ui::Image* image, std::string_view name, bool nativeSize) {
  SetSprite(image, AtlasType::IconAtlas, name, nativeSize);
}

void SetActive(engine::GameObject* node, bool active) {
  if (node && node->activeSelf() != active) node->SetActive(active);
}
void SetActive(engine::Transform* node, bool active) {
  if (node) SetActive(&node->gameObject(), active);
}
engine::Transform* NodeOf(engine::GameObject* node) { return node ? &node->transform() : nullptr; }

}  // namespace building_pages
