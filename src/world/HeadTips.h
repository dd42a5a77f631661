#pragma once
// The floating widget over machines, money boxes and workers: a progress bar, and the
// money popups. ShowPay is where delivered goods turn into money. The UI widgets are optional:
// without them the timing and the payments still happen, and the map draws the bar and the
// popups as a billboard on the tip's object (HeadTipsDrawing), built only when a frame
// is drawn.

#include <functional>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class View;
class Tween;
class GameObject;
namespace ui {
class Image;
class Text;
class CanvasGroup;
}  // namespace ui
}  // namespace engine

struct HeadTipsLook;

class HeadTips : public engine::Component {
  // What LateUpdate asks of every tip in every frame, kept next to the widgets' pointers so that
  // an idle tip is seen to be idle from few cache lines.
  bool inProgress_ = false;
  bool floating_ = false;  // a popup was shown and not yet let go of

 public:
  // Bound when the tip is made. A tip without them has nothing to do in LateUpdate while no bar
  // or popup shows, and sleeps that hook until one does.
  engine::WeakRef<engine::ui::Image> _imgProgress;
  engine::WeakRef<engine::ui::Text> _txtMsg;
  engine::WeakRef<engine::ui::Text> _txtTipsMsg;

  // A bar filling linearly over time seconds of game time, then hidden, then callback.
  engine::Tween* ShowProgress(float time, std::function<void()> callback);
  // Adds value to the money (the vault caps it) and floats "+value" up.
  void ShowPay(double value);
  // With chance Probability (against a uniform draw in [0, 1]) pays value as a tip.
  void ShowTipMoney(double value, float Probability);

  // The bar's fill, 0..1 (also without an image).
  float progress() const { return progress_; }
  bool InProgress() const { return inProgress_; }

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  // Builds the billboard's items from the look (when a frame is drawn).
  void Draw();
  // Whether the bar or a money text is on screen.
  bool Showing() const;
  // What the billboard shows now.
  HeadTipsLook Look() const;

 private:
  struct Popup {
    std::string text;
    double shownAt = -1;  // unscaled time; below 0: none
  };
  void FloatText(engine::ui::Text* text, Popup& popup, double value);
  void LetGoOfLandedPopups();
  void ShowTowardsTheCamera();
  Popup pay_, tip_;
  bool drawn_ = false;
  float progress_ = 0;
  engine::View* view_ = nullptr;  // the camera's, found when enabled
  // What the last turn towards the camera was made from (the camera's rotation, the parent's
  // world rotation) and the local rotation it gave: the same inputs would give the same bits.
  glm::quat faced_{0, 0, 0, 0};
  glm::quat facedUnder_{0, 0, 0, 0};
  glm::quat facedLocal_{0, 0, 0, 0};
};
