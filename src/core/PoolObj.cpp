#include "core/PoolObj.h"

#include "core/GameEntry.h"
#include "core/PoolManager.h"
#include "engine/scene/GameObject.h"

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
