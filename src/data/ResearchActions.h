#pragma once
// Starting a research and finishing one at once for diamonds, as every page does it. The
// money or diamonds and the research's own flags are written in one store batch, so a kill
// of the game keeps both or neither.

struct ResearchSweetData;

enum class ResearchStart {
  Started,
  Busy,        // the one research slot is taken
  Locked,      // a prerequisite is not done (or it is done or running already)
  NoMoney,     // money < price, and the price fits the vault
  OverVault,   // money < price, and the price is above the vault's capacity
};

enum class ResearchFinish {
  Finished,
  NotRunning,  // already done (a second press in the same frame) or never started
  NoDiamonds,
};

namespace research_actions {

ResearchStart Start(ResearchSweetData& research);
// Costs Second2Diamond(RemainingTime); `cost` receives it when not null.
ResearchFinish FinishNow(ResearchSweetData& research, int* cost = nullptr);

}  // namespace research_actions
