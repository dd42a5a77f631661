#pragma once
// What the autoplayer wants next: it reads the current task step as a player reads the task
// list and the building pages (levels, prices, item levels, the builder's and the
// researcher's countdowns) and answers the one thing to do now, or what it is waiting for.
// It only reads.

#include <string>

struct ResearchSweetData;
struct SweetBuildingItemData;
struct SweetTaskData;

enum class IntentKind {
  None,       // nothing left to do in this step (every task claimed, or the chain has ended)
  ClaimTask,  // the first open task is ready: its reward waits in the task bubble
  StepReward, // every task of the step is claimed: the step's reward box waits
  Build,      // build `building` from its build page
  LevelUp,    // raise `building` a level from its upgrade page (the vault from its own page)
  BuyItem,    // buy the next level of `item` on `building`'s upgrade page
  Research,   // start `research`, reached from the level gate of `building`
};

enum class WaitReason { None, Money, Builder, VaultBuilder, Researcher, Stuck };

struct Intent {
  IntentKind kind = IntentKind::None;
  WaitReason wait = WaitReason::None;  // when not None, the intent cannot be acted on yet
  int building = 0;                    // SweetBuildingID of the page to open
  const SweetBuildingItemData* item = nullptr;
  const ResearchSweetData* research = nullptr;
  const SweetTaskData* task = nullptr;  // the task it advances
  double price = 0;
  std::string why;  // for the log of waits and dead ends

  bool actionable() const { return kind != IntentKind::None && wait == WaitReason::None; }
};

const char* WaitReasonName(WaitReason reason);

// The next intent for the current task step: the first task's reward to claim, then the step's
// reward box, then the first task whose next purchase can be made now, else the first task's
// wait. While that wait is for the builder, the vault or the researcher, a greedy player
// (greed > 0) buys the cheapest item of any building that costs at most greed x money.
Intent PlanNext(double greed);
