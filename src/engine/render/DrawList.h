#pragma once
// What one frame draws, as plain data. The world code fills `shapes` and `billboards` from the
// scene's visible objects; the UI kit fills `canvas` in paint order (first item at the back).
// A renderer turns the list into pixels; the null renderer ignores it. Nothing here knows SDL.
//
// Canvas items are in reference-canvas units (1080 × 1920, y down, origin top-left). Rotations
// are in degrees, positive turning counter-clockwise on screen (as a UI rotation about Z does),
// about `pivot`, given in 0..1 of the item's rect from its top-left corner.

#include <string>
#include <variant>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/RenderTypes.h"

namespace engine {

// ---- world ---------------------------------------------------------------------------------

// The unit shapes, sized as the usual engine primitives: box 1 × 1 × 1, sphere diameter 1,
// cylinder and capsule 2 high with diameter 1 (along Y), plane 10 × 10 facing +Y, quad 1 × 1
// facing -Z. All centred on the origin.
enum class ShapeKind { Box, Cylinder, Sphere, Capsule, Plane, Quad };

struct WorldShape {
  ShapeKind kind = ShapeKind::Box;
  glm::mat4 model{1.0f};  // the object's local-to-world matrix
  Color color;
  bool lit = true;  // false: drawn in its flat colour, without light
};

// ---- canvas --------------------------------------------------------------------------------

struct FillRect {
  Rect rect;
  Color color;
  float rotation = 0.0f;
  glm::vec2 pivot{0.5f, 0.5f};
};

struct RectOutline {
  Rect rect;
  Color color;
  float thickness = 2.0f;  // drawn inside the rect
};

struct RoundedRect {
  Rect rect;
  Color color;
  float radius = 8.0f;
};

// A filled disc, or a ring when thickness > 0 (drawn inside the radius).
struct Circle {
  glm::vec2 center{0.0f};
  float radius = 10.0f;
  Color color;
  float thickness = 0.0f;
};

enum class FillMethod { None, Horizontal, Vertical, Radial360 };
// Fill origins: Horizontal 0 = left, 1 = right; Vertical 0 = bottom, 1 = top;
// Radial360 0 = bottom, 1 = right, 2 = top, 3 = left.

// A region of a named texture drawn into a rect, tinted by `color` (alpha included).
struct ImageQuad {
  std::string texture;  // name the renderer's texture source resolves
  Rect source;          // texture pixels, y down; empty = the whole texture
  Rect rect;
  Color color;
  float rotation = 0.0f;
  glm::vec2 pivot{0.5f, 0.5f};
  // Nine-slice borders in texture pixels (left, top, right, bottom), drawn unscaled at the
  // corners; all zero = stretched whole. Ignored when filled.
  float border[4] = {0, 0, 0, 0};
  FillMethod fill = FillMethod::None;
  float fillAmount = 1.0f;
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool grey = false;  // drawn as greyscale (a disabled look)
};

// Text alignment inside the rect, named as the UI's text anchors are.
enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

struct TextStyle {
  float fontSize = 32.0f;  // canvas units
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;            // false: lines run past the rect's sides
  bool truncate = false;       // true: lines below the rect's bottom are dropped
  float lineSpacing = 1.0f;    // multiple of the font's line height
  bool richText = true;        // <color=...> tags change colour; other tags are hidden
};

// UTF-8 text laid out in `rect` (see TextLayout.h for the exact rules).
struct TextRun {
  std::string text;
  Rect rect;
  Color color;
  TextStyle style;
  float rotation = 0.0f;
  glm::vec2 pivot{0.5f, 0.5f};
};

// Items between a PushClip and its PopClip are cut to the clip rect (intersected with any
// clip around it), as a scroll list's viewport does.
struct PushClip {
  Rect rect;
};
struct PopClip {};

struct CanvasItem : std::variant<FillRect, RectOutline, RoundedRect, Circle, ImageQuad, TextRun,
                                 PushClip, PopClip> {
  using variant::variant;
};

// A camera-facing widget in the world (head tips, counts, order boards). Its items are laid out
// in its own units around the anchor (0, 0) = `position` on screen, y down; `scale` is world
// units per item unit. Billboards are drawn over the world shapes, the farthest first.
struct Billboard {
  glm::vec3 position{0.0f};
  float scale = 0.01f;
  std::vector<CanvasItem> items;
};

// ---- the frame -----------------------------------------------------------------------------

struct DrawList {
  Color clearColor = Color::RGBA8(0x2b, 0x2f, 0x3a);  // the world's background
  Color barColor = Color::Black();                    // the letterbox bars
  std::vector<WorldShape> shapes;
  std::vector<Billboard> billboards;
  std::vector<CanvasItem> canvas;

  void Clear();
  bool empty() const { return shapes.empty() && billboards.empty() && canvas.empty(); }

  void AddShape(ShapeKind kind, const glm::mat4& model, const Color& color);
  void AddRect(const Rect& rect, const Color& color) { canvas.emplace_back(FillRect{rect, color}); }
  void AddImage(ImageQuad image) { canvas.emplace_back(std::move(image)); }
  void AddText(TextRun text) { canvas.emplace_back(std::move(text)); }
  void AddText(std::string text, const Rect& rect, const Color& color, const TextStyle& style);
  void PushClipRect(const Rect& rect) { canvas.emplace_back(PushClip{rect}); }
  void PopClipRect() { canvas.emplace_back(PopClip{}); }
};

}  // namespace engine
