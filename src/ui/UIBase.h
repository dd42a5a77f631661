#pragma once
// The base of every page. The panel kit calls the hooks (see engine/ui/PanelKit.h); UIBase
// adds what every page of the game shares:
//   OnInit   takes a resource loader, subscribes to every EventID and, on any layer but
//            Common, switches the map's touch input off
//   OnShow / OnHide   m_HandleAble on / off (a close button tests it, so that a second tap
//            during the closing animation does nothing)
//   OnClose  gives the loader back, unsubscribes and, when no tracked pop-up is left and the
//            tutorial does not run, switches the map's touch input on again
// A page overrides DoEvent(eventID, param), which receives events only while the page's
// object is active. A page that overrides a hook calls UIBase's first.
//
// Data records: a page X keeps its record as XData; TakeData<XData>(data) answers the
// record when it is of that class, otherwise a new empty one (the page then shows defaults).

#include <memory>
#include <vector>

#include "core/EventID.h"
#include "core/EventManager.h"
#include "engine/render/InputEvent.h"
#include "engine/ui/PanelKit.h"

class ResLoader;

class UIBase : public engine::ui::Panel {
 public:
  ~UIBase() override;

  bool m_HandleAble = false;

  void OnShow() override;
  void OnHide() override;
  void ClearUIComponents() override;
  void OnInit(engine::ui::PanelDataPtr uiData) override;
  void OnOpen(engine::ui::PanelDataPtr uiData) override;
  void OnClose() override;
  virtual void DoEvent(EventID eventID, const EventArgs& param);
  // A page destroyed without being closed (the game's teardown) leaves no listener behind.
  void OnDestroy() override;

  void PlayButtonSound();

  bool IsInit() const { return m_IsInit; }
  const std::vector<EventID>& SubscribedEvents() const { return _events; }

  template <typename D>
  static std::shared_ptr<D> TakeData(const engine::ui::PanelDataPtr& data) {
    if (auto typed = std::dynamic_pointer_cast<D>(data)) return typed;
    return std::make_shared<D>();
  }

 protected:
  std::shared_ptr<ResLoader> m_ResLoader;
  std::vector<EventID> _events;
  bool m_IsInit = false;

 private:
  void RegisterEvent();
  void DoEventEntry(int key, const EventArgs& param);
  void Unsubscribe();
  std::vector<EventHandle> handles_;
};
