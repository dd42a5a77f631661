#pragma once
// One node of a research tree: the research's icon, price and time, drawn in the look of its
// state (locked: shaded with a lock; open: price and time; running: a "researching" badge and
// its countdown; done: green with a tick). A toggle of the page's group selects it.

#include <functional>
#include <vector>

#include "core/Component_Ex.h"
#include "data/DataEnums.h"

namespace engine::ui {
class Image;
class Text;
class Toggle;
}  // namespace engine::ui
struct ResearchSweetData;

class UI_ResearchItem : public Component_Ex {
 public:
  std::function<void(ResearchSweetData*)> clickAction;
  ResearchSweetData* curResearchData = nullptr;
  ResearchItemState curResearchItemState = ResearchItemState::CantResearch;
  engine::ui::Text* Text_ResearchTime = nullptr;
  engine::ui::Text* Text_CostMoneyNumber = nullptr;
  std::vector<engine::ui::Image*> Image_ResearchIcon;
  engine::GameObject* PS_Upgrade = nullptr;
  engine::Transform* trans_Content = nullptr;
  engine::GameObject* trans_CantResearch = nullptr;
  engine::GameObject* trans_CanResearch = nullptr;
  engine::GameObject* trans_Researched = nullptr;
  engine::GameObject* trans_Researching = nullptr;
  engine::ui::Toggle* Toggle_SelectItem = nullptr;
  bool isAnimating = false;
  bool beSelect = true;

  void Init(ResearchSweetData* record, std::function<void(ResearchSweetData*)> action);
  void Refresh();
  void InitToggleSelectItem();
  void IsSelectItem(bool isOn);
  void UpgradeResearchItem();

  void DoEvent(EventID eventID, const EventArgs& param) override;
  void OnDisable() override;
  void FixedUpdate() override;

 private:
  void BindChildren();
  bool bound_ = false;
  float timer_ = 0;
};
