/*
 * Ties a scene component's life to the event bus and to a resource loader. Awake fills the list of
 * ids and registers a listener for those HandlesEvent accepts; the listeners lead to DoEvent, and
 * OnDestroy gives back both the registrations and the loader.
 */
#include "core/Component_Ex.h"

#include "core/GameEntry.h"
#include "core/GameManager.h"
#include "core/ResLoader.h"
#include "engine/scene/GameObject.h"

Component_Ex::~Component_Ex() = default;

void Component_Ex::Awake() {
  if (!m_ResLoader) m_ResLoader = ResLoader::Allocate();
  // Existing handles mean an earlier Awake subscribed already; going on would deliver events
  // twice.
  if (!handles_.empty()) return;
  EventManager* bus = GameEntry::Event();
  if (!bus) {
    engine::Log::Error(name() + ": 事件系统未创建,无法订阅事件");
    return;
  }
  const int length = GameEntry::GM() ? GameEntry::GM()->EventLength : static_cast<int>(EnumCount<EventID>());
  _events.clear();
  _events.reserve(length);
  // The second bound keeps the index inside the enumeration should EventLength be larger.
  for (int i = 0; i < length && i < static_cast<int>(EnumCount<EventID>()); ++i)
    _events.push_back(static_cast<EventID>(EnumEntries<EventID>()[i].value));
  handles_.reserve(_events.size());
  engine::WeakRef<Component_Ex> self(this);
  for (EventID id : _events) {
    if (!HandlesEvent(id)) continue;
    handles_.push_back(bus->Register(id, [self](int eventID, const EventArgs& args) {
      // A send walks a snapshot, so this can still run after the component unsubscribed or died
      // during that send; the weak reference catches it.
      Component_Ex* c = self.Get();
      if (!c || c->IsDestroying() || c->gameObject().IsDestroying() || !c->gameObject().activeInHierarchy())
        return;
      c->DoEvent(static_cast<EventID>(eventID), args);
    }));
  }
}

void Component_Ex::OnDestroy() {
  Unsubscribe();
  if (m_ResLoader) {
    m_ResLoader->Release();
    m_ResLoader.reset();
  }
}

void Component_Ex::DoEvent(EventID, const EventArgs&) {}

void Component_Ex::Unsubscribe() {
  if (EventManager* bus = GameEntry::Event()) {
    for (std::size_t i = 0; i < handles_.size(); ++i) bus->UnRegister(handles_[i]);
  }
  handles_.clear();
}
