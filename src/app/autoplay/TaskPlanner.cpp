/*
 * Works backwards from the open tasks to the one step that can be taken now. PlanNext settles
 * claims and the step reward first, then ForTask sends each open task to the Need functions, which
 * call one another through missing buildings, levels and research until they reach a purchase or a
 * wait. Pay checks a price against the vault's capacity and the money in hand. Nothing is stored
 * here between calls, so each plan starts from the game's current state.
 */
#include "app/autoplay/TaskPlanner.h"

#include "core/GameEntry.h"
#include "data/DataManager.h"
#include "data/ResearchSweetData.h"
#include "data/SweetBuildingData.h"
#include "data/SweetBuildingItemData.h"
#include "data/TaskRecords.h"
#include "progression/TaskManager.h"
#include "world/BuildingBase.h"
#include "world/MapManager.h"

namespace {

constexpr const char* kNull = "null";
constexpr int kDepthLimit = 8;  // prerequisites of prerequisites; the tables nest three deep
constexpr const char* kVault = "金库";

// One plan's view of the game: money and capacity are read once, so all tasks of a plan are
// weighed against the same amounts.
struct World {
  DataManager& data;
  MapManager& map;
  double money;
  double capacity;
};

// Answers 0 when the map has no building under that name.
int BuildingId(World& w, const std::string& name) {
  BuildingBase* b = w.map.GetBuildingBase(std::string_view(name));
  return b ? b->ID : 0;
}

// Keeps the kind, building and price of the intent it is given, so the caller can tell what is
// being waited for.
Intent Waiting(Intent intent, WaitReason reason, std::string why) {
  intent.wait = reason;
  intent.why = std::move(why);
  return intent;
}

// Money for a purchase: above the vault's capacity the vault must grow first.
Intent NeedVault(World& w, int depth);
Intent NeedLevelUp(World& w, SweetBuildingData& b, int depth);

// Capacity comes before money, since saving cannot help past it: with a price of 500, a capacity
// of 300 and 200 in hand, the answer is a vault step and not "saving up".
Intent Pay(World& w, Intent intent, int depth) {
  if (intent.price > w.capacity) {
    Intent vault = NeedVault(w, depth + 1);
    // NeedVault answers kind None when the vault is unknown, at its last level or nested too deep.
    if (vault.kind != IntentKind::None) return vault;
    return Waiting(intent, WaitReason::Stuck, "the price is above the vault's capacity and the vault cannot grow");
  }
  if (intent.price > w.money) return Waiting(intent, WaitReason::Money, "saving up");
  return intent;
}

Intent NeedBuild(World& w, SweetBuildingData& b, int depth) {
  Intent intent;
  intent.kind = IntentKind::Build;
  intent.building = BuildingId(w, b.ID);
  if (depth > kDepthLimit) return Waiting(intent, WaitReason::Stuck, "prerequisites nest too deep");
  if (b.InBuilding()) return Waiting(intent, WaitReason::Builder, b.ID + " is being built");
  if (!b.IsUnLockDependyBuilding()) {
    // The building it depends on becomes the goal, one level deeper.
    if (SweetBuildingData* dep = w.data.GetSweetBuildingData(b.DependyBuildingID)) return NeedBuild(w, *dep, depth + 1);
  }
  intent.price = b.CurPrice();
  intent = Pay(w, intent, depth);
  // Checked after the money, so a build that lacks both money and a free builder reports the
  // money.
  if (intent.actionable() && !w.map.CanBuilding()) return Waiting(intent, WaitReason::Builder, "the builder is busy");
  return intent;
}

// Follows missing prerequisites one at a time. gateBuilding stays the same through nested
// research, because the research is reached from that building's level gate.
Intent NeedResearch(World& w, const ResearchSweetData& r, int gateBuilding, int depth) {
  Intent intent;
  intent.kind = IntentKind::Research;
  intent.research = &r;
  intent.building = gateBuilding;
  if (depth > kDepthLimit) return Waiting(intent, WaitReason::Stuck, "prerequisites nest too deep");
  if (r.InResearch()) return Waiting(intent, WaitReason::Researcher, r.ID + " is being researched");
  if (const Dependy* missing = r.NoEnoughDependy()) {
    // Type 1 names another research; other types are looked up as a building.
    if (missing->Type == 1) {
      if (ResearchSweetData* pre = w.data.GetResearchSweetData(missing->ID)) return NeedResearch(w, *pre, gateBuilding, depth + 1);
    } else if (SweetBuildingData* b = w.data.GetSweetBuildingData(missing->ID)) {
      // An unlocked building is short of levels, so it is raised; a locked one has to be built
      // first.
      return b->IsUnlock() ? NeedLevelUp(w, *b, depth + 1) : NeedBuild(w, *b, depth + 1);
    }
    return Waiting(intent, WaitReason::Stuck, r.ID + " waits for " + missing->ID);
  }
  intent.price = r.Price;
  intent = Pay(w, intent, depth);
  if (intent.actionable() && !w.data.CanResearch()) return Waiting(intent, WaitReason::Researcher, "the researcher is busy");
  return intent;
}

// Compares the price with the money directly instead of calling Pay, which would come back here
// whenever a price exceeds the capacity. A vault already growing has its own wait reason,
// VaultBuilder, apart from the Builder wait of other buildings.
Intent NeedVault(World& w, int depth) {
  SweetBuildingData* vault = w.data.GetSweetBuildingData(kVault);
  Intent intent;
  if (!vault || vault->IsMaxLevel() || depth > kDepthLimit) return intent;
  intent.kind = IntentKind::LevelUp;
  intent.building = BuildingId(w, kVault);
  if (vault->InBuilding()) return Waiting(intent, WaitReason::VaultBuilder, "the vault is growing");
  if (!vault->CompleteDependyResearch()) {
    if (ResearchSweetData* r = w.data.GetResearchSweetData(vault->CurDependyResearchID()))
      return NeedResearch(w, *r, intent.building, depth + 1);
  }
  intent.price = vault->CurPrice();
  if (intent.price > w.money) return Waiting(intent, WaitReason::Money, "saving up for the vault");
  return intent;
}

// Answers one step towards the next level, in this order: the item purchases, the gating research,
// then the level itself. Later calls find the next step once the game has moved on.
Intent NeedLevelUp(World& w, SweetBuildingData& b, int depth) {
  if (!b.IsUnlock()) return NeedBuild(w, b, depth + 1);
  if (b.ID == kVault) return NeedVault(w, depth);
  Intent intent;
  intent.kind = IntentKind::LevelUp;
  intent.building = BuildingId(w, b.ID);
  if (depth > kDepthLimit) return Waiting(intent, WaitReason::Stuck, "prerequisites nest too deep");
  if (b.InBuilding()) return Waiting(intent, WaitReason::Builder, b.ID + " is being upgraded");
  if (b.IsMaxLevel()) return Waiting(intent, WaitReason::Stuck, b.ID + " is at its last level");
  // The level-up is offered once every item of the level is full: the cheapest first.
  const SweetBuildingItemData* cheapest = nullptr;
  for (const std::string& id : b.CurBuildingItem()) {
    const SweetBuildingItemData* item = w.data.GetSweetBuildingItemData(id);
    // The strict comparison keeps the earlier item when two cost the same.
    if (item && !item->IsMaxLevel() && (!cheapest || item->CurPrice() < cheapest->CurPrice())) cheapest = item;
  }
  if (cheapest) {
    Intent buy;
    buy.kind = IntentKind::BuyItem;
    buy.building = intent.building;
    buy.item = cheapest;
    buy.price = cheapest->CurPrice();
    return Pay(w, buy, depth);
  }
  if (!b.CompleteDependyResearch()) {
    if (ResearchSweetData* r = w.data.GetResearchSweetData(b.CurDependyResearchID()))
      return NeedResearch(w, *r, intent.building, depth + 1);
    return Waiting(intent, WaitReason::Stuck, b.ID + " waits for an unknown research");
  }
  intent.price = b.CurPrice();
  intent = Pay(w, intent, depth);
  if (intent.actionable() && !w.map.CanBuilding()) return Waiting(intent, WaitReason::Builder, "the builder is busy");
  return intent;
}

// Matches by Type and not by the target's ID, so the purchase may be an item of the current level
// other than the target itself.
Intent NeedItemKind(World& w, SweetBuildingData& b, const SweetBuildingItemData& target, int depth) {
  if (!b.IsUnlock()) return NeedBuild(w, b, depth + 1);
  for (const std::string& id : b.CurBuildingItem()) {
    const SweetBuildingItemData* item = w.data.GetSweetBuildingItemData(id);
    if (item && item->Type == target.Type && !item->IsMaxLevel()) {
      Intent buy;
      buy.kind = IntentKind::BuyItem;
      buy.building = BuildingId(w, b.ID);
      buy.item = item;
      buy.price = item->CurPrice();
      return Pay(w, buy, depth);
    }
  }
  // Every item of that kind is full at this level: the next level brings the next one.
  return NeedLevelUp(w, b, depth + 1);
}

Intent ForTask(World& w, const SweetTaskData& task) {
  Intent none;
  SweetBuildingData* b = w.data.GetSweetBuildingData(task.BuildingID);
  if (!b) return Waiting(none, WaitReason::Stuck, task.ID + " names no building");
  Intent intent;
  switch (task.Type) {
    case 1: intent = NeedBuild(w, *b, 0); break;
    case 2: intent = NeedLevelUp(w, *b, 0); break;
    case 3: {
      const SweetBuildingItemData* target = w.data.GetSweetBuildingItemData(task.TargetID);
      if (!target) return Waiting(none, WaitReason::Stuck, task.ID + " names no item");
      intent = NeedItemKind(w, *b, *target, 0);
      break;
    }
    default: return Waiting(none, WaitReason::Stuck, task.ID + " has an unknown type");
  }
  // Set last, so that a purchase for a prerequisite still names the task it serves.
  intent.task = &task;
  return intent;
}

}  // namespace

const char* WaitReasonName(WaitReason reason) {
  switch (reason) {
    case WaitReason::None: return "none";
    case WaitReason::Money: return "money";
    case WaitReason::Builder: return "builder";
    case WaitReason::VaultBuilder: return "vault";
    case WaitReason::Researcher: return "researcher";
    case WaitReason::Stuck: return "stuck";
  }
  return "none";
}

Intent PlanNext(double greed) {
  Intent none;
  DataManager* data = GameEntry::Data();
  MapManager* map = GameEntry::Map();
  TaskManager* tasks = GameEntry::Task();
  if (!data || !map || !tasks || tasks->IsCompleteAllTask()) return none;
  World w{*data, *map, data->Money(), static_cast<double>(data->CurCapacity())};
  // The task bubble claims the first open task; the others wait their turn there.
  std::vector<const SweetTaskData*> open;
  bool any = false;
  // Only the first uncompleted task may be claimed. With the first at 2 of 5 and the second at 3
  // of 3, the second is neither claimed nor planned for, and the first is worked on.
  for (const SweetTaskData* task : tasks->GetStateTaskDatas()) {
    if (task->IsCompleted()) continue;
    const bool ready = task->CurCount() >= task->NeedCount;
    if (ready && !any) {
      Intent claim;
      claim.kind = IntentKind::ClaimTask;
      claim.task = task;
      return claim;
    }
    any = true;
    if (!ready) open.push_back(task);
  }
  if (!any) {
    Intent reward;
    reward.kind = IntentKind::StepReward;
    return reward;
  }
  // Nothing can be bought now: report the first wait that time will end, else the first.
  Intent first, stuck;
  // The first task with a step to take now wins, in list order. Otherwise one wait is remembered
  // per slot: the earliest that is not stuck, and the earliest stuck one.
  for (const SweetTaskData* task : open) {
    Intent intent = ForTask(w, *task);
    if (intent.actionable()) return intent;
    Intent& slot = intent.wait == WaitReason::Stuck ? stuck : first;
    if (slot.wait == WaitReason::None) slot = intent;
  }
  Intent wait = first.wait != WaitReason::None ? first : stuck;
  // Waiting on time, not on money: a greedy player spends some of the money on the cheapest
  // item anywhere meanwhile.
  if (greed > 0 && wait.wait != WaitReason::Money) {
    Intent spare;
    for (SweetBuildingData& b : data->GetAllSweetBuildingData()) {
      if (!b.IsUnlock() || b.ID == kVault) continue;
      for (const std::string& id : b.CurBuildingItem()) {
        const SweetBuildingItemData* item = data->GetSweetBuildingItemData(id);
        // With greed 0.25 and 1000 in hand, items up to 250 qualify.
        if (!item || item->IsMaxLevel() || item->CurPrice() > greed * w.money) continue;
        if (spare.item && item->CurPrice() >= spare.price) continue;
        spare.kind = IntentKind::BuyItem;
        spare.building = BuildingId(w, b.ID);
        spare.item = item;
        spare.price = item->CurPrice();
      }
    }
    if (spare.item) return spare;
  }
  return wait;
}
