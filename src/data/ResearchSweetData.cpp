/*
 * Keeps a research's progress in the store under keys that end in its ID, and derives its state
 * from those entries, the clock and its prerequisites. DoReserach sets the running flag and start
 * date and joins DataManager's running list; DoStudy marks it done, leaves the list and applies
 * the building buff. Payment and the limit on running research are left to the caller.
 */
#include "data/ResearchSweetData.h"

#include "core/EventID.h"
#include "core/EventManager.h"
#include "core/GameDataManager.h"
#include "core/GameEntry.h"
#include "data/DataManager.h"
#include "data/ServiceCalls.h"
#include "engine/log/Log.h"

using data_services::Data;
using data_services::Store;

bool Dependy::IsAchieved() const {
  // A running research does not satisfy type 1, and level 1 is enough for type 2. An unknown type
  // or a missing record is never achieved, which keeps the research locked.
  switch (Type) {
    case 1: {
      auto* research = Data().GetResearchSweetData(ID);
      return research != nullptr && research->IsReserached();
    }
    case 2: {
      auto* building = Data().GetSweetBuildingData(ID);
      return building != nullptr && building->Level() > 0;
    }
    case 3: {
      auto* building = Data().GetSweetBuildingData(ID);
      return building != nullptr && building->Level() >= Target;
    }
    default:
      return false;
  }
}

bool ResearchSweetData::InResearch() const { return Store().GetBool("InResearch" + ID, false); }

// Const because only the store changes, not the record.
void ResearchSweetData::SetInResearch(bool value) const { Store().SetBool("InResearch" + ID, value); }

bool ResearchSweetData::IsReserached() const { return Store().GetBool("Researched" + ID, false); }

void ResearchSweetData::SetIsReserached(bool value) const { Store().SetBool("Researched" + ID, value); }

engine::DateTime ResearchSweetData::ResearchDate() const {
  return Store().GetDateTime("ResearchDate" + ID, data_services::Now());
}

void ResearchSweetData::SetResearchDate(engine::DateTime date) const { Store().SetDateTime("ResearchDate" + ID, date); }

// Counts down from the stored start date, so time with the game closed counts too. It goes
// negative once overdue; with no stored date the full ResearchTime remains.
int ResearchSweetData::RemainingTime() const {
  return ResearchTime - data_services::SecondsSince(ResearchDate());
}

bool ResearchSweetData::EnoughMoney() const { return Data().Money() >= Price; }

bool ResearchSweetData::BoolEnoughDependy() const { return NoEnoughDependy() == nullptr; }

// Answers the first unmet condition as a pointer into this record, or null when all are met or the
// list is empty.
const ::Dependy* ResearchSweetData::NoEnoughDependy() const {
  for (const auto& condition : Dependy) {
    if (!condition.IsAchieved()) return &condition;
  }
  return nullptr;
}

// The order decides: a finished research stays Researched whatever its prerequisites say, and an
// unmet prerequisite hides a running one.
ResearchItemState ResearchSweetData::CurResearchItemState() const {
  if (IsReserached()) return ResearchItemState::Researched;
  if (!BoolEnoughDependy()) return ResearchItemState::CantResearch;
  if (InResearch()) return ResearchItemState::Researching;
  return ResearchItemState::CanResearch;
}

bool ResearchSweetData::DoReserach() {
  if (!BoolEnoughDependy()) {
    engine::Log::Error("研究的前置条件未完成，不能开始：" + ID);
    return false;
  }
  SetInResearch(true);
  SetIsReserached(false);
  SetResearchDate(data_services::Now());
  // The list keeps this pointer, so call DoReserach on the record in the table, not on a copy.
  Data().AddResearchingDatas(this);
  GameEntry::Event()->Send(EventID::RefreshStudyBuildsUI);
  GameEntry::Event()->Send(EventID::RefreshStudyBuildItemUI);
  return true;
}

void ResearchSweetData::DoStudy() {
  SetIsReserached(true);
  SetInResearch(false);
  Data().RemoveResearchingDatas(this);
  GameEntry::Event()->Send(EventID::RefreshStudyBuildsUI);
  GameEntry::Event()->Send(EventID::RefreshStudyBuildItemUI);
  // Other study types end here, with only the flags changed.
  if ((StudyType != 3 && StudyType != 4) || BuildingID.empty()) return;
  // The effect goes to the first building named; the other entries only describe the research.
  const std::string target = BuildingID.front();
  for (const auto& id : BuildingID) {
    if (id != target) continue;
    auto* building = Data().GetSweetBuildingData(id);
    if (!building) continue;
    if (StudyType == 3) {
      // Buffs add up across researches: a stored 10 and a number of 5 become 15.
      building->SetPriceBuffByResearch(building->PriceBuffByResearch() + number);
    } else {
      building->SetRevenueBuffByResearch(building->RevenueBuffByResearch() + number);
    }
  }
}
