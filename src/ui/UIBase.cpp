/*
 * Gives pages their shared life cycle: resources and event subscriptions are taken in OnInit and
 * given back in OnClose. An event travels from the bus through a lambda to DoEventEntry, which
 * drops it for an inactive or dying page, and then to the page's DoEvent.
 */
#include "ui/UIBase.h"

#include "core/AudioManager.h"
#include "core/GameEntry.h"
#include "core/GameManager.h"
#include "core/ResLoader.h"
#include "engine/scene/GameObject.h"
#include "ui/UIManager.h"

UIBase::~UIBase() = default;

void UIBase::OnInit(engine::ui::PanelDataPtr uiData) {
  engine::ui::Panel::OnInit(uiData);
  m_HandleAble = true;
  m_ResLoader = ResLoader::Allocate();
  // Must come before the loop below, which subscribes to what this puts into _events.
  RegisterEvent();
  EventManager* bus = GameEntry::Event();
  if (bus) {
    // The bus keeps the lambda, so it holds the page weakly; an event after the page's death finds
    // null and does nothing.
    engine::WeakRef<UIBase> self(this);
    handles_.reserve(_events.size());
    for (EventID id : _events)
      handles_.push_back(bus->Register(id, [self](int key, const EventArgs& args) {
        if (UIBase* page = self.Get()) page->DoEventEntry(key, args);
      }));
  }
  m_IsInit = true;
  if (layer() != static_cast<int>(PageLayer::Common)) UIManager::SetCameraTouch(false);
}

void UIBase::OnOpen(engine::ui::PanelDataPtr uiData) { engine::ui::Panel::OnOpen(uiData); }

void UIBase::OnShow() {
  engine::ui::Panel::OnShow();
  m_HandleAble = true;
}

void UIBase::OnHide() {
  engine::ui::Panel::OnHide();
  m_HandleAble = false;
}

void UIBase::OnClose() {
  engine::ui::Panel::OnClose();
  m_HandleAble = false;
  // A page that was never initialised took no loader and no subscriptions, and did not touch the
  // camera switch, so there is nothing to undo.
  if (!m_IsInit) return;
  if (m_ResLoader) {
    m_ResLoader->Release();
    m_ResLoader.reset();
  }
  Unsubscribe();
  UIManager* ui = GameEntry::UI();
  if (ui && ui->GetAllPopUICount() == 0 && !UIManager::IsInGuide()) UIManager::SetCameraTouch(true);
}

void UIBase::ClearUIComponents() { engine::ui::Panel::ClearUIComponents(); }

void UIBase::DoEvent(EventID, const EventArgs&) {}

void UIBase::OnDestroy() { Unsubscribe(); }

void UIBase::PlayButtonSound() {
  if (AudioManager* audio = GameEntry::Audio()) audio->PlaySound("YX_button");
}

// The smaller of EventLength and the enum's size limits the list: with 40 entries and an
// EventLength of 30, the first 30 are subscribed. Without a GameManager all are.
void UIBase::RegisterEvent() {
  const int count = static_cast<int>(EnumCount<EventID>());
  const int length = GameEntry::GM() ? std::min(GameEntry::GM()->EventLength, count) : count;
  _events.clear();
  _events.reserve(length);
  for (int i = 0; i < length; ++i) _events.push_back(static_cast<EventID>(EnumEntries<EventID>()[i].value));
}

void UIBase::DoEventEntry(int key, const EventArgs& param) {
  // Such events are dropped, not kept for later; a page that was hidden must read the current
  // state itself when it shows again.
  if (IsDestroying() || gameObject().IsDestroying() || !gameObject().activeInHierarchy()) return;
  DoEvent(static_cast<EventID>(key), param);
}

void UIBase::Unsubscribe() {
  if (EventManager* bus = GameEntry::Event())
    for (EventHandle h : handles_) bus->UnRegister(h);
  // Emptying the list makes a second call harmless, as when OnDestroy follows OnClose.
  handles_.clear();
}
