/*
 * Lets the world open pages and ask for guide and milestone flags at any time: a page request
 * without an opener becomes a warning, and flags read as false while there is no game data.
 */
#include "world/WorldHooks.h"

#include "core/GameDataManager.h"
#include "core/GameEntry.h"
#include "core/UserData.h"
#include "engine/log/Log.h"
#include "progression/GuideManager.h"
#include "ui/UIManager.h"

void WorldHooks::Open(const std::string& pageName, BuildingBase* building) {
  if (!openPage) {
    engine::Log::Warning("页面未打开(页面管理器未就绪): " + pageName);
    return;
  }
  openPage(pageName, building);
}

bool WorldHooks::IsInGuide() { return GuideManager::InGuide(); }

bool WorldHooks::GuideCompleted() {
  GameDataManager* data = GameEntry::GameData();
  return data && data->GetBool(std::string(UserData::GuideID) + "新手引导");
}

bool WorldHooks::GuideKey(const char* key) {
  GameDataManager* data = GameEntry::GameData();
  return data && data->GetBool(key);
}

// Without game data the value is dropped silently.
void WorldHooks::SetGuideKey(const char* key, bool value) {
  if (GameDataManager* data = GameEntry::GameData()) data->SetBool(key, value);
}
