/*
 * Plays a timed progress bar that does not measure any loading work, then hands over to the game.
 * OnOpen starts the routine, its end calls CloseLoading, the fade's completion asks UIManager to
 * close the page, and OnClose picks the next screen. The GameLoading flag is set to false in
 * OnInit and to true when the fade completes.
 */
#include "ui/UIPage_Loading.h"

#include "core/AudioManager.h"
#include "core/GameDataManager.h"
#include "core/GameEntry.h"
#include "core/GameManager.h"
#include "core/UserData.h"
#include "core/Util.h"
#include "data/DataManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "ui/UIManager.h"
#include "ui/UIPage_OffLine.h"

SW_REGISTER_PAGE(UIPage_Loading);

namespace {

constexpr const char* kRoutine = "LoadingCoroutine";
// The tutorial's "done" flag (the name of GuideKey member 8).
constexpr const char* kCompleteGuide = "CompleteGuide";

void OpenLoading() {
  if (UIManager* ui = GameEntry::UI()) ui->OpenUI<UIPage_Loading>(PageLayer::Common);
}

// The variable exists for its side effect: its initialiser registers the opener during static
// initialisation, and the comma expression then yields true. GameManager can thus open this page
// without naming its type.
[[maybe_unused]] const bool registered = (GameManager::RegisterLoadingOpener(OpenLoading), true);

}  // namespace

void UIPage_Loading::OnInit(engine::ui::PanelDataPtr uiData) {
  UIBase::OnInit(uiData);
  mPrivateData = TakeData<UIPage_LoadingData>(uiData);
  panelData = mPrivateData;
  Image_LoadingRollBg = Bind<engine::ui::Image>("Image_LoadingRollBg");
  Slider_Loading = Bind<engine::ui::Slider>("Slider_Loading");
  if (GameDataManager* data = GameEntry::GameData()) data->SetBool(UserData::GameLoading, false);
}

void UIPage_Loading::OnOpen(engine::ui::PanelDataPtr uiData) {
  UIBase::OnOpen(uiData);
  // The background's texture would scroll through its material; images here have no
  // material, so it stands still.
  isCompleteLoading = false;
  // A routine left from an earlier opening would push the same slider along with the new one and
  // double its speed.
  StopRoutine(kRoutine);
  StartRoutine(LoadingCoroutine(), kRoutine);
}

engine::Routine UIPage_Loading::LoadingCoroutine() {
  // Without a slider there is nothing to animate, but the page must still close, because OnClose
  // is what starts the next screen.
  if (!Slider_Loading) {
    CloseLoading();
    co_return;
  }
  Slider_Loading->SetValue(0);
  // The step is per frame, so the pace follows the frame rate: 0.3 / 0.0015 is about 200 frames,
  // or roughly 3.3 seconds at 60 frames a second.
  while (Slider_Loading->value() <= 0.3f) {
    Slider_Loading->SetValue(Slider_Loading->value() + 0.0015f);
    co_await engine::NextFrame{};
  }
  co_await engine::WaitForSecondsRealtime(2.0f);
  // Progress is read back from the slider, so its range must reach 1 or this loop does not end.
  // The remaining 0.7 takes about 156 frames.
  while (Slider_Loading->value() < 1.0f) {
    Slider_Loading->SetValue(Slider_Loading->value() + 0.0045f);
    co_await engine::NextFrame{};
  }
  co_await engine::WaitForSecondsRealtime(0.2f);
  CloseLoading();
}

void UIPage_Loading::CloseLoading() {
  isCompleteLoading = true;
  engine::WeakRef<UIPage_Loading> self(this);
  Util::DoHide(transform(), false)->OnComplete([self] {
    // Set before the page is looked up, so the flag changes even if the page has been destroyed
    // during the fade.
    if (GameDataManager* data = GameEntry::GameData()) data->SetBool(UserData::GameLoading, true);
    UIPage_Loading* page = self.Get();
    UIManager* ui = GameEntry::UI();
    if (page && ui) ui->CloseUI(page);
  });
}

void UIPage_Loading::OnClose() {
  UIBase::OnClose();
  // Ends the bar's routine when the page is closed before it has run out.
  StopRoutine(kRoutine);
  if (AudioManager* audio = GameEntry::Audio()) audio->PlayMusic("TX_bgm", true);
  GameDataManager* data = GameEntry::GameData();
  UIManager* ui = GameEntry::UI();
  if (!data || !ui) return;
  // A player who has not finished the tutorial starts its dialogue from number 0, and the return
  // keeps the main screen and offline earnings from opening here.
  if (!data->GetBool(kCompleteGuide)) {
    if (GameManager* gm = GameEntry::GM()) gm->PlayGuide = true;
    data->SetInt(UserData::GuideDialogueNumber, 0);
    return;
  }
  ui->OpenUI("UIMian_TopResources", PageLayer::Common);
  ui->OpenUI("UIMain", PageLayer::Common);
  DataManager* economy = GameEntry::Data();
  // The absence must be longer than MinOffLineTime; an equal one is not enough. An offer saved
  // from an earlier run opens the page by itself, whatever the mode or the time away.
  if ((data->GetBool(UserData::EnableOfflineMode) && economy &&
       economy->TotalOffLineTime() > economy->MinOffLineTime) ||
      UIPage_OffLine::HasPendingOffer()) {
    // The loading page may be gone when the delay ends, so the callback captures nothing and asks
    // for the manager again.
    engine::Tweens::DelayedCall(
        0.3f,
        [] {
          if (UIManager* manager = GameEntry::UI()) manager->OpenUI("UIPage_OffLine", PageLayer::PopUI);
        },
        true);
  }
}

void UIPage_Loading::ClearUIComponents() {
  UIBase::ClearUIComponents();
  Image_LoadingRollBg = nullptr;
  Slider_Loading = nullptr;
  mPrivateData.reset();
  panelData.reset();
}
