#include "core/PoolObj.h"

#include <nlohmann/json.hpp>

#include "core/GameEntry.h"
#include "core/PoolManager.h"
#include "engine/res/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace {
// Effects that need nothing but to come back to their pool name plain PoolObj in templates.
engine::Component* MakePoolObj(engine::GameObject& go, const nlohmann::json&, engine::FieldContext&) {
  return go.AddComponent<PoolObj>();
}
}  // namespace
SW_REGISTER_COMPONENT(PoolObj, MakePoolObj);

void PoolObj::OnPreload() { gameObject().SetActive(false); }

void PoolObj::OnCreate(std::string_view poolName) { PoolName = std::string(poolName); }

void PoolObj::OnRecycle() {}

void PoolObj::RecycleSelf(bool includeChild) {
  if (includeChild) RecycleChilds();
  if (PoolManager* pool = GameEntry::Pool()) pool->Recycle(PoolName, &gameObject());
}

void PoolObj::RecycleChilds() {
  PoolManager* pool = GameEntry::Pool();
  if (!pool) return;
  // Collected first: recycling moves the objects out of this subtree.
  std::vector<engine::WeakRef<PoolObj>> children;
  for (PoolObj* child : GetComponentsInChildren<PoolObj>(false))
    if (child != this) children.emplace_back(child);
  for (auto& child : children)
    if (PoolObj* c = child.Get()) pool->Recycle(c->PoolName, &c->gameObject());
}
