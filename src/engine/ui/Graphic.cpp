/*
 * Turns images and texts into items appended to the draw list of a DrawContext, and tells the
 * layout code what size they would like. Draw first drops what cannot show, then resolves the
 * colour through DrawColor and the place through CanvasRect. An Image ends as a shape with an
 * optional glyph, a plain rect or a textured quad; a Text ends as one TextRun.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/render/TextLayout.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine::ui {

namespace {

Color Greyed(const Color& c) {
  float l = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
  return {l, l, l, c.a};
}

// The rect shortened to a share of its width or height from the fill origin.
Rect FillPart(Rect r, FillMethod method, int origin, float amount) {
  if (method == FillMethod::Horizontal) {
    float w = r.w * amount;
    // Origin 1 keeps the right edge in place: a width of 200 at amount 0.25 leaves 50, moved right
    // by 150.
    if (origin == 1) r.x += r.w - w;
    r.w = w;
  } else if (method == FillMethod::Vertical) {
    float h = r.h * amount;
    if (origin == 0) r.y += r.h - h;  // from the bottom: canvas y grows downwards
    r.h = h;
  }
  return r;
}

bool Culled(const CanvasPlacement& pl, const Rect& clip) {
  // A rotated rect is never culled, because the unrotated rect does not tell where its corners
  // reach.
  return pl.rotation == 0.0f && pl.rect.Intersect(clip).empty();
}

}  // namespace

RectTransform& Graphic::rectTransform() const { return RectTransform::Of(gameObject()); }

void Graphic::Awake() { RectTransform::Of(gameObject()); }

Color Graphic::DrawColor(float groupAlpha) const {
  Color c = color * tint;
  c.a *= groupAlpha;
  return c;
}

void Image::SetNativeSize() {
  const Sprite* s = activeSprite();
  if (!s) return;
  RectTransform& rt = rectTransform();
  // With both anchors on one point the size delta is the whole size, not an addition to the span
  // between them.
  rt.SetAnchorMax(rt.anchorMin());
  rt.SetSizeDelta(s->size);
}

glm::vec2 Image::PreferredSize() const {
  const Sprite* s = activeSprite();
  if (!s) return {0, 0};
  return s->size;
}

void Image::Draw(DrawContext& ctx) const {
  const bool filled = type == ImageType::Filled;
  if (filled && fillAmount_ <= 0.0f) return;
  Color c = DrawColor(ctx.alpha);
  if (c.a <= 0.0f) return;
  CanvasPlacement pl = rectTransform().CanvasRect();
  if (pl.rect.empty() || Culled(pl, ctx.clip)) return;
  const Sprite* s = activeSprite();
  Rect r = pl.rect;
  if (preserveAspect && s && s->size.x > 0 && s->size.y > 0) {
    float aspect = s->size.x / s->size.y;
    // The spare length is shared out by the pivot: a square sprite in a 300 × 100 rect becomes 100
    // wide and, at pivot 0.5, moves right by 100.
    if (r.w / r.h > aspect) {
      float w = r.h * aspect;
      r.x += (r.w - w) * pl.pivot.x;
      r.w = w;
    } else {
      float h = r.w / aspect;
      r.y += (r.h - h) * pl.pivot.y;
      r.h = h;
    }
  }
  const FillMethod method = filled ? fillMethod : FillMethod::None;
  const bool linearFill = method == FillMethod::Horizontal || method == FillMethod::Vertical;

  if (s && s->shape != SpriteShape::None) {
    Color shape = s->shapeColor * c;
    if (grey) shape = Greyed(shape);
    Rect part = linearFill ? FillPart(r, method, fillOrigin, fillAmount_) : r;
    switch (s->shape) {
      case SpriteShape::Circle:
        ctx.list->canvas.emplace_back(Circle{part.center(), std::min(part.w, part.h) * 0.5f, shape, 0.0f});
        break;
      case SpriteShape::RoundedRect:
        // The radius grows with the drawn height: 10 on a sprite 50 high becomes 20 at 100. It
        // uses r, not part, so a partial fill keeps the same corners.
        ctx.list->canvas.emplace_back(RoundedRect{part, shape, s->radius * (r.h / std::max(1.0f, s->size.y))});
        break;
      default:
        ctx.list->canvas.emplace_back(FillRect{part, shape, pl.rotation, pl.pivot});
        break;
    }
    if (!s->glyph.empty()) {
      Color gc = s->glyphColor * c;
      if (grey) gc = Greyed(gc);
      TextStyle style;
      // As large as the shape's height allows, and narrow enough for every character to fit.
      int chars = 0;
      // UTF-8 continuation bytes (10xxxxxx) are not counted, so this counts code points, not
      // bytes.
      for (unsigned char ch : s->glyph) chars += (ch & 0xC0) != 0x80;
      // In a 100 × 100 rect one character gets size 60, while three get 85 / 3, about 28.
      style.fontSize = std::min(r.h * 0.6f, r.w * 0.85f / static_cast<float>(std::max(chars, 1)));
      style.alignment = TextAnchor::MiddleCenter;
      style.wrap = false;
      style.richText = false;
      ctx.list->canvas.emplace_back(TextRun{s->glyph, r, gc, style, pl.rotation, pl.pivot});
    }
    return;
  }
  if (!s && (method == FillMethod::None || linearFill)) {
    // No sprite: a plain coloured rect, as an image without art shows.
    Rect part = linearFill ? FillPart(r, method, fillOrigin, fillAmount_) : r;
    ctx.list->canvas.emplace_back(FillRect{part, grey ? Greyed(c) : c, pl.rotation, pl.pivot});
    return;
  }
  ImageQuad q;
  if (s) {
    q.texture = s->texture;
    q.source = s->source;
    // The border stays at the quad's default unless the image is sliced.
    if (type == ImageType::Sliced) std::copy(std::begin(s->border), std::end(s->border), q.border);
  }
  q.rect = r;
  q.color = c;
  q.rotation = pl.rotation;
  q.pivot = pl.pivot;
  q.fill = method;
  q.fillAmount = fillAmount_;
  q.fillOrigin = fillOrigin;
  q.fillClockwise = fillClockwise;
  q.grey = grey;
  ctx.list->canvas.emplace_back(std::move(q));
}

TextStyle Text::Style() const {
  TextStyle s;
  s.fontSize = static_cast<float>(fontSize);
  s.alignment = alignment;
  s.wrap = wrap;
  s.truncate = truncate;
  s.lineSpacing = lineSpacing;
  s.richText = richText;
  return s;
}

void Text::Draw(DrawContext& ctx) const {
  if (text.empty()) return;
  Color c = DrawColor(ctx.alpha);
  if (c.a <= 0.0f) return;
  RectTransform& rt = rectTransform();
  CanvasPlacement pl = rt.CanvasRect();
  // Text may run outside its rect unless it both wraps and truncates, so only then does a rect
  // outside the clip prove that nothing shows.
  if (Culled(pl, ctx.clip) && wrap && truncate) return;
  TextStyle style = Style();
  float h = rt.rect().height;
  // A node 50 high that covers 75 on the canvas draws font size 36 as 54.
  if (h > 0 && pl.rect.h > 0) style.fontSize *= pl.rect.h / h;  // scaled with the node
  ctx.list->canvas.emplace_back(TextRun{text, pl.rect, c, style, pl.rotation, pl.pivot});
}

glm::vec2 Text::PreferredSize() const {
  FontLibrary& fonts = UISystem::Get().fonts();
  TextStyle style = Style();
  glm::vec2 unwrapped = MeasureText(fonts, text, style, 0.0f);
  if (!wrap) return unwrapped;
  float width = rectTransform().rect().width;
  if (width <= 0 || unwrapped.x <= width) return unwrapped;
  return {unwrapped.x, MeasureText(fonts, text, style, width).y};
}

}  // namespace engine::ui
