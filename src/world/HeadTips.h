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
 public:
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
  bool inProgress_ = false;
  glm::quat faced_{0, 0, 0, 0};
  unsigned seenChange_ = 0;
};
