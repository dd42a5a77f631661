#pragma once
// Base of the game's scene components that take part in the event bus. When it is created
// (Awake) it registers one listener for every EventID, in the enumeration's order; each
// listener passes the event to DoEvent only while the component's object is active in the
// hierarchy; events that arrive meanwhile are dropped, not queued. When it is destroyed the
// listeners are removed and the resource-loader handle is released.
//
// A subclass that overrides Awake or OnDestroy calls Component_Ex's first:
//   void Awake() override { Component_Ex::Awake(); ... }

#include <memory>
#include <vector>

#include "core/EventID.h"
#include "core/EventManager.h"
#include "engine/scene/Component.h"

class ResLoader;

class Component_Ex : public engine::Component {
 public:
  ~Component_Ex() override;
  void Awake() override;
  void OnDestroy() override;

  virtual void DoEvent(EventID eventID, const EventArgs& param);

  // The identifiers subscribed to (EventLength entries once awake).
  const std::vector<EventID>& SubscribedEvents() const { return _events; }

 protected:
  // Loads this component's assets; allocated on Awake unless a subclass set one already.
  std::shared_ptr<ResLoader> m_ResLoader;
  std::vector<EventID> _events;

 private:
  void Unsubscribe();
  std::vector<EventHandle> handles_;
};
