#pragma once
// What the UI draws: images and texts. Every Graphic has a colour and can be a raycast target
// (what the pointer hits; a hit goes to the first handler at or above it). Selectables tint a
// graphic through `tint` (the renderer's colour), leaving `color` as the template set it.

#include <string>

#include <glm/vec2.hpp>

#include "engine/render/DrawList.h"
#include "engine/scene/Component.h"
#include "engine/ui/Sprite.h"

namespace engine {
class FontLibrary;
}

namespace engine::ui {

class RectTransform;

// What a graphic draws into: the list, the group alpha and the clip the walk has reached.
struct DrawContext {
  DrawList* list = nullptr;
  float alpha = 1.0f;
  Rect clip{0, 0, 1080, 1920};
  FontLibrary* fonts = nullptr;
};

class Graphic : public Component {
 public:
  Color color = Color::White();
  Color tint = Color::White();
  bool raycastTarget = true;

  RectTransform& rectTransform() const;
  void Awake() override;

  // The colour's alpha, so that the fade tweens work on images and texts as on groups.
  float alpha() const { return color.a; }
  void SetAlpha(float a) { color.a = a; }

  // Adds this graphic's items; nothing when it is fully transparent or clipped away.
  virtual void Draw(DrawContext& ctx) const = 0;
  // The size the graphic wants in a layout (negative: no opinion).
  virtual glm::vec2 PreferredSize() const { return {-1, -1}; }
  // The colour drawn: colour × tint × group alpha.
  Color DrawColor(float groupAlpha) const;
};

enum class ImageType { Simple, Sliced, Filled };

class Image : public Graphic {
 public:
  SpritePtr sprite;
  SpritePtr overrideSprite;  // a selectable's sprite swap: drawn instead of `sprite` when set
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;
  bool grey = false;  // the grey material: drawn greyscale

  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float v) { fillAmount_ = v < 0 ? 0 : v > 1 ? 1 : v; }
  // Sizes the rect to the sprite's native size.
  void SetNativeSize();
  const Sprite* activeSprite() const { return overrideSprite ? overrideSprite.get() : sprite.get(); }

  void Draw(DrawContext& ctx) const override;
  glm::vec2 PreferredSize() const override;

 private:
  float fillAmount_ = 1.0f;
};

class Text : public Graphic {
 public:
  std::string text;
  int fontSize = 36;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;       // horizontal overflow: wrap (true) or overflow
  bool truncate = false;  // vertical overflow: truncate (true) or overflow
  float lineSpacing = 1.0f;
  bool richText = true;
  // Best fit is not supported: a template asking for it logs a warning and gets normal text.
  bool resizeTextForBestFit = false;

  TextStyle Style() const;
  void Draw(DrawContext& ctx) const override;
  // Unwrapped width; height wrapped at the current width.
  glm::vec2 PreferredSize() const override;
  float preferredWidth() const { return PreferredSize().x; }
  float preferredHeight() const { return PreferredSize().y; }
};

}  // namespace engine::ui
