/*
 * Shows a sponsored card that counts down in unscaled time and reports on closing whether the
 * countdown had run out. OnOpen copies the panel data into the page, Update drains remaining_,
 * Refresh turns it into label text, and OnClose hands watched() to the opener's callback. The
 * labels and the result both come from remaining_, so it must be set before Refresh runs.
 */
#include "sdk/platform/SponsoredAdPage.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/res/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace sdkplatform {

namespace {

engine::Component* MakePage(engine::GameObject& go, const nlohmann::json&, engine::FieldContext&) {
  return go.AddComponent<SponsoredAdPage>();
}

}  // namespace

SW_REGISTER_COMPONENT(SponsoredAdPage, MakePage);

SponsoredAdPage* SponsoredAdPage::Current() {
  if (!engine::Runtime::CurrentOrNull()) return nullptr;
  auto* panel = dynamic_cast<SponsoredAdPage*>(engine::ui::PanelKit::Get().GetPanel(kName));
  return panel && panel->isOpen() ? panel : nullptr;
}

void SponsoredAdPage::OnInit(engine::ui::PanelDataPtr) {
  Text_Kind = Bind<engine::ui::Text>("Text_Kind");
  Text_Countdown = Bind<engine::ui::Text>("Text_Countdown");
  Text_Hint = Bind<engine::ui::Text>("Text_Hint");
  Btn_Close = Bind<engine::ui::Button>("Btn_Close");
  if (Btn_Close) Btn_Close->onClick.AddListener([this] { ClosePanel(); });
}

void SponsoredAdPage::OnOpen(engine::ui::PanelDataPtr data) {
  auto* d = dynamic_cast<SponsoredAdData*>(data.get());
  rewarded_ = d && d->rewarded;
  remaining_ = d ? d->seconds : kInterstitialSeconds;
  onClosed_ = d ? d->onClosed : nullptr;
  // A countdown that starts at zero or more never rounds to -1, so the first Refresh after an
  // opening writes the labels even if the last showing ended on the same number.
  shownSeconds_ = -1;
  if (Text_Kind) Text_Kind->text = rewarded_ ? "Sponsored · rewarded" : "Sponsored";
  Refresh();
}

void SponsoredAdPage::Update() {
  if (!isOpen() || remaining_ <= 0) return;
  remaining_ -= engine::Time::unscaledDeltaTime();
  if (remaining_ < 0) remaining_ = 0;
  Refresh();
}

void SponsoredAdPage::Refresh() {
  // Rounding up keeps 0 for a finished countdown: 2.1 s left shows 3, and 0.2 s still shows 1.
  const int seconds = static_cast<int>(std::ceil(remaining_));
  if (seconds == shownSeconds_) return;
  shownSeconds_ = seconds;
  if (Text_Countdown) Text_Countdown->text = seconds > 0 ? std::to_string(seconds) : "";
  if (Text_Hint) {
    if (seconds > 0) {
      Text_Hint->text = rewarded_ ? "Reward in " + std::to_string(seconds) + " s" : "Closes in " + std::to_string(seconds) + " s";
    } else {
      Text_Hint->text = rewarded_ ? "Reward earned · close to continue" : "Thanks for watching";
    }
  }
}

void SponsoredAdPage::OnClose() {
  // The callback leaves the member before it runs, so one that opens this page again can store a
  // new callback without having it cleared afterwards.
  auto done = std::move(onClosed_);
  onClosed_ = nullptr;
  if (done) done(watched());
}

void SponsoredAdPage::ClearUIComponents() {
  Text_Kind = Text_Countdown = Text_Hint = nullptr;
  Btn_Close = nullptr;
}

}  // namespace sdkplatform
