#pragma once
// A research: bought with money, runs on a wall-clock timer, and buffs a building when done.

#include <string>
#include <vector>

#include "data/BaseData.h"
#include "data/DataEnums.h"
#include "engine/time/DateTime.h"

// One condition that must hold before a research can start.
struct Dependy {
  int Type = 0;  // 1 research completed, 2 building built, 3 building level >= Target
  std::string ID;
  int Target = 0;

  bool IsAchieved() const;
};

struct ResearchSweetData : BaseData {
  static constexpr const char* TypeName = "ResearchSweetData";

  int StudyID = 0;
  std::string Name;
  std::string Des;
  std::string IconName;
  int Price = 0;
  int ResearchTime = 0;
  int costDiamond = 0;
  std::vector<::Dependy> Dependy;
  int StudyType = 0;  // 3 lowers prices, 4 raises revenue
  std::vector<std::string> BuildingID;
  int Index = 0;
  int number = 0;

  bool InResearch() const;
  void SetInResearch(bool value) const;
  bool IsReserached() const;
  void SetIsReserached(bool value) const;
  engine::DateTime ResearchDate() const;
  void SetResearchDate(engine::DateTime date) const;
  int RemainingTime() const;
  bool EnoughMoney() const;
  bool BoolEnoughDependy() const;
  const ::Dependy* NoEnoughDependy() const;
  ResearchItemState CurResearchItemState() const;
  // Starts it; refused (with an error log, answering false) while a prerequisite is not met,
  // whoever asks.
  bool DoReserach();
  void DoStudy();
};

// A research building of the research pages.
struct SweetResearchUIData : BaseData {
  static constexpr const char* TypeName = "SweetResearchUIData";

  int StudyID = 0;
  std::string Name;
  std::string Des;
  std::string IconName;
};
