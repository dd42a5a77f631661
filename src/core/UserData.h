#pragma once
// The keys of the player-state store. Composed keys are plain concatenations without
// separators: UserData::BuildingLevel + record.ID, EnumName(type) + ..., and so on.
// (RevenueBuffByResearch keeps its old text "RevenueBuffByStaff": saves depend on it.)

class UserData {
 public:
  // Economy and start-up.
  static constexpr const char* Money = "Money";                                // double, 500
  static constexpr const char* Diamond = "Diamond";                            // double, 0
  static constexpr const char* ExitGameTime = "ExitGameTime";                  // date-time
  static constexpr const char* EnableOfflineMode = "EnableOfflineMode";        // bool
  static constexpr const char* DoubleMoneyDate = "DoubleMoneyDate";            // date-time
  static constexpr const char* DoubleMoneyTotalTime = "DoubleMoneyTotalTime";  // double
  static constexpr const char* SweetRainDate = "SweetRainDate";                // date-time
  static constexpr const char* InSweetRaining = "InSweetRaining";              // bool
  static constexpr const char* OfflineDate = "OfflineDate";                    // date-time
  static constexpr const char* GameLoading = "GameLoading";                    // bool

  // Buildings (prefix + record ID, unless noted).
  static constexpr const char* BuildingLevel = "BuildingLevel";              // int, 0
  static constexpr const char* InBuilding = "InBuilding";                    // bool
  static constexpr const char* BuildDate = "BuildDate";                      // date-time
  static constexpr const char* PriceBuffByResearch = "PriceBuffByResearch";  // int, 0
  static constexpr const char* RevenueBuffByResearch = "RevenueBuffByStaff";  // int, 0
  // + EmployeeType member name + building Name; int, 1
  static constexpr const char* EmployeeNum = "EmployeeNum";
  static constexpr const char* ConveyorBeltNum = "ConveyorBeltNum";  // + Name; int, 1
  // + level + Name + stage (decimal); bool
  static constexpr const char* BuildingReward = "BuildingReward";
  // object name of the building + this; bool
  static constexpr const char* BuildingState = "BuildingState";

  // Building items, staff and research.
  static constexpr const char* BuildingItemLevel = "BuildingItemLevel";  // item or staff ID; int
  static constexpr const char* Researched = "Researched";                // bool
  static constexpr const char* InResearch = "InResearch";                // bool
  static constexpr const char* ResearchDate = "ResearchDate";            // date-time

  // Tasks.
  static constexpr const char* TaskStateID = "TaskStateID";    // int, 1
  static constexpr const char* TaskID = "TaskID";              // + ID; bool
  static constexpr const char* CompleteTask = "CompleteTask";  // + step; bool

  // Daily and online rewards.
  static constexpr const char* DateNow = "DateNow";                              // date-time
  static constexpr const char* DateNowHasGet = "DateNowHasGet";                  // bool
  static constexpr const char* CurDay = "CurDay";                                // int, 1
  static constexpr const char* DayLoop = "DayLoop";                              // int, 0
  static constexpr const char* OnlineTimes = "OnlineTimes";                      // int, 0
  static constexpr const char* CurOnline = "CurOnline";                          // int, 1
  static constexpr const char* OnlineLoop = "OnlineLoop";                        // int, 0
  static constexpr const char* HasGetAllOnlineReward = "HasGetAllOnlineReward";  // bool

  // Factory world, pages and tutorial.
  static constexpr const char* RawProductBoxNum = "RawProductBoxNum";  // + box object name; int
  // store object name + this; int
  static constexpr const char* SweetProductNumber = "SweetProductNumber";
  static constexpr const char* CreateAirState = "CreateAirState";  // + station object name; bool
  static constexpr const char* AircraftOrderSendDate = "AircraftOrderSendDate";  // date-time
  static constexpr const char* CompeletAdData = "CompeletAdData";  // + panel object name; date-time
  static constexpr const char* GuideID = "GuideID";                // + GuideID member name; bool
  static constexpr const char* GuideDialogueNumber = "GuideDialogueNumber";  // int, 0
  static constexpr const char* Language = "Language";                        // object
  static constexpr const char* Vibrate = "Vibrate";                          // bool, true
  static constexpr const char* HasRate = "HasRate";                          // bool
  // The settings page's volumes (0..1); absent: full volume.
  static constexpr const char* BGMVolume = "BGMVolume";                      // float
  static constexpr const char* SoundVolume = "SoundVolume";                  // float
  static constexpr const char* eventID_ = "eventID_";                        // + event name; int
};
