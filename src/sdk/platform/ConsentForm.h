#pragma once
// Stand-in for the advertising consent SDK. Whether consent is required follows the network's
// "consentGeography" setting ("EEA", "NotEEA", or "auto": the locale's territory). The
// form is a page of our own (ConsentFormPage, agree or decline); the answer is kept in the
// store ("ConsentStatus", "ConsentAnswer") so that it is asked once.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/NamedEnum.h"
#include "engine/ui/PanelKit.h"

namespace engine::ui {
class Button;
}

#define SW_CONSENT_STATUSES(X) X(Unknown, 0) X(NotRequired, 1) X(Required, 2) X(Obtained, 3)
DECLARE_NAMED_ENUM(ConsentStatus, SW_CONSENT_STATUSES)

namespace sdkplatform {

struct FormError {
  int ErrorCode = 0;
  std::string Message;
};

struct ConsentRequestParameters {
  bool TagForUnderAgeOfConsent = false;
};

class ConsentInformation {
 public:
  static constexpr const char* kStatusKey = "ConsentStatus";
  static constexpr const char* kAnswerKey = "ConsentAnswer";
  // Where saves of earlier versions keep them; moved to the keys above when first read.
  static constexpr const char* kOldStatusKey = "UMP_ConsentStatus";
  static constexpr const char* kOldAnswerKey = "UMP_ConsentAnswer";

  static ::ConsentStatus GetConsentStatus();
  static bool CanRequestAds();
  // Refreshes the status on the main loop; the callback gets an error or nothing.
  static void Update(ConsentRequestParameters request, std::function<void(std::optional<FormError>)> callback);
  // Whether this place needs the form (the setting, or the locale's territory).
  static bool IsConsentRequiredHere();
  // A locale name such as "de_DE.UTF-8" names a territory of the EEA, the UK or Switzerland.
  static bool IsEeaLocale(std::string_view locale);
  static void Reset();
};

class ConsentForm {
 public:
  // Shows the form when consent is required and not yet given; the callback runs when it
  // is dismissed (or at once, on the main loop, when nothing had to be shown).
  static void LoadAndShowConsentFormIfRequired(std::function<void(std::optional<FormError>)> callback);
  // Shows the form whatever the status (the privacy options entry).
  static void Show(std::function<void(std::optional<FormError>)> callback);
};

class ConsentFormData : public engine::ui::PanelData {
 public:
  std::function<void(bool agreed)> onAnswer;
};

class ConsentFormPage : public engine::ui::Panel {
 public:
  static constexpr const char* kName = "ConsentFormPage";
  static constexpr int kLayer = 1100;  // above advertisements too

  void OnInit(engine::ui::PanelDataPtr data) override;
  void OnOpen(engine::ui::PanelDataPtr data) override;
  void OnClose() override;
  void ClearUIComponents() override { Btn_Agree = Btn_Decline = nullptr; }

 private:
  void Answer(bool agreed);
  engine::ui::Button* Btn_Agree = nullptr;
  engine::ui::Button* Btn_Decline = nullptr;
  std::function<void(bool)> onAnswer_;
  bool answered_ = false;
};

}  // namespace sdkplatform
