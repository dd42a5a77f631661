/*
 * Opens, finds and closes pages by name on top of the engine's panel kit, which owns the panels,
 * while AllPopUI remembers the open pop-ups in opening order. Page classes put their factories
 * into a table during static initialisation, and OpenUI hands the matching one to the kit. Closing
 * a single page drops its AllPopUI entry first and then asks the kit to close it. The entries are
 * weak references that can outlive their page, so counting and mass closing test them first.
 * Startup also connects hooks through which input, data and progression code reach the UI.
 */
#include "ui/UIManager.h"

#include <algorithm>
#include <map>

#include "core/ConfigManager.h"
#include "core/GameEntry.h"
#include "core/Util.h"
#include "data/ServiceCalls.h"
#include "engine/log/Log.h"
#include "engine/render/View.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UISystem.h"
#include "progression/GuideManager.h"
#include "progression/ProgressionHooks.h"
#include "ui/PageConnections.h"
#include "ui/UIGM.h"
#include "ui/UIPage_NoEnough.h"

namespace {

// Built on first use, because pages register from static initialisers in other .cpp files, whose
// order is not fixed. std::less<> lets FindPage search with a string_view without building a
// std::string.
std::map<std::string, UIManager::PageFactory, std::less<>>& pages() {
  static std::map<std::string, UIManager::PageFactory, std::less<>> p;
  return p;
}

// A reference can still resolve while the page or its object is being destroyed, so a non-null
// pointer alone is not enough.
bool Live(const engine::WeakRef<UIBase>& page) {
  UIBase* p = page.Get();
  return p && !p->IsDestroying() && !p->gameObject().IsDestroying() && p->isOpen();
}

std::string PageText(const UIBase* ui) {
  return ui->gameObject().name() + " (" + ui->panelName() + ")";
}

}  // namespace

SW_REGISTER_SERVICE(UI, UIManager);

void UIManager::RegisterPage(std::string_view name, PageFactory factory) { pages()[std::string(name)] = factory; }

// Null for an unregistered name, which OpenUI turns into a plain UIBase.
UIManager::PageFactory UIManager::FindPage(std::string_view name) {
  auto it = pages().find(name);
  return it == pages().end() ? nullptr : it->second;
}

void UIManager::OnSingletonInit() {
  cameraTouch_ = true;
  AllPopUI.clear();
  // The UI draws above the world and takes every press first; the rest goes to the map.
  engine::ui::UISystem::Get().AttachToView(engine::View::Get(), [](const engine::InputEvent& e) {
    // Until the world connects mapInput, these events are dropped.
    if (UIHooks::mapInput) UIHooks::mapInput(e);
  });
  data_services::SetNoEnoughTipsOpener([](int tipsType) { UIPage_NoEnough::Open(static_cast<TipsType>(tipsType)); });
  // The debug panel's corner button is there from the start when the test configuration
  // shows it; otherwise the panel is made when the settings page's hidden taps ask for it.
  ConfigManager* configs = GameEntry::Config();
  if (TestConfig* test = configs ? configs->GetConfig<TestConfig>() : nullptr; test && test->ShowTestButton) UIGM::Create();
  ProgressionHooks::rewardAnim = [](const std::string& asset, const std::string& target, int count, bool bounce) {
    if (::Util* util = GameEntry::Util()) util->DoRewardAnim(asset, target, nullptr, bounce, count);
  };
  ConnectPageHooks();
}

UIBase* UIManager::OpenUI(std::string_view pageName, PageLayer level, engine::ui::PanelDataPtr uiData) {
  PageFactory make = FindPage(pageName);
  engine::ui::PanelFactory factory = [make](engine::GameObject& go) -> engine::ui::Panel* {
    return make ? make(go) : go.AddComponent<UIBase>();
  };
  engine::ui::Panel* panel =
      engine::ui::PanelKit::Get().OpenPanel(pageName, static_cast<int>(level), std::move(uiData), factory);
  if (!panel) return nullptr;
  // A panel that is no UIBase can be neither tracked nor returned as a page, so the caller gets
  // null.
  auto* ui = dynamic_cast<UIBase*>(panel);
  if (!ui) {
    engine::Log::Error("UI/" + std::string(pageName) + ": the template carries a panel that is no page (UIBase)");
    return nullptr;
  }
  if (level == PageLayer::PopUI) {
    // The kit reuses an open page, so the same pointer can come back. A second entry would make
    // GetAllPopUICount count that page twice.
    const bool known = std::any_of(AllPopUI.begin(), AllPopUI.end(), [ui](const auto& p) { return p.Get() == ui; });
    if (known) {
      engine::Log::Error("重复打开了UI:" + PageText(ui));
    } else {
      AllPopUI.emplace_back(ui);
    }
  }
  return ui;
}

void UIManager::CloseUI(std::string_view pageName) {
  // Expired entries may still be in the list, hence the null test before panelName(). Erasing
  // before the kit closes the page means code run by the close already sees the list without it.
  auto it = std::find_if(AllPopUI.begin(), AllPopUI.end(),
                         [pageName](const auto& p) { return p && p->panelName() == pageName; });
  if (it != AllPopUI.end()) AllPopUI.erase(it);
  engine::ui::PanelKit::Get().ClosePanel(pageName);
}

void UIManager::CloseUI(UIBase* ui) {
  // Returning here also keeps a null from matching an expired entry, whose Get() is null too.
  if (!ui) return;
  auto it = std::find_if(AllPopUI.begin(), AllPopUI.end(), [ui](const auto& p) { return p.Get() == ui; });
  if (it != AllPopUI.end()) AllPopUI.erase(it);
  engine::ui::PanelKit::Get().ClosePanel(ui);
}

UIBase* UIManager::GetUI(std::string_view pageName) {
  return dynamic_cast<UIBase*>(engine::ui::PanelKit::Get().GetPanel(pageName));
}

void UIManager::HideUI(std::string_view pageName) { engine::ui::PanelKit::Get().HidePanel(pageName); }
void UIManager::ShowUI(std::string_view pageName) { engine::ui::PanelKit::Get().ShowPanel(pageName); }

// Counts live entries instead of taking size(), which would include pages that went without
// CloseUI.
int UIManager::GetAllPopUICount() const {
  return static_cast<int>(std::count_if(AllPopUI.begin(), AllPopUI.end(), Live));
}

void UIManager::CloseAllPopUI() {
  // Entries whose page went without CloseUI would otherwise stay at the front for ever.
  std::erase_if(AllPopUI, [](const auto& p) { return !Live(p); });
  // Closing a page may change the list, so the number of rounds is fixed beforehand and emptiness
  // is tested each time. With three pop-ups, where closing the first also closes the second, round
  // two closes the third and the loop ends.
  const std::size_t n = AllPopUI.size();
  for (std::size_t i = 0; i < n && !AllPopUI.empty(); ++i) CloseUI(AllPopUI.front().Get());
}

void UIManager::HideAllUI() { engine::ui::PanelKit::Get().HideAllPanels(); }

void UIManager::CloseAllUI() {
  engine::ui::PanelKit::Get().CloseAllPanels();
  AllPopUI.clear();
}

engine::GameObject* UIManager::GetUIRoot() { return &engine::ui::PanelKit::Get().Root(); }

engine::Camera* UIManager::GetUICamera() { return &engine::View::Get().camera; }

// The value is stored even when the hook takes it, so GetCameraTouch has the last setting to
// answer with once no hook is connected.
void UIManager::SetCameraTouch(bool on) {
  cameraTouch_ = on;
  if (UIHooks::setCameraTouch) UIHooks::setCameraTouch(on);
}

bool UIManager::GetCameraTouch() { return UIHooks::getCameraTouch ? UIHooks::getCameraTouch() : cameraTouch_; }

bool UIManager::IsInGuide() { return GuideManager::InGuide(); }
