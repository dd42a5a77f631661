/*
 * Relays taps on the banner strip: OnInit attaches a listener to the button, and the listener
 * calls whatever callback the latest OnOpen took from its panel data.
 */
#include "sdk/platform/AdBannerStrip.h"

#include <nlohmann/json.hpp>

#include "engine/res/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Selectable.h"

namespace sdkplatform {

namespace {

engine::Component* MakeStrip(engine::GameObject& go, const nlohmann::json&, engine::FieldContext&) {
  return go.AddComponent<AdBannerStrip>();
}

}  // namespace

SW_REGISTER_COMPONENT(AdBannerStrip, MakeStrip);

void AdBannerStrip::OnInit(engine::ui::PanelDataPtr) {
  Btn_Banner = Bind<engine::ui::Button>("Btn_Banner");
  if (Btn_Banner) Btn_Banner->onClick.AddListener([this] {
    if (onClick_) onClick_();
  });
}

// Null data or another data type clears the callback, so taps then do nothing.
void AdBannerStrip::OnOpen(engine::ui::PanelDataPtr data) {
  auto* d = dynamic_cast<AdBannerData*>(data.get());
  onClick_ = d ? d->onClick : nullptr;
}

}  // namespace sdkplatform
