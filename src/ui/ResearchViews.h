#pragma once
// Small helpers shared by the research and vault pages' views: children by name below a node
// (inactive included) and the little writes every view repeats.

#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/GameObject.h"
#include "core/AtlasManager.h"
#include "engine/ui/PanelKit.h"
#include "ui/UIPageData.h"

namespace engine::ui {
class Button;
class Image;
class Slider;
class Text;
}  // namespace engine::ui

namespace research_views {

template <typename T>
T* Find(engine::GameObject& root, std::string_view name) {
  return engine::ui::FindDescendantAs<T>(root, name);
}

void SetText(engine::ui::Text* label, const std::string& value);
void SetActive(engine::GameObject* go, bool on);
void SetSlider(engine::ui::Slider* slider, float fraction);
void SetSprite(engine::ui::Image* image, AtlasType atlas, const std::string& name);
// Replaces every listener of the button by this one (null: none).
void Bind(engine::ui::Button* button, std::function<void()> action);
std::string Localized(std::string_view key);

// The shortfall notice and (unless one is open already, when onlyOneAdPage) the advertisement
// reward page for that kind, whose closing runs `after`; the notice first or last.
void OpenShortfall(TipsType tips, bool onlyOneAdPage, std::function<void()> after = nullptr, bool noticeFirst = true);

}  // namespace research_views
