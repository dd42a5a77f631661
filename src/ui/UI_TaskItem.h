#pragma once
// One row of the task page: the task's text, its reward, its progress and either a claim
// button (ready), a go button (not yet) or the done mark (collected). The page finds the
// rows below itself and gives each a task; a row with none stays hidden.

#include "engine/scene/Component.h"
#include "engine/ui/UIEvent.h"

struct SweetTaskData;
namespace engine {
class Transform;
namespace ui {
class Button;
class Image;
class Slider;
class Text;
}  // namespace ui
}  // namespace engine

class UI_TaskItem : public engine::Component {
 public:
  SweetTaskData* sweetTaskData = nullptr;
  engine::ui::Text* Text_TaskDes = nullptr;
  engine::ui::Text* Text_RewardMoneyNumbers = nullptr;
  engine::ui::Image* Image_ReswardIcon_Money = nullptr;
  engine::ui::Image* Image_ReswardIcon_Diamond = nullptr;
  engine::Transform* Trans_Compeleted = nullptr;
  engine::ui::Slider* Slider_TaskProgress = nullptr;
  engine::ui::Text* Text_TaskProgress = nullptr;
  engine::ui::Button* Btn_Claim = nullptr;
  engine::ui::Button* Btn_GoTo = nullptr;

  void Init(SweetTaskData* task);
  // Shows the task's state: done, ready to claim, or on its way.
  void UpdateItem();
  void BtnCliamReward();
  void BtnGoTo();

  void OnDisable() override;

 private:
  void BindChildren();
  void Unbind();
  bool bound_ = false;
  engine::ui::UIEvent<>::Id claimListener_ = 0, goListener_ = 0;
};
