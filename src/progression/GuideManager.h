#pragma once
// Decides when a guide may start, runs its tree (assets/BehaviorTrees/<GuideID name>.json) on
// its own object, remembers which guides are complete and says whether one runs (IsInGuide,
// read by the pages, the world and the workers through GameEntry::Guide()).
//
// Each fixed step a guide that is not complete, whose condition holds and that is not yet
// pending is queued; the first queued guide starts once no pop-up page is open. A guide whose
// condition went false while it waited is dropped and offered again later.

#include <functional>
#include <map>
#include <vector>

#include "core/Component_Ex.h"
#include "core/Singleton.h"
#include "progression/GuideIDs.h"

namespace engine {
class BehaviorTree;
}

class GuideManager : public SingletonComponent<GuideManager, Component_Ex> {
 public:
  std::map<GuideID, std::function<bool()>> _dicGuides;
  std::vector<GuideID> _listGuides;
  engine::BehaviorTree* _behavior = nullptr;
  bool IsInGuide = false;

  static bool IsGuideClear(GuideID id);
  void CompleteGuide(GuideID id);
  void CheckGuide();
  void DoGuide();

  // The running game's answer, for callers that may run without a game or before start-up.
  static bool InGuide();

  void FixedUpdate() override;

 protected:
  void OnSingletonInit() override;
};
