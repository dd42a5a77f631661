/*
 * Takes a building from locked through construction to each new level, and drives the countdown
 * and bubble widgets over it. Init has to run first: it binds the record, widgets and effects, and
 * the timer, build and event methods return at once while Data is null. DoBuild marks the record
 * as under construction, FixedUpdate watches the time left, and OnBuildComplete applies the
 * result. The answers asked for most often are cached against the store, so the fixed step stays
 * cheap.
 */
#include "world/BuildingBase.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/GameDataManager.h"
#include "core/GameEntry.h"
#include "core/PoolManager.h"
#include "core/UserData.h"
#include "data/DataIDs.h"
#include "data/DataManager.h"
#include "data/ServiceCalls.h"
#include "data/SweetBuildingData.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/log/Log.h"
#include "engine/render/SceneShapes.h"
#include "engine/render/View.h"
#include "engine/res/Fields.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "core/Util.h"
#include "world/MapManager.h"
#include "world/WorkersBridge.h"

namespace {
// Empty references are skipped, so a scene may leave these fields unset.
void SetActive(const engine::WeakRef<engine::GameObject>& g, bool active) {
  if (engine::GameObject* o = g.Get()) o->SetActive(active);
}
void SetActive(engine::Component* c, bool active) {
  if (c) c->gameObject().SetActive(active);
}
}  // namespace

std::string BuildingBase::IDName() const { return EnumName(static_cast<SweetBuildingID>(ID)); }
std::string BuildingBase::BuildingStateKey() const { return gameObject().name() + UserData::BuildingState; }

int BuildingBase::PairedFirstFactoryID(int id) { return IsSecondFactoryID(id) ? id - 1 : 0; }

void BuildingBase::Init() {
  DataManager* data = GameEntry::Data();
  Data = data ? data->GetSweetBuildingData(static_cast<SweetBuildingID>(ID)) : nullptr;
  EmployeeManagers = workers_bridge::FindEmployeeManagers(gameObject());
  CanBuildTip = GetComponentInChildren<CanBuildTips>(true);
  HeadTimeTips = GetComponentInChildren<BuildingHeadTimeTips>(true);

  UpgradePSPoint = nullptr;
  // Looks at direct children only and stops at the first match; without one, UpgradePS is not
  // assigned here and the upgrade effect is skipped.
  for (engine::Transform* child : transform().children())
    if (child->gameObject().name() == "UpgradeTXPoint") {
      UpgradePSPoint = child;
      break;
    }
  if (UpgradePSPoint) {
    if (PoolManager* pool = GameEntry::Pool()) {
      if (engine::GameObject* fx = pool->CreateObject("TX_Pr_UP" + IDName(), UpgradePSPoint)) {
        // The local pose is reset so that the effect sits exactly on the point, whatever transform
        // the pool handed it over with.
        fx->transform().SetLocalPosition(glm::vec3(0));
        fx->transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
        fx->transform().SetLocalScale(glm::vec3(1));
        UpgradePS = fx->GetComponentInChildren<engine::ParticleSystem>(true);
      }
    }
  }
  // Hidden before the record is checked, so a building without data shows no bubble either.
  if (CanBuildTip) CanBuildTip->Hide();
  if (!Data) {
    engine::Log::Error("建筑没有配置数据: " + gameObject().name());
    return;
  }
  for (EmployeeManager* m : EmployeeManagers) workers_bridge::Init(m, Data);

  // These three have no locked phase here: a level of 0 is raised at once, and the return leaves
  // the lock objects untouched and isSecondFactory as it was.
  if (ID == 9 || ID == 10 || ID == 11) {
    if (Data->Level() == 0) Data->DoLevelUp();
    return;
  }
  isSecondFactory = IsSecondFactoryID(ID);
  const bool unlocked = Data->IsUnlock();
  SetActive(objLock, !unlocked);
  SetActive(objUnLock, unlocked);
  if (!isSecondFactory) return;

  SetActive(HeadTimeTips, false);
  if (unlocked) {
    SetActive(BuildAddAni, false);
    SetActive(BuildSmoke.Get(), false);
    SetActive(BuildChuiziAni, false);
    return;
  }
  SetActive(BuildAddAni, true);
  // A construction whose time ran out before Init shows no countdown and keeps BuildAddAni on;
  // FixedUpdate then finds no time left and completes it.
  if (Data->InBuilding()) {
    if (Data->RemainingTime() > 0) {
      SetActive(HeadTimeTips, true);
      SetActive(BuildChuiziAni, true);
      SetActive(BuildAddAni, false);
      if (auto* smoke = BuildSmoke.Get()) {
        smoke->gameObject().SetActive(true);
        smoke->Play();
      }
    }
    return;
  }
  SetActive(BuildSmoke.Get(), false);
  SetActive(BuildChuiziAni, false);
}

void BuildingBase::FixedUpdate() {
  if (!Data) return;
  // Only the under-construction flag is cached. The time left moves with the clock, not with the
  // store, so it is read afresh.
  if (InBuildingNow() && Data->RemainingTime() <= 0) {
    OnBuildComplete();
    if (GameDataManager* store = GameEntry::GameData()) store->SetBool(BuildingStateKey(), false);
    // Sent last, so that listeners refresh from the state after completion.
    if (EventManager* bus = GameEntry::Event()) bus->Send(EventID::RefreshDataUI);
  }
  timer += engine::Time::fixedDeltaTime();
  // Completion is checked in every step, the widgets only after at least 0.2 s. The timer restarts
  // from zero and drops the overshoot: steps of 0.15 s would refresh every 0.3 s.
  if (timer < 0.2f) return;
  timer = 0;
  // In the last second the bar keeps its previous reading until completion takes over.
  if (InBuildingNow() && HeadTimeTips && Data->RemainingTime() >= 1)
    HeadTimeTips->UpdateBuildTime(Data->RemainingTime(), Data->CurBuildTime());
  TickBubble();
}

void BuildingBase::TickBubble() {
  if (!CanBuildTip) return;
  BubbleDue() ? CanBuildTip->PlayTip() : CanBuildTip->Hide();
}

// Without a store nothing is cached and compute runs on each call. A different record discards the
// old answer first, so one building's result is never returned for another. Compute must depend on
// the store and tables alone, because a change anywhere else does not cause it to run again.
template <typename Compute>
bool BuildingBase::StoreAnswer::Of(const SweetBuildingData* record, Compute compute) {
  GameDataManager* game = GameEntry::GameData();
  if (!game) return compute();
  if (record != data) *this = {record, {}};
  return answer.Of(*game, compute);
}

// Asked in every fixed step: read again only when the store changed.
bool BuildingBase::InBuildingNow() {
  return inBuilding_.Of(Data, [this] { return Data->InBuilding(); });
}

bool BuildingBase::BubbleDue() {
  return bubble_.Of(Data, [this] { return AffordableWithEveryRewardTaken(); });
}

// True only for an unlocked building below its maximum level, with money at least equal to the
// price, and with every reward of the current stage passing CheckReward. An empty reward list
// passes, and ID 11 skips the rewards altogether. Data is used unchecked because FixedUpdate has
// already returned if it is null.
bool BuildingBase::AffordableWithEveryRewardTaken() const {
  DataManager* data = GameEntry::Data();
  const bool affordable = data && Data->IsUnlock() && !Data->IsMaxLevel() &&
                          data->Money() >= static_cast<double>(Data->CurPrice());
  if (!affordable) return false;
  if (ID != 11) {
    for (const BuildStageRewardData& reward : Data->CurBuildStageRewardData())
      if (!reward.CheckReward()) return false;
  }
  return true;
}

// The date and flag are written for first builds and upgrades alike, but the construction visuals
// belong to locked buildings, so an upgrade returns before them.
void BuildingBase::DoBuild() {
  if (!Data) return;
  Data->SetBuildDate(engine::Clock::Now());
  Data->SetInBuilding(true);
  if (Data->IsUnlock()) return;
  if (HeadTimeTips) {
    // Filled before its node is shown, so the bar does not appear with an old time.
    HeadTimeTips->UpdateBuildTime(Data->RemainingTime(), Data->CurBuildTime());
    SetActive(HeadTimeTips, true);
  }
  SetActive(BuildAddAni, false);
  SetActive(BuildChuiziAni, true);
  if (auto* smoke = BuildSmoke.Get()) {
    smoke->gameObject().SetActive(true);
    smoke->Play();
  }
}

// Shared by the timed and the diamond path. The unlock state is read before DoLevelUp, so the
// branch taken reflects the building as it was during construction: an upgrade only plays a sound,
// a first build also swaps the lock objects and plays the finish effect.
void BuildingBase::OnBuildComplete() {
  if (!Data) return;
  if (Data->IsUnlock()) {
    data_services::PlaySound("TX_Sn_LevelUp");
  } else {
    if (PoolManager* pool = GameEntry::Pool()) {
      if (engine::GameObject* fx = pool->CreateObject("TX_Pr_buildFinish", &transform())) {
        fx->transform().SetLocalPosition(glm::vec3(0));
        fx->transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
        fx->transform().SetLocalScale(glm::vec3(1));
        if (auto* ps = fx->GetComponentInChildren<engine::ParticleSystem>(true)) ps->Play();
      }
    }
    data_services::PlaySound("TX_Sn_SceneUnlock");
    SetActive(objLock, false);
    SetActive(objUnLock, true);
    if (isSecondFactory) {
      if (HeadTimeTips) {
        if (auto* smoke = BuildSmoke.Get()) {
          smoke->Stop();
          smoke->gameObject().SetActive(false);
        }
        SetActive(BuildAddAni, false);
        SetActive(HeadTimeTips, false);
        SetActive(BuildChuiziAni, false);
      }
      // Finishing a second factory also completes its partner: ID 4 calls this method on building
      // 3, which gains its level first. The recursion ends there, since 3 is not a second factory
      // ID. If the partner is missing, the return skips this building's own level-up, event and
      // start of work.
      MapManager* map = GameEntry::Map();
      BuildingBase* first = map ? map->GetBuildingBase(PairedFirstFactoryID(ID)) : nullptr;
      if (!first) {
        engine::Log::Error("该二级工厂不存在对应的一级工厂");
        return;
      }
      first->OnBuildComplete();
    }
  }
  Data->DoLevelUp();
  if (UpgradePS) UpgradePS->Play();
  // Level 1 is reached by the first build, so later upgrades do not announce an unlock again.
  if (Data->Level() == 1)
    if (EventManager* bus = GameEntry::Event()) bus->Send(EventID::UnlockBuilding, static_cast<SweetBuildingID>(ID));
  // Empty in this class; derived buildings override it, and it runs once the new level is in
  // place.
  BuildingStartWork();
}

// Completes without looking at the time left. The stored flag is cleared here because the timed
// path does that in FixedUpdate, not in OnBuildComplete.
void BuildingBase::OnBuildByDiamondComplete(int diamond) {
  OnBuildComplete();
  if (DataManager* data = GameEntry::Data()) data->UseDiamond(diamond);
  if (GameDataManager* store = GameEntry::GameData()) store->SetBool(BuildingStateKey(), false);
}

void BuildingBase::UpgradePlayPS() {
  if (UpgradePS) UpgradePS->Play();
}

void BuildingBase::AddConveyorBelt() {
  if (Data) Data->SetCurConveyorBeltNum(Data->CurConveyorBeltNum() + 1);
}

void BuildingBase::DoEvent(EventID eventID, const EventArgs& param) {
  if (!Data) return;
  if (eventID == EventID::AddEmployee) {
    // Events name their building in the first argument, so others ignore them. The size is checked
    // before either argument is read.
    if (param.size() < 2 || param[0].AsString() != Data->Name) return;
    const auto type = param[1].AsEnum<::EmployeeType>();
    for (EmployeeManager* m : EmployeeManagers) {
      if (workers_bridge::StaffType(m) != type) continue;
      // The record holds the count, so it is raised first and the manager is then given the new
      // total.
      Data->AddEmployeeNumber(type);
      workers_bridge::UpdateEmployeeNumbers(m, Data->GetEmployeeNumber(type));
    }
  } else if (eventID == EventID::AddConveyorBelt) {
    if (param.empty() || param[0].AsString() != Data->Name) return;
    AddConveyorBelt();
  }
}

// ---- widgets ------------------------------------------------------------------------------

void BuildingHeadTimeTips::UpdateBuildTime(int time, int total) {
  // A total of 0 gives an empty bar instead of a division by zero; 30 of 120 gives 0.25.
  shownFraction = total != 0 ? static_cast<float>(time) / static_cast<float>(total) : 0.0f;
  shownText = Util::Second2Times(time);
  if (auto* s = remain_slider.Get()) s->SetValue(shownFraction);
  if (auto* t = remain_text.Get()) t->text = shownText;
  DrawBar();
}

void BuildingHeadTimeTips::DrawBar() {
  auto* bar = GetComponent<engine::BillboardRenderer>();
  // The renderer is made on first use and takes scale only then, so a later change to scale has no
  // effect on it.
  if (!bar) {
    bar = gameObject().AddComponent<engine::BillboardRenderer>();
    bar->scale = scale;
  }
  // Item units, y down, centred on the node: a dark frame, the time left in yellow, the text.
  constexpr float w = 420, h = 76, pad = 8;
  const float fill = std::clamp(shownFraction, 0.0f, 1.0f);
  bar->items.clear();
  bar->items.emplace_back(engine::RoundedRect{{-w / 2, -h / 2, w, h}, engine::Color::RGBA8(0x3A, 0x2A, 0x24, 0xE6), h / 2});
  // The left edge stays put and the width shrinks: at 0.25 the fill starts at -202 and is 404 *
  // 0.25 = 101 wide. At 0 no fill is added.
  if (fill > 0)
    bar->items.emplace_back(engine::RoundedRect{{-w / 2 + pad, -h / 2 + pad, (w - 2 * pad) * fill, h - 2 * pad},
                                                engine::Color::RGBA8(0xFF, 0xC8, 0x3D), (h - 2 * pad) / 2});
  engine::TextStyle style;
  style.fontSize = 44;
  style.alignment = engine::TextAnchor::MiddleCenter;
  style.wrap = false;
  style.richText = false;
  bar->items.emplace_back(engine::TextRun{shownText, {-w / 2, -h / 2, w, h}, engine::Color::White(), style});
}

void CanBuildTips::PlayTip() {
  gameObject().SetActive(true);
  if (auto* a = tipAnim.Get()) {
    // TickBubble calls this repeatedly while the bubble is due; the name check keeps a running
    // animation from restarting each time.
    if (a->HasState("Tip") && !a->GetCurrentAnimatorStateInfo().IsName("Tip")) a->Play("Tip");
  }
}

void CanBuildTips::Hide() { gameObject().SetActive(false); }

void CanBuildTips::LateUpdate() {
  const glm::quat camera = engine::View::Get().camera.rotation;
  // Skips the write while neither the camera nor this node has turned or moved. The all-zero
  // starting value of faced_ is not a rotation, so the first call goes through.
  if (camera == faced_ && transform().changeCount() == seenChange_) return;
  transform().SetRotation(camera);
  faced_ = camera;
  // Read after SetRotation, so this method's own write is not taken for an outside change next
  // time.
  seenChange_ = transform().changeCount();
}

// If something other than Hide disables the bubble, its node is switched off too, and it stays
// hidden until PlayTip.
void CanBuildTips::OnDisable() { gameObject().SetActive(false); }

// ---- registration -------------------------------------------------------------------------

namespace building_fields {
// In a named namespace so that makers of other building types can share it. Init depends on the ID
// read here to find the record.
void Read(BuildingBase& b, const nlohmann::json& f, engine::FieldContext& ctx) {
  engine::ReadField(f, "ID", b.ID, ctx);
  engine::ReadRef(f, "objLock", b.objLock, ctx);
  engine::ReadRef(f, "objUnLock", b.objUnLock, ctx);
  engine::ReadRef(f, "BuildSmoke", b.BuildSmoke, ctx);
  engine::ReadRef(f, "BuildChuiziAni", b.BuildChuiziAni, ctx);
  engine::ReadRef(f, "BuildAddAni", b.BuildAddAni, ctx);
}
}  // namespace building_fields

namespace {
engine::Component* MakeMoneyVault(engine::GameObject& go, const nlohmann::json& f, engine::FieldContext& ctx) {
  auto* b = go.AddComponent<MoneyVault>();
  building_fields::Read(*b, f, ctx);
  return b;
}
engine::Component* MakeBuildingBase(engine::GameObject& go, const nlohmann::json& f, engine::FieldContext& ctx) {
  auto* b = go.AddComponent<BuildingBase>();
  building_fields::Read(*b, f, ctx);
  return b;
}
engine::Component* MakeFactoryManager(engine::GameObject& go, const nlohmann::json&, engine::FieldContext&) {
  return go.AddComponent<FactoryManager>();
}
engine::Component* MakeHeadTimeTips(engine::GameObject& go, const nlohmann::json& f, engine::FieldContext& ctx) {
  auto* t = go.AddComponent<BuildingHeadTimeTips>();
  engine::ReadRef(f, "remain_slider", t->remain_slider, ctx);
  engine::ReadRef(f, "remain_text", t->remain_text, ctx);
  // Has to be set before the first UpdateBuildTime, which copies it into the renderer.
  engine::ReadField(f, "scale", t->scale, ctx);
  return t;
}
engine::Component* MakeCanBuildTips(engine::GameObject& go, const nlohmann::json& f, engine::FieldContext& ctx) {
  auto* t = go.AddComponent<CanBuildTips>();
  engine::ReadRef(f, "tipAnim", t->tipAnim, ctx);
  return t;
}
}  // namespace
SW_REGISTER_COMPONENT(BuildingBase, MakeBuildingBase);
SW_REGISTER_COMPONENT(MoneyVault, MakeMoneyVault);
SW_REGISTER_COMPONENT(FactoryManager, MakeFactoryManager);
SW_REGISTER_COMPONENT(BuildingHeadTimeTips, MakeHeadTimeTips);
SW_REGISTER_COMPONENT(CanBuildTips, MakeCanBuildTips);
