/*
 * Queues guides whose condition holds and runs them one at a time. FixedUpdate polls through
 * CheckGuide, DoGuide claims IsInGuide and starts the Ready2Guide routine, and that routine loads
 * the guide's behaviour tree. The running guide stays at the front of _listGuides until
 * CompleteGuide removes it and starts the next.
 */
#include "progression/GuideManager.h"

#include <algorithm>
#include <string>

#include "core/GameDataManager.h"
#include "core/GameEntry.h"
#include "core/GameManager.h"
#include "core/UserData.h"
#include "engine/bt/BehaviorTree.h"
#include "engine/log/Log.h"
#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "ui/UIManager.h"

namespace {

std::string CompletionKey(GuideID id) { return std::string(UserData::GuideID) + std::string(EnumName(id)); }

engine::Routine Ready2Guide(GuideManager* self) {
  auto noPopUp = [] {
    UIManager* ui = GameEntry::UI();
    // Without a UI manager there is nothing to wait for, so the routine goes on.
    return !ui || ui->GetAllPopUICount() == 0;
  };
  co_await engine::WaitUntil(noPopUp);
  if (self->_listGuides.empty()) {
    self->IsInGuide = false;
    co_return;
  }
  const GuideID id = self->_listGuides.front();
  auto it = self->_dicGuides.find(id);
  if (it != self->_dicGuides.end() && it->second && it->second()) {
    if (!self->_behavior) self->_behavior = self->gameObject().AddComponent<engine::BehaviorTree>();
    self->_behavior->startWhenEnabled = false;
    if (self->_behavior->Load(EnumName(id))) {
      self->_behavior->EnableBehavior();
    } else {
      engine::Log::Error("引导行为树加载失败:" + std::string(EnumName(id)));
    }
    co_return;
  }
  // The flag must be cleared before DoGuide, which returns at once while it is set.
  self->IsInGuide = false;
  self->_listGuides.erase(self->_listGuides.begin());
  self->DoGuide();
}

}  // namespace

SW_REGISTER_SERVICE(Guide, GuideManager);

bool GuideManager::InGuide() {
  GuideManager* guide = GameEntry::Guide();
  return guide && guide->IsInGuide;
}

bool GuideManager::IsGuideClear(GuideID id) {
  GameDataManager* data = GameEntry::GameData();
  return data && data->GetInt(CompletionKey(id), 0) == 1;
}

void GuideManager::OnSingletonInit() {
  _dicGuides.clear();
  _dicGuides[GuideID::新手引导] = [] {
    GameManager* gm = GameEntry::GM();
    return gm && gm->PlayGuide;
  };
  // Finished guides leave the map, so CheckGuide no longer evaluates their conditions.
  std::erase_if(_dicGuides, [](const auto& entry) { return IsGuideClear(entry.first); });
  _listGuides.clear();
  IsInGuide = false;
}

void GuideManager::FixedUpdate() { CheckGuide(); }

void GuideManager::CheckGuide() {
  for (const auto& [id, condition] : _dicGuides) {
    if (IsGuideClear(id) || !condition || !condition()) continue;
    if (std::find(_listGuides.begin(), _listGuides.end(), id) != _listGuides.end()) continue;
    _listGuides.push_back(id);
    DoGuide();
  }
}

void GuideManager::DoGuide() {
  if (_listGuides.empty() || IsInGuide) return;
  // Set before the routine starts, so guides queued during the pop-up wait do not start a second
  // one.
  IsInGuide = true;
  StartRoutine(Ready2Guide(this), "Ready2Guide");
}

void GuideManager::CompleteGuide(GuideID id) {
  // Stored before the guide leaves the queue, so the next CheckGuide does not queue it again.
  if (GameDataManager* data = GameEntry::GameData()) data->SetInt(CompletionKey(id), 1);
  IsInGuide = false;
  auto it = std::find(_listGuides.begin(), _listGuides.end(), id);
  if (it != _listGuides.end()) {
    _listGuides.erase(it);
    DoGuide();
  }
}
