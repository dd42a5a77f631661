/*
 * Holds small writes for the research and vault views, plus the opening of the shortfall pages.
 * The setters skip a null target, and managers are fetched through GameEntry on each call.
 * OpenShortfall opens the notice and the advertisement offer in the order asked for.
 */
#include "ui/ResearchViews.h"

#include "core/AtlasManager.h"
#include "core/GameEntry.h"
#include "core/LocalizationManager.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "ui/UIManager.h"
#include "ui/UIPageData.h"
#include "ui/UIPage_NoEnough.h"

namespace research_views {

void SetText(engine::ui::Text* label, const std::string& value) {
  if (label) label->text = value;
}

void SetActive(engine::GameObject* go, bool on) {
  if (go && go->activeSelf() != on) go->SetActive(on);
}

void SetSlider(engine::ui::Slider* slider, float fraction) {
  if (!slider) return;
  slider->SetMinValue(0);
  slider->SetMaxValue(1);
  // The range is set first so that the fraction is taken against 0 to 1, and writing without
  // notify keeps a refresh from setting off the slider's change listeners.
  slider->SetValueWithoutNotify(fraction);
}

void SetSprite(engine::ui::Image* image, AtlasType atlas, const std::string& name) {
  AtlasManager* atlases = GameEntry::Atlas();
  if (!image || !atlases) return;
  // A sprite that fails to load leaves the current picture in place.
  if (auto sprite = atlases->LoadSprite(atlas, name)) image->sprite = sprite;
}

void Bind(engine::ui::Button* button, std::function<void()> action) {
  if (!button) return;
  button->onClick.RemoveAllListeners();
  if (action) button->onClick.AddListener(std::move(action));
}

std::string Localized(std::string_view key) {
  LocalizationManager* texts = GameEntry::Localization();
  return texts ? texts->GetValue(key) : std::string(key);
}

void OpenShortfall(TipsType tips, bool onlyOneAdPage, std::function<void()> after, bool noticeFirst) {
  UIManager* ui = GameEntry::UI();
  if (!ui) return;
  if (noticeFirst) UIPage_NoEnough::Open(tips);
  // When the offer is skipped because one is already open, `after` is dropped and never runs.
  if (!onlyOneAdPage || !ui->GetUI("UIPage_AdGetReward")) {
    auto data = std::make_shared<UIPage_AdGetRewardData>();
    data->rewardType = tips == TipsType::Diamond ? AdRewardType::Diamond : AdRewardType::Money;
    data->getRewardAction = std::move(after);
    ui->OpenUI("UIPage_AdGetReward", PageLayer::PopUI, data);
  }
  if (!noticeFirst) UIPage_NoEnough::Open(tips);
}

}  // namespace research_views
