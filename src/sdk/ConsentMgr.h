#pragma once
// Gathers the advertising consent once per run and then initialises advertisements, exactly
// once: at once when consent was given before (or is not needed), else after the form.

#include <optional>
#include <string>

namespace sdkplatform {
struct FormError;
}

class ConsentMgr {
 public:
  static ConsentMgr& Instance();

  void Init();
  // Consent obtained or not required.
  static bool CanRequestAds();
  bool AdsInitialized() const { return _isInitialized.has_value(); }

 private:
  void Finish(const std::optional<sdkplatform::FormError>& error);
  void InitializeAds();
  std::optional<bool> _isInitialized;
};
