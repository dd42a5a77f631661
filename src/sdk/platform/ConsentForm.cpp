/*
 * Decides whether the player must be asked for advertising consent, asks, and keeps the answer in
 * the game's data store. The flow is Update, which sets the status to Required or NotRequired
 * unless an answer exists, then LoadAndShowConsentFormIfRequired, which opens the page only for
 * Required. The page hands its answer to the callback made in OpenForm, which stores answer and
 * status before the caller is notified through PlatformLoop. Callers therefore find the new status
 * already in place.
 */
#include "sdk/platform/ConsentForm.h"

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "core/GameDataManager.h"
#include "core/GameEntry.h"
#include "engine/res/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Selectable.h"
#include "sdk/platform/MobileAds.h"
#include "sdk/platform/PlatformLoop.h"

namespace sdkplatform {

namespace {

engine::Component* MakePage(engine::GameObject& go, const nlohmann::json&, engine::FieldContext&) {
  return go.AddComponent<ConsentFormPage>();
}

// Without a running game the function is dropped, so the caller's callback never runs.
void Post(std::function<void()> fn) {
  if (auto* loop = PlatformLoop::Get()) loop->Post(std::move(fn));
}

// A save of an earlier version keeps the answer under the old key names: move it once, so
// that a player who answered is not asked again.
void MoveOldKeys(GameDataManager& data) {
  // A value under the new key wins; the old key is deleted either way. An old status of 3 with no
  // new one becomes a new status of 3, and the next call finds nothing to move.
  if (data.HasKey(ConsentInformation::kOldStatusKey)) {
    if (!data.HasKey(ConsentInformation::kStatusKey))
      data.SetInt(ConsentInformation::kStatusKey, data.GetInt(ConsentInformation::kOldStatusKey, 0));
    data.DeleteKey(ConsentInformation::kOldStatusKey);
  }
  if (data.HasKey(ConsentInformation::kOldAnswerKey)) {
    if (!data.HasKey(ConsentInformation::kAnswerKey))
      data.SetString(ConsentInformation::kAnswerKey, data.GetString(ConsentInformation::kOldAnswerKey));
    data.DeleteKey(ConsentInformation::kOldAnswerKey);
  }
}

void StoreStatus(ConsentStatus status) {
  if (auto* data = GameEntry::GameData()) data->SetInt(ConsentInformation::kStatusKey, static_cast<int>(status));
}

// Both answers store Obtained: the status says that the player has answered, and only the answer
// key tells agree from decline. If the page cannot be opened, the status stays as it was and the
// callback gets error 1.
void OpenForm(std::function<void(std::optional<FormError>)> callback) {
  auto data = std::make_shared<ConsentFormData>();
  data->onAnswer = [callback](bool agreed) {
    if (auto* d = GameEntry::GameData()) d->SetString(ConsentInformation::kAnswerKey, agreed ? "agree" : "decline");
    StoreStatus(ConsentStatus::Obtained);
    Post([callback] {
      if (callback) callback(std::nullopt);
    });
  };
  if (!engine::ui::PanelKit::Get().OpenPanel(ConsentFormPage::kName, ConsentFormPage::kLayer, data)) {
    Post([callback] {
      if (callback) callback(FormError{1, "The consent form could not be shown."});
    });
  }
}

}  // namespace

SW_REGISTER_COMPONENT(ConsentFormPage, MakePage);

ConsentStatus ConsentInformation::GetConsentStatus() {
  auto* data = GameEntry::GameData();
  if (!data) return ConsentStatus::Unknown;
  MoveOldKeys(*data);
  const int v = data->GetInt(kStatusKey, 0);
  // The range check guards the cast: a stored 7 or -1 reads as Unknown.
  return v >= 0 && v <= 3 ? static_cast<::ConsentStatus>(v) : ConsentStatus::Unknown;
}

// True after a decline as well, since that also stores Obtained.
bool ConsentInformation::CanRequestAds() {
  const auto s = GetConsentStatus();
  return s == ConsentStatus::Obtained || s == ConsentStatus::NotRequired;
}

// Takes the two characters after the first underscore: in "de_DE.UTF-8" it is at index 2, giving
// "DE". Names without one, such as "C", are outside, and the comparison is case-sensitive.
bool ConsentInformation::IsEeaLocale(std::string_view locale) {
  static constexpr std::string_view kTerritories[] = {
      "AT", "BE", "BG", "HR", "CY", "CZ", "DK", "EE", "FI", "FR", "DE", "GR", "HU", "IE", "IT", "LV",
      "LT", "LU", "MT", "NL", "PL", "PT", "RO", "SK", "SI", "ES", "SE", "IS", "LI", "NO", "GB", "CH"};
  const auto underscore = locale.find('_');
  if (underscore == std::string_view::npos) return false;
  std::string_view territory = locale.substr(underscore + 1, 2);
  for (auto t : kTerritories)
    if (t == territory) return true;
  return false;
}

bool ConsentInformation::IsConsentRequiredHere() {
  auto* net = AdNetwork::Get();
  const std::string geography = net ? net->settings.consentGeography : "auto";
  if (geography == "EEA") return true;
  if (geography == "NotEEA") return false;
  // The first variable that is not empty decides alone: LC_ALL=C gives false even when LANG is
  // de_DE.UTF-8. With none set, consent is not required.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value && *value) return IsEeaLocale(value);
  }
  return false;
}

void ConsentInformation::Update(ConsentRequestParameters, std::function<void(std::optional<FormError>)> callback) {
  Post([callback = std::move(callback)] {
    // An answer already given is kept; any other status is worked out afresh, so a changed setting
    // takes effect.
    if (GetConsentStatus() != ConsentStatus::Obtained) {
      StoreStatus(IsConsentRequiredHere() ? ConsentStatus::Required : ConsentStatus::NotRequired);
    }
    if (callback) callback(std::nullopt);
  });
}

// The old keys go too, or the next status read would move the former answer back.
void ConsentInformation::Reset() {
  if (auto* data = GameEntry::GameData()) {
    for (const char* key : {kStatusKey, kAnswerKey, kOldStatusKey, kOldAnswerKey})
      if (data->HasKey(key)) data->DeleteKey(key);
  }
}

void ConsentForm::LoadAndShowConsentFormIfRequired(std::function<void(std::optional<FormError>)> callback) {
  // Unknown also skips the form, so Update has to finish before this call for the form to appear.
  if (ConsentInformation::GetConsentStatus() != ConsentStatus::Required) {
    Post([callback = std::move(callback)] {
      if (callback) callback(std::nullopt);
    });
    return;
  }
  OpenForm(std::move(callback));
}

void ConsentForm::Show(std::function<void(std::optional<FormError>)> callback) { OpenForm(std::move(callback)); }

void ConsentFormPage::OnInit(engine::ui::PanelDataPtr) {
  Btn_Agree = Bind<engine::ui::Button>("Btn_Agree");
  Btn_Decline = Bind<engine::ui::Button>("Btn_Decline");
  if (Btn_Agree) Btn_Agree->onClick.AddListener([this] { Answer(true); });
  if (Btn_Decline) Btn_Decline->onClick.AddListener([this] { Answer(false); });
}

void ConsentFormPage::OnOpen(engine::ui::PanelDataPtr data) {
  auto* d = dynamic_cast<ConsentFormData*>(data.get());
  onAnswer_ = d ? d->onAnswer : nullptr;
  // Lets a page that is opened again take a new answer.
  answered_ = false;
}

void ConsentFormPage::Answer(bool agreed) {
  if (answered_) return;
  // Set before ClosePanel, because OnClose would otherwise count the closing as a decline. The
  // callback is moved to a local first, so it no longer depends on the page's member once the
  // panel closes.
  answered_ = true;
  auto answer = std::move(onAnswer_);
  onAnswer_ = nullptr;
  ClosePanel();
  if (answer) answer(agreed);
}

void ConsentFormPage::OnClose() {
  // Closed without an answer (by the game): counts as declined, so the flow goes on.
  if (!answered_) Answer(false);
}

}  // namespace sdkplatform
