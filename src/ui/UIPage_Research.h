#pragma once
// The research tree of one research building, with the panel of the selected research. The
// vault's tree is a column; every other building's is a cross. Lines join each research to
// those it waits for.

#include <vector>

#include "ui/UIBase.h"
#include "ui/UIPageData.h"

namespace engine::ui {
class Button;
class Text;
class ToggleGroup;
}  // namespace engine::ui
class UI_ResearchItem;
class UI_ResearchItemInfoPanel;
struct ResearchSweetData;

class UIPage_Research : public UIBase {
 public:
  static constexpr const char* Name = "UIPage_Research";

  engine::GameObject* transform_十字形 = nullptr;
  engine::GameObject* transform_垂直形 = nullptr;
  std::vector<UI_ResearchItem*> UI_ResearchItemList_十字形;
  std::vector<UI_ResearchItem*> UI_ResearchItemList_垂直形;
  UI_ResearchItemInfoPanel* infoPanel = nullptr;
  engine::ui::ToggleGroup* ResearchPanel = nullptr;
  engine::ui::Button* Btn_Close = nullptr;
  engine::ui::Text* Text_Title = nullptr;
  std::vector<ResearchSweetData*> researchSweetDatas;
  std::vector<UI_ResearchItem*>* curResearchTree = nullptr;
  std::shared_ptr<UIPage_ResearchData> mPrivateData;

  void OnInit(engine::ui::PanelDataPtr uiData) override;
  void OnOpen(engine::ui::PanelDataPtr uiData) override;
  void OnClose() override;
  void ClearUIComponents() override;
  void DoEvent(EventID eventID, const EventArgs& param) override;

  void UpdateResearchItemData(bool init);
  // The tree item that shows the research, or null.
  UI_ResearchItem* ItemOf(const ResearchSweetData* research) const;
  engine::GameObject* CurTreeRoot() const;

 private:
  void ChooseTree();
  void DrawLines();
};
