/*
 * Hands out instances of templates by name and takes them back for reuse. CreateObject takes an
 * idle instance or has the maker build one, then activates, places and announces it; Recycle
 * reverses this and parks it below the pool's node. Both go through m_Pools, whose idle lists hold
 * weak references, so instances destroyed elsewhere are skipped. A template must carry a PoolObj,
 * because the pool tracks instances by that component and calls its hooks.
 */
#include "core/PoolManager.h"

#include <nlohmann/json.hpp>

#include "core/PoolObj.h"
#include "core/ResLoader.h"
#include "engine/log/Log.h"
#include "engine/res/ComponentRegistry.h"
#include "engine/res/Fields.h"
#include "engine/scene/GameObject.h"

namespace {

void RemoveClone(engine::GameObject& object) {
  static constexpr std::string_view kClone = "(Clone)";
  std::string name = object.name();
  bool changed = false;
  // After an erase the search resumes at the same position, where the following text has moved up,
  // so "A(Clone)(Clone)" becomes "A".
  for (auto pos = name.find(kClone); pos != std::string::npos; pos = name.find(kClone, pos)) {
    name.erase(pos, kClone.size());
    changed = true;
  }
  if (changed) object.SetName(std::move(name));
}

// "PoolManager": { "m_PoolDatas": [ { "PoolName": "TX_Pr_GetMoney", "DefauleCount": 4 } ] }
engine::Component* MakePoolManager(engine::GameObject& go, const nlohmann::json& fields,
                                   engine::FieldContext& ctx) {
  auto* pool = go.AddComponent<PoolManager>();
  if (auto it = fields.find("m_PoolDatas"); it != fields.end()) {
    if (!it->is_array()) {
      ctx.Error("m_PoolDatas: expected a list of { PoolName, DefauleCount }");
      return pool;
    }
    for (const auto& entry : *it) {
      PoolData data;
      if (!entry.is_object()) {
        ctx.Error("m_PoolDatas: expected { PoolName, DefauleCount }");
        continue;
      }
      engine::ReadField(entry, "PoolName", data.PoolName, ctx);
      engine::ReadField(entry, "DefauleCount", data.DefauleCount, ctx);
      pool->m_PoolDatas.push_back(std::move(data));
    }
  }
  return pool;
}

}  // namespace

SW_REGISTER_COMPONENT(PoolManager, MakePoolManager);

// The loader and maker must exist before the configured pools are filled, because CreateNewPool
// calls the maker at once. A maker set before this point is kept.
void PoolManager::OnSingletonInit() {
  if (!m_ResLoader) m_ResLoader = ResLoader::Allocate();
  if (!maker_) {
    maker_ = [this](std::string_view poolName, engine::Transform* parent) -> engine::GameObject* {
      return m_ResLoader ? m_ResLoader->Instantiate(poolName, parent) : nullptr;
    };
  }
  for (const PoolData& data : m_PoolDatas) CreateNewPool(data.PoolName, data.DefauleCount);
}

bool PoolManager::HasPool(std::string_view poolName) const { return m_Pools.find(poolName) != m_Pools.end(); }

int PoolManager::IdleCount(std::string_view poolName) const {
  auto it = m_Pools.find(poolName);
  if (it == m_Pools.end()) return 0;
  int n = 0;
  // Dead references stay in the list until TakeInstance reaches them, so the list's size could
  // overstate what is available.
  for (const auto& ref : it->second.idle) n += ref.IsAlive() ? 1 : 0;
  return n;
}

engine::Transform* PoolManager::Pool::Node() const {
  engine::GameObject* object = node.Get();
  return object ? &object->transform() : nullptr;
}

engine::Transform* PoolManager::RecycleNode(std::string_view poolName) const {
  auto it = m_Pools.find(poolName);
  return it == m_Pools.end() ? nullptr : it->second.Node();
}

void PoolManager::CreateNewPool(std::string_view poolName, int DefauleCount) {
  if (HasPool(poolName)) return;
  const std::string name(poolName);
  Pool& pool = m_Pools.emplace(name, Pool{}).first->second;  // stays put while the map grows
  engine::GameObject* node = engine::GameObject::Create(name, &transform());
  pool.node = engine::WeakRef<engine::GameObject>(node);
  if (DefauleCount <= 0) return;
  std::vector<PoolObj*> made;
  for (int i = 0; i < DefauleCount; ++i) {
    PoolObj* obj = MakeInstance(name, pool);
    // Stops at the first failure, so a broken template logs one error instead of one per requested
    // instance. The pool stays registered and later requests try again.
    if (!obj) break;
    obj->transform().SetParent(&node->transform());
    obj->OnPreload();
    made.push_back(obj);
  }
  // Instances become idle only after the whole batch is made, so a request to this pool from
  // within OnPreload cannot take one of them. The parent is set again in case OnPreload moved the
  // object.
  for (PoolObj* obj : made) {
    obj->transform().SetParent(&node->transform());
    pool.idle.emplace_back(obj);
  }
}

PoolObj* PoolManager::MakeInstance(std::string_view poolName, const Pool& pool) {
  engine::GameObject* object = maker_ ? maker_(poolName, pool.Node()) : nullptr;
  if (!object) {
    engine::Log::Error("对象池模板无法创建:" + std::string(poolName));
    return nullptr;
  }
  auto* obj = object->GetComponent<PoolObj>();
  if (!obj) {
    engine::Log::Error("对象池模板没有PoolObj组件:" + std::string(poolName));
    // Without a PoolObj the instance could not be tracked, so it is destroyed rather than left
    // below the parking node.
    engine::GameObject::Destroy(object);
    return nullptr;
  }
  return obj;
}

// Takes the most recently parked instance first and drops references that are dead or being
// destroyed. With 4 usable idle instances, a fifth request without any recycling builds a new one.
PoolObj* PoolManager::TakeInstance(std::string_view poolName, Pool& pool) {
  while (!pool.idle.empty()) {
    PoolObj* obj = pool.idle.back().Get();
    pool.idle.pop_back();
    if (obj && !obj->IsDestroying()) return obj;
  }
  return MakeInstance(poolName, pool);
}

engine::GameObject* PoolManager::CreateObject(std::string_view PoolName, engine::Transform* transParent) {
  auto it = m_Pools.find(PoolName);
  if (it == m_Pools.end()) {
    CreateNewPool(PoolName, 0);
    it = m_Pools.find(PoolName);
  }
  PoolObj* obj = TakeInstance(it->first, it->second);
  if (!obj) return nullptr;
  engine::GameObject& object = obj->gameObject();
  object.SetActive(true);
  if (transParent) object.transform().SetParent(transParent, true);
  RemoveClone(object);
  // Comes after the re-parenting, since keeping the world placement can alter the local scale.
  object.transform().SetLocalScale({1, 1, 1});
  // Called last, so the hook sees the object active, placed, named and scaled.
  obj->OnCreate(PoolName);
  return &object;
}

void PoolManager::Recycle(std::string_view PoolName, engine::GameObject* obj) {
  auto it = m_Pools.find(PoolName);
  if (it == m_Pools.end()) {
    engine::Log::Error("不存在对象池:" + std::string(PoolName));
    return;
  }
  if (!obj) return;
  auto* poolObj = obj->GetComponent<PoolObj>();
  if (!poolObj) {
    engine::Log::Error("回收的对象没有PoolObj组件:" + obj->name());
    return;
  }
  Pool& pool = it->second;
  // Parking it twice would hand the same instance out twice.
  for (const auto& idle : pool.idle) {
    if (idle.Get() == poolObj) {
      engine::Log::Warning("对象已在对象池中:" + std::string(PoolName));
      return;
    }
  }
  // The object is switched off before it moves to the parking node, and OnRecycle runs once it is
  // already in the idle list.
  obj->SetActive(false);
  if (engine::Transform* node = pool.Node()) obj->transform().SetParent(node, true);
  pool.idle.emplace_back(poolObj);
  poolObj->OnRecycle();
}

void PoolManager::LogMissingComponent(std::string_view poolName) {
  engine::Log::Error("对象池对象缺少所需组件:" + std::string(poolName));
}
