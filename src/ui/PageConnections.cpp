/*
 * Fills the hooks through which the world and the tasks open building pages. Both end in
 * OpenBuildingPage, which picks the data record by page name; the task hook first looks up the
 * building and sends the camera there. ConnectPageHooks has to run before either hook can lead to
 * a page.
 */
#include "ui/PageConnections.h"

#include <glm/vec3.hpp>

#include "core/GameEntry.h"
#include "engine/log/Log.h"
#include "progression/ProgressionHooks.h"
#include "ui/UIManager.h"
#include "ui/UIPageData.h"
#include "world/BuildingBase.h"
#include "world/CameraManager.h"
#include "world/MapManager.h"
#include "world/WorldHooks.h"

namespace {

// The record each building page expects, with the building (and the task a "go" brought).
engine::ui::PanelDataPtr BuildingPageData(const std::string& pageName, BuildingBase* building, SweetTaskData* task) {
  if (pageName == "UIPage_Build") {
    auto d = std::make_shared<UIPage_BuildData>();
    d->BuildingBase = building;
    return d;
  }
  if (pageName == "UIPage_UpgradeAndStaff") {
    auto d = std::make_shared<UIPage_UpgradeAndStaffData>();
    d->BuildingBase = building;
    d->gotoTaskData = task;
    return d;
  }
  if (pageName == "UIPage_Treasury") {
    auto d = std::make_shared<UIPage_TreasuryData>();
    d->BuildingBase = building;
    return d;
  }
  // Another page name is still passed on to be opened, only with no record attached.
  return nullptr;
}

void OpenBuildingPage(const std::string& pageName, BuildingBase* building, SweetTaskData* task) {
  if (UIManager* ui = GameEntry::UI()) ui->OpenUI(pageName, PageLayer::PopUI, BuildingPageData(pageName, building, task));
}

}  // namespace

void ConnectPageHooks() {
  WorldHooks::openPage = [](const std::string& pageName, BuildingBase* building) {
    OpenBuildingPage(pageName, building, nullptr);
  };
  ProgressionHooks::goToBuilding = [](const std::string& buildingID, const std::string& pageName, SweetTaskData* task) {
    MapManager* map = GameEntry::Map();
    BuildingBase* building = map ? map->GetBuildingBase(buildingID) : nullptr;
    if (!building) {
      engine::Log::Warning("任务前往: 找不到建筑 " + buildingID);
      return;
    }
    // The building may be gone by the time the camera arrives; then no page opens.
    engine::WeakRef<BuildingBase> ref(building);
    auto open = [ref, pageName, task] {
      if (BuildingBase* b = ref.Get()) OpenBuildingPage(pageName, b, task);
    };
    CameraManager* camera = GameEntry::Camera();
    // Without a camera there is no flight to wait for, so the page opens at once.
    if (!camera) {
      open();
      return;
    }
    camera->Move2Building(building, CameraMoveType::Unlock, open, glm::vec3(0.0f));
  };
}
