/*
 * Carries components through their life: Awake, OnEnable, Start, per-frame calls, OnDisable and
 * OnDestroy. One array owns the objects, while roots, dispatch lists and work queues only refer to
 * them, so each removal has to put those references right. Activity changes decide who joins the
 * dispatch lists, and a component gets frame calls only once RunStarts has started it. Destruction
 * has two steps: queueing marks and silences the target at once, then FlushDestroyed calls the
 * closing hooks and frees memory. Hooks may re-enter nearly any of this, so flags are set before
 * the hook runs and lists are moved out or walked by index.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Runtime.h"

namespace engine {

namespace {

// Parents come before their children in the result; DestroyNow relies on this when it walks the
// list backwards to free the deepest objects first.
void CollectSubtree(GameObject& object, std::vector<GameObject*>& out) {
  out.push_back(&object);
  for (Transform* child : object.transform().children()) CollectSubtree(child->gameObject(), out);
}

GameObject* FindInSubtree(Transform& t, std::string_view name, bool includeInactive) {
  GameObject& go = t.gameObject();
  // An inactive object ends the search of its whole branch, since nothing below it can be active
  // in the hierarchy.
  if (!includeInactive && !go.activeInHierarchy()) return nullptr;
  if (!go.IsDestroying() && go.name() == name) return &go;
  for (Transform* child : t.children())
    if (GameObject* found = FindInSubtree(*child, name, includeInactive)) return found;
  return nullptr;
}

}  // namespace

Scene::~Scene() { Clear(); }

GameObject* Scene::NewObject(std::string name, Transform* parent) {
  auto owned = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
  GameObject* object = owned.get();
  // Must equal the object's position in objects_, because DestroyNow uses it to find the owning
  // pointer without a search.
  object->sceneIndex_ = objects_.size();
  objects_.push_back(std::move(owned));
  if (parent) {
    object->transform_.parent_ = parent;
    parent->children_.push_back(&object->transform_);
    parent->Notify();
    object->activeInHierarchy_ = parent->gameObject().activeInHierarchy();
  } else {
    roots_.push_back(&object->transform_);
  }
  return object;
}

// A negative or too large index appends. With three roots, index 1 inserts before the second and
// index 3 goes to the end; SetAsLastSibling relies on this with its huge index.
void Scene::AddRoot(Transform* t, int index) {
  if (index < 0 || index >= static_cast<int>(roots_.size())) {
    roots_.push_back(t);
  } else {
    roots_.insert(roots_.begin() + index, t);
  }
}

void Scene::RemoveRoot(Transform* t) {
  auto it = std::find(roots_.begin(), roots_.end(), t);
  if (it != roots_.end()) roots_.erase(it);
}

GameObject* Scene::FindByInstanceID(int instanceId) const {
  for (const auto& go : objects_)
    if (go && go->GetInstanceID() == instanceId && !go->IsDestroying()) return go.get();
  return nullptr;
}

GameObject* Scene::Find(std::string_view nameOrPath) const {
  auto slash = nameOrPath.find('/');
  if (slash != std::string_view::npos) {
    std::string_view rootName = nameOrPath.substr(0, slash);
    for (Transform* root : roots_) {
      // Root names may repeat, so a root without a matching active descendant does not end the
      // search. For "a/b/c" each root named a is asked for "b/c".
      if (root->gameObject().name() != rootName) continue;
      if (Transform* t = root->Find(nameOrPath.substr(slash + 1)); t && t->gameObject().activeInHierarchy())
        return &t->gameObject();
    }
    return nullptr;
  }
  for (Transform* root : roots_)
    if (GameObject* found = FindInSubtree(*root, nameOrPath, false)) return found;
  return nullptr;
}

GameObject* Scene::FindIncludingInactive(std::string_view name) const {
  for (Transform* root : roots_)
    if (GameObject* found = FindInSubtree(*root, name, true)) return found;
  return nullptr;
}

// ---- activity -------------------------------------------------------------------------

void Scene::UpdateLive(Component* c) {
  GameObject& go = *c->gameObject_;
  // Evaluated afresh at each use, because Awake may deactivate or destroy the very object it runs
  // on.
  auto objectLive = [&] { return go.activeInHierarchy_ && !go.destroying_ && !c->destroying_; };
  // Awake depends on the object's activity but not on enabled_, so a disabled component on an
  // active object still wakes. The flag goes up first so that a nested call cannot wake it twice.
  if (!c->awake_ && objectLive()) {
    c->awake_ = true;
    c->Awake();
  }
  bool want = objectLive() && c->enabled_ && c->awake_;
  if (want && !c->live_) {
    // Set before OnEnable: if that hook disables the component, the nested UpdateLive sees it live
    // and takes the other branch, keeping the two hooks paired.
    c->live_ = true;
    Enlist(c);
    QueueStart(c);
    c->OnEnable();
  } else if (!want && c->live_) {
    c->live_ = false;
    Delist(c);
    c->OnDisable();
  }
}

void Scene::CollectActivityChanges(GameObject& object, std::vector<GameObject*>& changed) {
  Transform* parent = object.transform_.parent_;
  bool want = object.activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
  if (want == object.activeInHierarchy_) return;  // the subtree below is unchanged too
  object.activeInHierarchy_ = want;
  changed.push_back(&object);
  for (Transform* child : object.transform_.children_) CollectActivityChanges(child->gameObject(), changed);
}

void Scene::RefreshActive(GameObject& object) {
  // First settle every flag of the subtree, then call the hooks, so a hook sees a consistent
  // hierarchy. Each component is brought in line with the state at the moment of its call,
  // so hooks that flip activity again are handled as they happen.
  std::vector<GameObject*> changed;
  // Each nested call takes a list of its own, or starts an empty one when no spare is left;
  // handing it back at the end keeps its capacity for the next call.
  if (!spareChangeLists_.empty()) {
    changed = std::move(spareChangeLists_.back());
    spareChangeLists_.pop_back();
  }
  CollectActivityChanges(object, changed);
  auto& routines = Runtime::Current().routines();
  for (GameObject* go : changed) {
    if (!go->activeInHierarchy_)
      for (auto& c : go->components_) routines.StopAllOf(*c);
    // Walked by index with the size read each time, because a hook may add components and so move
    // the array.
    for (std::size_t i = 0; i < go->components_.size(); ++i) UpdateLive(go->components_[i].get());
  }
  changed.clear();
  spareChangeLists_.push_back(std::move(changed));
}

// ---- dispatch -------------------------------------------------------------------------

void Scene::Enlist(Component* c) {
  for (int which = 0; which < 3; ++which) {
    const FrameHook call = c->hooks_->call[which];
    if (!call || c->slot_[which] >= 0) continue;
    auto& list = lists_[which];
    // The slot is the entry's index in the list, which lets Delist and RefreshCall reach it
    // directly; -1 means not listed.
    c->slot_[which] = static_cast<int>(list.items.size());
    list.items.push_back({c, c->CallFor(which)});
  }
}

void Scene::MarkStarted(Component* c) {
  // Raised before the calls are refreshed, so that CallFor is asked about a component that already
  // counts as started.
  c->started_ = true;
  for (int which = 0; which < 3; ++which) RefreshCall(c, which);
}

void Scene::RefreshCall(Component* c, int which) {
  if (int slot = c->slot_[which]; slot >= 0)
    lists_[which].items[static_cast<std::size_t>(slot)].call = c->CallFor(which);
}

void Scene::Delist(Component* c) {
  for (int which = 0; which < 3; ++which) {
    int slot = c->slot_[which];
    if (slot < 0) continue;
    // Leaves a hole instead of erasing, so the indexes of a running walk and the slots of the
    // other components stay valid.
    lists_[which].items[static_cast<std::size_t>(slot)] = {nullptr, nullptr};
    ++lists_[which].holes;
    c->slot_[which] = -1;
  }
}

// Closes the holes in place and keeps the order: from A, hole, C the entry C moves from slot 2 to
// 1. It waits while any walk of the list is running, nested ones included, and the outermost walk
// then does the work.
void Scene::Compact(DispatchList& list, int which) {
  if (list.walking > 0 || list.holes == 0) return;
  std::size_t out = 0;
  for (const DispatchEntry& e : list.items) {
    if (!e.component) continue;
    e.component->slot_[which] = static_cast<int>(out);
    list.items[out++] = e;
  }
  list.items.resize(out);
  list.holes = 0;
}

template <int Which>
void Scene::Walk() {
  DispatchList& list = lists_[Which];
  ++list.walking;
  const std::size_t n = list.items.size();  // what joins during the walk waits for the next one
  for (std::size_t i = 0; i < n; ++i) {
    // Copied, because a hook that enlists a component may reallocate the array under a reference.
    const DispatchEntry e = list.items[i];
    if (e.call) e.call(*e.component);
  }
  --list.walking;
  Compact(list, Which);
}

void Scene::QueueStart(Component* c) {
  if (c->started_ || c->startQueued_) return;
  c->startQueued_ = true;
  startQueue_.emplace_back(c);
}

void Scene::RunStarts() {
  // Repeats until nothing is queued, so components that become live inside a Start are started in
  // the same call. The queue is moved out first because those hooks append to it.
  while (!startQueue_.empty()) {
    auto queue = std::move(startQueue_);
    startQueue_.clear();
    for (auto& ref : queue) {
      Component* c = ref.Get();
      if (!c) continue;
      // Lowered even if the component is skipped below: one disabled before its Start can then be
      // queued again when it is next enabled.
      c->startQueued_ = false;
      if (c->live_ && !c->started_ && !c->destroying_ && !c->gameObject_->destroying_) {
        MarkStarted(c);
        c->Start();
      }
    }
  }
}

void Scene::RunFixedUpdate() { Walk<0>(); }
void Scene::RunUpdate() { Walk<1>(); }
void Scene::RunLateUpdate() { Walk<2>(); }

void Scene::BroadcastApplicationPause(bool paused) {
  // Collected first: a receiver may create or destroy objects.
  std::vector<WeakRef<Component>> receivers;
  for (Transform* root : roots_)
    for (Component* c : root->gameObject().GetComponentsInChildren<Component>()) receivers.emplace_back(c);
  // Checked again at the moment of the call, as an earlier receiver may have disabled or freed
  // this one.
  for (auto& ref : receivers)
    if (Component* c = ref.Get(); c && c->isActiveAndEnabled()) c->OnApplicationPause(paused);
}

// ---- destruction ----------------------------------------------------------------------

void Scene::MarkDestroying(GameObject& object) {
  std::vector<GameObject*> subtree;
  CollectSubtree(object, subtree);
  auto* runtime = Runtime::CurrentOrNull();
  for (GameObject* go : subtree) {
    go->destroying_ = true;
    for (auto& c : go->components_) {
      // Stops frame calls at once but leaves live_ alone, so that DestroyNow still knows whether
      // OnDisable is owed.
      Delist(c.get());
      if (runtime) runtime->routines().StopAllOf(*c);
    }
  }
}

void Scene::QueueDestroy(GameObject* object) {
  // Marking covers the whole subtree, so destroying a child after its parent adds no second entry.
  if (object->destroying_) return;
  MarkDestroying(*object);
  destroyQueue_.emplace_back(object);
}

void Scene::QueueDestroy(Component* component) {
  if (component->destroying_) return;
  component->destroying_ = true;
  component->gameObject_->ComponentsChanged();
  Delist(component);
  if (auto* runtime = Runtime::CurrentOrNull()) runtime->routines().StopAllOf(*component);
  componentDestroyQueue_.emplace_back(component);
}

void Scene::DestroyComponentNow(Component* c) {
  if (c->live_) {
    c->live_ = false;
    Delist(c);
    c->OnDisable();
  }
  if (c->awake_) c->OnDestroy();
  // Fetched before the erase, since c no longer exists when its owner is told of the change.
  GameObject& owner = *c->gameObject_;
  auto& comps = owner.components_;
  auto it = std::find_if(comps.begin(), comps.end(), [c](auto& p) { return p.get() == c; });
  if (it != comps.end()) comps.erase(it);  // frees c
  owner.ComponentsChanged();
}

void Scene::DestroyNow(GameObject* object) {
  WeakRef<GameObject> guard(object);
  std::vector<GameObject*> subtree;
  CollectSubtree(*object, subtree);
  std::vector<WeakRef<Component>> comps;
  for (GameObject* go : subtree)
    for (auto& c : go->components_) comps.emplace_back(c.get());
  // Two passes: every live component of the subtree gets OnDisable before the first OnDestroy.
  // Weak references skip components that a hook has freed meanwhile.
  for (auto& ref : comps) {
    Component* c = ref.Get();
    if (c && c->live_) {
      c->live_ = false;
      Delist(c);
      c->OnDisable();
    }
  }
  for (auto& ref : comps) {
    Component* c = ref.Get();
    if (c && c->awake_) c->OnDestroy();
  }
  if (!guard) return;
  // Free what is below the object now (a hook may have moved children in or out).
  subtree.clear();
  CollectSubtree(*object, subtree);
  object->transform_.DetachFromParent();
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
    GameObject* go = *it;
    // Needed for children that a hook moved in, which may still be listed; their entries would
    // otherwise point at freed memory.
    for (auto& c : go->components_) Delist(c.get());
    std::size_t idx = go->sceneIndex_;
    std::unique_ptr<GameObject> dead = std::move(objects_[idx]);
    // The last object fills the gap: removing index 1 of five moves the one at 4 to 1 and updates
    // its index. The dead object is released only after the array is whole again.
    if (idx + 1 != objects_.size()) {
      objects_[idx] = std::move(objects_.back());
      objects_[idx]->sceneIndex_ = idx;
    }
    objects_.pop_back();
    dead.reset();
  }
}

void Scene::FlushDestroyed() {
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    auto comps = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (auto& ref : comps)
      if (Component* c = ref.Get()) DestroyComponentNow(c);
    // Taken after the component hooks have run, so objects they queued are destroyed in this same
    // round.
    auto objects = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& ref : objects)
      if (GameObject* go = ref.Get()) DestroyNow(go);
  }
}

void Scene::Clear() {
  // A hook run by the teardown may call Clear again; the outer call then carries on alone.
  if (clearing_) return;
  clearing_ = true;
  // Hooks may create objects while the scene is torn down; give up after many rounds.
  for (int round = 0; round < 1000 && !roots_.empty(); ++round) {
    // DestroyNow detaches the root from roots_, which is what lets this loop advance; taking the
    // last one keeps the roots before it in place.
    GameObject& root = roots_.back()->gameObject();
    MarkDestroying(root);
    DestroyNow(&root);
    FlushDestroyed();
  }
  if (!roots_.empty()) Log::Error("Scene teardown: objects kept being created; freed without hooks");
  roots_.clear();
  objects_.clear();
  startQueue_.clear();
  for (auto& list : lists_) {
    list.items.clear();
    list.holes = 0;
  }
  clearing_ = false;
}

}  // namespace engine
