/*
 * Checks whether a research may start or be finished early, then takes the payment and changes the
 * research inside one store batch. Refusals return before money or diamonds are touched, and the
 * result tells the page which reason applied.
 */
#include "data/ResearchActions.h"

#include "core/GameDataManager.h"
#include "core/GameEntry.h"
#include "core/Util.h"
#include "data/DataManager.h"
#include "data/ResearchSweetData.h"
#include "engine/store/KeyValueStore.h"

namespace research_actions {

namespace {
engine::KeyValueStore* SaveStore() {
  GameDataManager* data = GameEntry::GameData();
  return data ? data->Store() : nullptr;
}
}  // namespace

ResearchStart Start(ResearchSweetData& research) {
  DataManager* data = GameEntry::Data();
  if (!data) return ResearchStart::Locked;
  // The slot is checked first, so even a finished research answers Busy while another one runs.
  if (!data->CanResearch()) return ResearchStart::Busy;
  if (research.IsReserached() || research.InResearch() || !research.BoolEnoughDependy()) return ResearchStart::Locked;
  if (!research.EnoughMoney())
    return research.Price > data->CurCapacity() ? ResearchStart::OverVault : ResearchStart::NoMoney;
  engine::StoreBatch batch(SaveStore());
  // Started before paying, so a refusal costs nothing.
  if (!research.DoReserach()) return ResearchStart::Locked;
  data->UseMoney(research.Price);
  return ResearchStart::Started;
}

ResearchFinish FinishNow(ResearchSweetData& research, int* cost) {
  DataManager* data = GameEntry::Data();
  // Clamped because a due research has a negative remaining time until a fixed step completes it.
  // The cost is reported even when the call is then refused.
  const int diamonds = Util::Second2Diamond(std::max(0, research.RemainingTime()));
  if (cost) *cost = diamonds;
  if (!data || !research.InResearch() || research.IsReserached()) return ResearchFinish::NotRunning;
  if (data->Diamond() < diamonds) return ResearchFinish::NoDiamonds;
  engine::StoreBatch batch(SaveStore());
  data->UseDiamond(diamonds);
  research.DoStudy();
  return ResearchFinish::Finished;
}

}  // namespace research_actions
