/*
 * Runs the advertising consent flow and starts AdManager at most once per ConsentMgr object. Init
 * starts ads straight away if requests are already allowed, then asks for a consent update; its
 * outcome, directly or through the form, reaches Finish, which logs it and calls InitializeAds.
 * The object lives in SDKBundleState, and _isInitialized is what makes the several routes to
 * InitializeAds harmless.
 */
#include "sdk/ConsentMgr.h"

#include "engine/log/Log.h"
#include "sdk/AdManager.h"
#include "sdk/OrvoLog.h"
#include "sdk/OrvoSDKTime.h"
#include "sdk/SDKBundleState.h"
#include "sdk/platform/MobileAds.h"
#include "sdk/platform/ConsentForm.h"

using sdkplatform::ConsentForm;
using sdkplatform::ConsentInformation;
using sdkplatform::FormError;

ConsentMgr& ConsentMgr::Instance() {
  static ConsentMgr detached;
  auto* s = SDKBundleState::Get();
  if (!s) {
    // Reset on each call, so without a bundle state no initialised flag carries over from one
    // caller to the next.
    detached = ConsentMgr{};
    return detached;
  }
  if (!s->consent) s->consent = std::make_unique<ConsentMgr>();
  return *s->consent;
}

bool ConsentMgr::CanRequestAds() { return ConsentInformation::CanRequestAds(); }

void ConsentMgr::Init() {
  sdkplatform::MobileAds::SetiOSAppPauseOnBackground(true);
  sdkplatform::MobileAds::RaiseAdEventsOnMainThread(true);

  // Permission kept from before starts ads without waiting for the update below; the later
  // InitializeAds from Finish then returns at its first line.
  if (CanRequestAds()) InitializeAds();

  // Date drops the time of day, so the comparison turns at midnight UTC.
  const engine::DateTime today = OrvoSDKTime::UtcNow().Date();
  if (today >= engine::DateTime::FromParts(2024, 1, 14)) {
    engine::Log::Info("Google Mobile Ads gathering consent.");
    ConsentInformation::Update(sdkplatform::ConsentRequestParameters{false},
                               [](std::optional<FormError> updateError) {
                                 // Looked up anew when the callback runs instead of capturing
                                 // this, because the bundle state that owned the object may have
                                 // changed by then.
                                 ConsentMgr& self = ConsentMgr::Instance();
                                 if (updateError) return self.Finish(updateError);
                                 if (CanRequestAds()) return self.Finish(std::nullopt);
                                 ConsentForm::LoadAndShowConsentFormIfRequired(
                                     [](std::optional<FormError> formError) { ConsentMgr::Instance().Finish(formError); });
                               });
  } else {
    engine::Log::Info("Not Time Show Ads gathering consent.");
    InitializeAds();
  }
}

void ConsentMgr::Finish(const std::optional<FormError>& error) {
  if (error) {
    engine::Log::Error("Failed to gather consent with error: " + error->Message);
  } else {
    engine::Log::Info("Google Mobile Ads consent updated: " + EnumName(ConsentInformation::GetConsentStatus()));
  }
  InitializeAds();
}

void ConsentMgr::InitializeAds() {
  if (_isInitialized.has_value()) return;
  // Set before Init is called, so a call that comes back here during it returns at once.
  _isInitialized = true;
  if (AdManager* ads = AdManager::Instance()) ads->Init();
  OrvoLog::Log("OrvoSDKBundle", "Initializing Ads");
}
