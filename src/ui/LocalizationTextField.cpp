// Page templates name their fixed texts by localization key:
//   { "type": "Text", "fontSize": 48 }, { "type": "LocalizationText", "Key": "设置页标题" }
// The label shows the key's text in the current language at once and again whenever the
// language changes. The Text component comes first on the node.
#include <nlohmann/json.hpp>

#include "core/LocalizationText.h"
#include "engine/res/ComponentRegistry.h"
#include "engine/res/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"

namespace {

engine::Component* MakeLocalizationText(engine::GameObject& go, const nlohmann::json& f, engine::FieldContext& ctx) {
  auto* label = go.AddComponent<LocalizationText>();
  engine::ReadField(f, "Key", label->Key, ctx);
  engine::ui::Text* text = go.GetComponent<engine::ui::Text>();
  if (!text) {
    ctx.Error("LocalizationText needs a Text before it on the same node");
    return label;
  }
  engine::WeakRef<engine::ui::Text> target(text);
  label->onText = [target](const std::string& shown) {
    if (engine::ui::Text* t = target.Get()) t->text = shown;
  };
  if (!label->Key.empty()) label->OnLocalize();
  return label;
}

}  // namespace

SW_REGISTER_COMPONENT(LocalizationText, MakeLocalizationText);
