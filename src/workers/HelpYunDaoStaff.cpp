/*
 * Takes figures from the object pool, stands them at named scene points and gives them back on
 * request. CanCreateYunDaoStaff and CanCreateDanGaoStaff are questions for the caller to ask
 * first: the create methods do not repeat the check. Both kinds of figure are held through weak
 * references, so one destroyed elsewhere reads as null. The helpers form a list, while the cake
 * visitor has a single slot.
 */
#include "workers/HelpYunDaoStaff.h"

#include <algorithm>

#include "core/GameEntry.h"
#include "core/PoolManager.h"
#include "engine/anim/Animator.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/res/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace {

// Runs on every Init, so a figure reused from the pool starts again in "idle" at its new point.
// One without an Animator is still moved.
void PlaceFigure(PoolObj& figure, engine::Animator*& animator, const glm::vec3& position) {
  animator = figure.GetComponentInChildren<engine::Animator>(true);
  if (animator) animator->Play("idle");
  figure.transform().SetPosition(position);
}

// Falls back to inactive objects, so a spawn point may be switched off in the scene. A missing
// point is logged and gives the world origin.
glm::vec3 PositionOf(std::string_view name) {
  auto& scene = engine::Runtime::Current().scene();
  engine::GameObject* point = scene.Find(name);
  if (!point) point = scene.FindIncludingInactive(name);
  if (!point) {
    engine::Log::Error("找不到名为:" + std::string(name) + "的对象");
    return glm::vec3(0.0f);
  }
  return point->transform().position();
}

}  // namespace

void YunDaoStaff::Init(const glm::vec3& position) { PlaceFigure(*this, animator, position); }
void YunDaoStaff::HelpOrUnHelp() { RecycleSelf(false); }
void DanGaoStaff::Init(const glm::vec3& position) { PlaceFigure(*this, animator, position); }
void DanGaoStaff::CakeDanGao() { RecycleSelf(false); }

void HelpYunDaoStaff::DropGone() {
  std::erase_if(yunDaolist, [](const engine::WeakRef<YunDaoStaff>& s) { return !s; });
}

bool HelpYunDaoStaff::CanCreateYunDaoStaff() {
  DropGone();
  return static_cast<int>(yunDaolist.size()) < maxNumber;
}

void HelpYunDaoStaff::CreateYunDaoSpirte() {
  const glm::vec3 point = RandomPoint();
  PoolManager* pool = GameEntry::Pool();
  YunDaoStaff* staff = pool ? pool->CreateObj<YunDaoStaff>("YunDaoStaff", &transform()) : nullptr;
  if (!staff) return;
  // Appending keeps the oldest helper in front, where RemoveYunDaoStaff and GetHelpStaffPosition
  // look for it.
  yunDaolist.emplace_back(staff);
  staff->Init(point);
}

glm::vec3 HelpYunDaoStaff::RandomPoint() {
  const int n = engine::Random::Range(0, 4);
  return PositionOf(targetName + std::to_string(n));
}

void HelpYunDaoStaff::RemoveYunDaoStaff() {
  DropGone();
  if (yunDaolist.empty()) return;
  // The pointer is fetched before the erase, which destroys the weak reference it comes from.
  YunDaoStaff* oldest = yunDaolist.front().Get();
  yunDaolist.erase(yunDaolist.begin());
  oldest->HelpOrUnHelp();
}

// A helper at (10, 0, 5) gives (-37.857, 59, 59.237). With no helper left, the bare offset is
// returned with a warning.
glm::vec3 HelpYunDaoStaff::GetHelpStaffPosition() {
  DropGone();
  const glm::vec3 offset(-47.857f, 59.0f, 54.237f);
  if (yunDaolist.empty()) {
    engine::Log::Warning("HelpYunDaoStaff: no helper in the world");
    return offset;
  }
  return yunDaolist.front()->transform().position() + offset;
}

bool HelpYunDaoStaff::CanCreateDanGaoStaff() { return !danGaoStaff; }

void HelpYunDaoStaff::CreateDanGaoSpirte() {
  PoolManager* pool = GameEntry::Pool();
  DanGaoStaff* staff = pool ? pool->CreateObj<DanGaoStaff>("DanGaoStaff", &transform()) : nullptr;
  if (!staff) return;
  danGaoStaff = staff;
  staff->Init(PositionOf("DanGaoPoint0"));
}

void HelpYunDaoStaff::RemoveDanGaoStaff() {
  if (DanGaoStaff* staff = danGaoStaff.Get()) staff->CakeDanGao();
  // Emptied by hand because a recycled object can live on in the pool, and a live reference would
  // keep CanCreateDanGaoStaff false.
  danGaoStaff.Reset();
}

namespace {

engine::Component* MakeHelpYunDaoStaff(engine::GameObject& go, const nlohmann::json& f, engine::FieldContext& ctx) {
  auto* h = go.AddComponent<HelpYunDaoStaff>();
  engine::ReadField(f, "maxNumber", h->maxNumber, ctx);
  engine::ReadField(f, "targetName", h->targetName, ctx);
  return h;
}
engine::Component* MakeYunDaoStaff(engine::GameObject& go, const nlohmann::json&, engine::FieldContext&) {
  return go.AddComponent<YunDaoStaff>();
}
engine::Component* MakeDanGaoStaff(engine::GameObject& go, const nlohmann::json&, engine::FieldContext&) {
  return go.AddComponent<DanGaoStaff>();
}

}  // namespace

SW_REGISTER_COMPONENT(HelpYunDaoStaff, MakeHelpYunDaoStaff);
SW_REGISTER_COMPONENT(YunDaoStaff, MakeYunDaoStaff);
SW_REGISTER_COMPONENT(DanGaoStaff, MakeDanGaoStaff);
