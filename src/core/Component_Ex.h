#pragma once
// Base of the game's scene components that take part in the event bus. When it is created
// (Awake) it subscribes to every EventID, in the enumeration's order; each listener passes the
// event to DoEvent only while the component's object is active in the hierarchy; events that
// arrive meanwhile are dropped, not queued. When it is destroyed the listeners are removed and
// the resource-loader handle is released.
//
// A class whose DoEvent reacts to a few ids only says which in HandlesEvent: the bus then has
// no listener of it to call for the others (a send reaches hundreds of components, and most
// do nothing with it). The two go together: whoever overrides DoEvent below such a class
// widens HandlesEvent too.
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
  // Whether DoEvent does anything with the id; asked once for each id when the component is
  // created. Every id unless a subclass says less.
  virtual bool HandlesEvent(EventID) const { return true; }

  // The identifiers subscribed to (EventLength entries once awake), handled or not.
  const std::vector<EventID>& SubscribedEvents() const { return _events; }

 protected:
  // Loads this component's assets; allocated on Awake unless a subclass set one already.
  std::shared_ptr<ResLoader> m_ResLoader;
  std::vector<EventID> _events;

 private:
  void Unsubscribe();
  std::vector<EventHandle> handles_;
};
