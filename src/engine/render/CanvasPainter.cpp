/*
 * Draws a frame by collecting vertices and indices for one texture and one clip at a time and
 * handing them to the device whenever either changes. Begin resets the frame and pushes the
 * viewport as the outermost clip, so it comes before any drawing; End sends what is left.
 * DrawCanvas and DrawBillboards build an Xform and pass their items to Draw, which picks a
 * DrawItem overload. The drawing overloads work in item units and choose the texture before
 * appending vertices, since a texture change restarts the vertex numbering.
 */
#include "engine/render/CanvasPainter.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/render/Camera.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/TextLayout.h"

namespace engine {

// Canvas-like units to window pixels.
struct CanvasPainter::Xform {
  glm::vec2 offset{0.0f};
  float scale = 1.0f;
  glm::vec2 operator()(glm::vec2 p) const { return offset + p * scale; }
};

// Turns points about a pivot, counter-clockwise on screen for positive degrees.
struct CanvasPainter::Rotation {
  glm::vec2 pivot{0.0f};
  float c = 1.0f, s = 0.0f;
  bool none = true;
  Rotation() = default;
  Rotation(float degrees, glm::vec2 p) : pivot(p) {
    if (degrees == 0.0f) return;
    float r = glm::radians(degrees);
    c = std::cos(r);
    s = std::sin(r);
    none = false;
  }
  glm::vec2 operator()(glm::vec2 p) const {
    if (none) return p;
    glm::vec2 d = p - pivot;
    // The signs suit y pointing down: at 90 degrees c is 0 and s is 1, so a point at (1, 0) from
    // the pivot moves to (0, -1), from right to straight above.
    return pivot + glm::vec2(d.x * c + d.y * s, -d.x * s + d.y * c);
  }
};

namespace {

struct Rgba {
  std::uint8_t v[4];
  explicit Rgba(const Color& c) : v{c.R8(), c.G8(), c.B8(), c.A8()} {}
};

glm::vec2 PivotPoint(const Rect& r, glm::vec2 pivot) { return {r.x + r.w * pivot.x, r.y + r.h * pivot.y}; }

// Half the pixel radius, kept between the minimum and 64: 40 pixels give 20 steps, and from 128
// pixels on the count stays at 64.
int Segments(float radiusPx, int minimum) { return std::clamp(static_cast<int>(radiusPx * 0.5f), minimum, 64); }

PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
  int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  if (x1 <= x0 || y1 <= y0) return {a.x, a.y, 0, 0};
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

// ---- the frame

void CanvasPainter::Begin(const Rect& viewport) {
  viewport_ = viewport;
  items_ = 0;
  // Clips left over from an unbalanced frame must go first, or the new viewport would be
  // intersected with them.
  clips_.clear();
  vertices_.clear();
  indices_.clear();
  batchTexture_ = nullptr;
  PushClipRect({0, 0, viewport.w, viewport.h}, Xform{{viewport.x, viewport.y}, 1.0f});
}

void CanvasPainter::End() {
  Flush();
  layouts_.EndFrame();
}

void CanvasPainter::DrawCanvas(const std::vector<CanvasItem>& items, float scale) {
  Xform canvas{{viewport_.x, viewport_.y}, scale};
  for (const CanvasItem& item : items) Draw(item, canvas);
}

void CanvasPainter::DrawBillboards(const Camera& cameraIn, const std::vector<Billboard>& billboards) {
  if (billboards.empty()) return;
  const Rect& vp = viewport_;
  Camera camera = cameraIn;
  camera.aspect = vp.w / vp.h;
  std::vector<std::pair<float, const Billboard*>> order;
  order.reserve(billboards.size());
  for (const Billboard& b : billboards) {
    float depth = camera.WorldToViewportPoint(b.position).z;
    if (depth >= camera.nearClip && depth <= camera.farClip) order.push_back({depth, &b});
  }
  std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  // orthographicSize is half the visible height in world units: 1000 pixels at size 5 give 100
  // pixels per unit, and a widget scale of 0.01 then makes one item unit one pixel.
  const float pixelsPerUnit = vp.h / (2.0f * camera.orthographicSize);
  for (const auto& [depth, b] : order) {
    glm::vec3 v = camera.WorldToViewportPoint(b->position);
    // Viewport y grows upwards, hence the flip: v.y of 0.75 in a 600-pixel-high viewport is 150
    // pixels below its top.
    Xform xf{{vp.x + v.x * vp.w, vp.y + (1.0f - v.y) * vp.h}, b->scale * pixelsPerUnit};
    for (const CanvasItem& item : b->items) Draw(item, xf);
  }
}

// ---- batching

void CanvasPainter::Flush() {
  // Emptying both lists restarts vertex numbering at 0, so an index from Vertex is good only until
  // the next flush.
  if (!indices_.empty()) device_.DrawTriangles(batchTexture_, vertices_, indices_);
  vertices_.clear();
  indices_.clear();
}

void CanvasPainter::UseTexture(const void* texture) {
  // Resolved before the comparison, so plain shapes stay in the batch when the device draws them
  // from the texture already in use.
  if (!texture) texture = device_.Untextured();
  if (texture != batchTexture_) {
    Flush();
    batchTexture_ = texture;
  }
}

int CanvasPainter::Vertex(glm::vec2 p, const std::uint8_t c[4], glm::vec2 uv) {
  vertices_.push_back({p, {c[0], c[1], c[2], c[3]}, uv});
  return static_cast<int>(vertices_.size()) - 1;
}

// A quad of window-space corners in order top-left, top-right, bottom-right, bottom-left.
void CanvasPainter::Quad(const glm::vec2 p[4], const std::uint8_t c[4], const glm::vec2 uv[4]) {
  static const glm::vec2 kNoUv[4] = {{0, 0}, {0, 0}, {0, 0}, {0, 0}};
  if (!uv) uv = kNoUv;
  int i0 = Vertex(p[0], c, uv[0]), i1 = Vertex(p[1], c, uv[1]);
  int i2 = Vertex(p[2], c, uv[2]), i3 = Vertex(p[3], c, uv[3]);
  Triangle(i0, i1, i2);
  Triangle(i0, i2, i3);
}

void CanvasPainter::RectQuad(const Rect& rc, const Xform& xf, const Rotation& rot, const std::uint8_t c[4],
                             const Rect* uvRect) {
  glm::vec2 corners[4] = {{rc.x, rc.y}, {rc.xMax(), rc.y}, {rc.xMax(), rc.yMax()}, {rc.x, rc.yMax()}};
  glm::vec2 p[4];
  // Rotation happens in item units, before scaling, because the pivot is given in them.
  for (int i = 0; i < 4; ++i) p[i] = xf(rot(corners[i]));
  if (uvRect) {
    glm::vec2 uv[4] = {{uvRect->x, uvRect->y}, {uvRect->xMax(), uvRect->y},
                       {uvRect->xMax(), uvRect->yMax()}, {uvRect->x, uvRect->yMax()}};
    Quad(p, c, uv);
  } else {
    Quad(p, c);
  }
}

// A convex polygon (canvas points) as a fan from its first point.
void CanvasPainter::Fan(const std::vector<glm::vec2>& pts, const Xform& xf, const std::uint8_t c[4],
                        const std::vector<glm::vec2>* uvs) {
  if (pts.size() < 3) return;
  int first = static_cast<int>(vertices_.size());
  for (std::size_t i = 0; i < pts.size(); ++i) Vertex(xf(pts[i]), c, uvs ? (*uvs)[i] : glm::vec2(0));
  for (int i = 1; i + 1 < static_cast<int>(pts.size()); ++i) Triangle(first, first + i, first + i + 1);
}

// ---- clipping

void CanvasPainter::SetClip(const PixelRect& rc) {
  // The waiting triangles belong to the old clip and must be drawn before the device changes it.
  Flush();
  device_.SetClip(rc);
}

void CanvasPainter::PushClipRect(const Rect& canvasRect, const Xform& xf) {
  glm::vec2 a = xf({canvasRect.x, canvasRect.y});
  glm::vec2 b = xf({canvasRect.xMax(), canvasRect.yMax()});
  // Rounds outwards so partly covered edge pixels stay visible: 10.4 to 20.2 becomes x 10, width
  // 11.
  PixelRect rc{static_cast<int>(std::floor(a.x)), static_cast<int>(std::floor(a.y)), 0, 0};
  rc.w = std::max(0, static_cast<int>(std::ceil(b.x)) - rc.x);
  rc.h = std::max(0, static_cast<int>(std::ceil(b.y)) - rc.y);
  PixelRect out = clips_.empty() ? rc : Intersect(clips_.back(), rc);
  // Pushed even when empty, so that each pop still matches its push.
  clips_.push_back(out);
  SetClip(out);
}

void CanvasPainter::PopClipRect() {
  if (clips_.size() <= 1) return;  // the viewport stays
  clips_.pop_back();
  SetClip(clips_.back());
}

// ---- items

void CanvasPainter::Draw(const CanvasItem& item, const Xform& xf) {
  // Counts each item passed in, including clips and items that turn out invisible.
  ++items_;
  std::visit([&](const auto& it) { DrawItem(it, xf); }, static_cast<const CanvasItem::variant&>(item));
}

void CanvasPainter::DrawItem(const FillRect& it, const Xform& xf) {
  if (it.color.a <= 0) return;
  UseTexture(nullptr);
  RectQuad(it.rect, xf, Rotation(it.rotation, PivotPoint(it.rect, it.pivot)), Rgba(it.color).v);
}

void CanvasPainter::DrawItem(const RectOutline& it, const Xform& xf) {
  if (it.color.a <= 0) return;
  UseTexture(nullptr);
  const Rect& rc = it.rect;
  // At most half the shorter side, so opposite strips meet but do not overlap: a 100 by 10 rect
  // with thickness 8 uses 5.
  float t = std::min({it.thickness, rc.w * 0.5f, rc.h * 0.5f});
  Rgba c(it.color);
  Rotation none;
  RectQuad({rc.x, rc.y, rc.w, t}, xf, none, c.v);
  RectQuad({rc.x, rc.yMax() - t, rc.w, t}, xf, none, c.v);
  // The side strips stop short of the top and bottom ones, because a translucent colour would show
  // double where they crossed.
  RectQuad({rc.x, rc.y + t, t, rc.h - 2 * t}, xf, none, c.v);
  RectQuad({rc.xMax() - t, rc.y + t, t, rc.h - 2 * t}, xf, none, c.v);
}

// Points of the unit circle at `steps` equal angles from 0 (y down: clockwise on screen).
const std::vector<glm::vec2>& CanvasPainter::UnitCircle(int steps) {
  // Growing the outer vector moves its elements, so a returned reference lasts only until a call
  // with a larger step count.
  if (static_cast<int>(unitCircles_.size()) <= steps) unitCircles_.resize(static_cast<std::size_t>(steps) + 1);
  std::vector<glm::vec2>& points = unitCircles_[static_cast<std::size_t>(steps)];
  if (points.empty()) {
    points.reserve(static_cast<std::size_t>(steps));
    for (int i = 0; i < steps; ++i) {
      const float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(steps);
      points.emplace_back(std::cos(a), std::sin(a));
    }
  }
  return points;
}

void CanvasPainter::DrawItem(const RoundedRect& it, const Xform& xf) {
  if (it.color.a <= 0 || it.rect.empty()) return;
  UseTexture(nullptr);
  const Rect& rc = it.rect;
  float rad = std::clamp(it.radius, 0.0f, std::min(rc.w, rc.h) * 0.5f);
  // Steps per quarter arc, from 3 to 34: a 20-pixel radius gives 10 / 2 + 2 = 7, so the shared
  // circle has 28 points.
  int seg = Segments(rad * xf.scale, 3) / 2 + 2;
  const std::vector<glm::vec2>& circle = UnitCircle(4 * seg);
  Rgba c(it.color);
  // A fan from the centre: corners clockwise on screen from the top-left, each a quarter arc
  // (the top-left one starts half way round), closed on its first point.
  const int centre = Vertex(xf(rc.center()), c.v);
  const glm::vec2 centres[4] = {{rc.x + rad, rc.y + rad}, {rc.xMax() - rad, rc.y + rad},
                                {rc.xMax() - rad, rc.yMax() - rad}, {rc.x + rad, rc.yMax() - rad}};
  const int first = static_cast<int>(vertices_.size());
  // With seg 7 the corners start at steps 14, 21, 0 and 7. Each runs through seg inclusive, so it
  // holds both arc ends, and the fan triangle from one corner's last point to the next corner's
  // first forms the straight edge.
  for (int k = 0; k < 4; ++k)
    for (int i = 0; i <= seg; ++i)
      Vertex(xf(centres[k] + circle[static_cast<std::size_t>((2 * seg + k * seg + i) % (4 * seg))] * rad), c.v);
  Vertex(vertices_[static_cast<std::size_t>(first)].position, c.v);
  const int last = static_cast<int>(vertices_.size()) - 1;
  for (int i = first; i < last; ++i) Triangle(centre, i, i + 1);
}

void CanvasPainter::DrawItem(const Circle& it, const Xform& xf) {
  if (it.color.a <= 0 || it.radius <= 0) return;
  UseTexture(nullptr);
  int seg = Segments(it.radius * xf.scale, 12);
  const std::vector<glm::vec2>& circle = UnitCircle(seg);
  Rgba c(it.color);
  auto at = [&](int i, float radius) { return xf(it.center + circle[static_cast<std::size_t>(i % seg)] * radius); };
  if (it.thickness <= 0 || it.thickness >= it.radius) {
    int centre = Vertex(xf(it.center), c.v);
    int first = static_cast<int>(vertices_.size());
    for (int i = 0; i < seg; ++i) Vertex(at(i, it.radius), c.v);
    for (int i = 0; i < seg; ++i) Triangle(centre, first + i, first + (i + 1) % seg);
    return;
  }
  float inner = it.radius - it.thickness;
  for (int i = 0; i < seg; ++i) {
    glm::vec2 q[4] = {at(i, inner), at(i, it.radius), at(i + 1, it.radius), at(i + 1, inner)};
    Quad(q, c.v);
  }
}

void CanvasPainter::DrawItem(const ImageQuad& it, const Xform& xf) {
  if (it.color.a <= 0 || it.rect.empty()) return;
  CanvasDevice::Texture tex;
  if (!device_.FindTexture(it.texture, it.grey, tex)) return;
  UseTexture(tex.handle);
  const float tw = static_cast<float>(tex.width), th = static_cast<float>(tex.height);
  Rect src = it.source.empty() ? Rect{0, 0, tw, th} : it.source;
  Rect uv{src.x / tw, src.y / th, src.w / tw, src.h / th};
  Rgba c(it.color);
  // Built from the full rect, so a partly filled image still turns about the pivot of the whole
  // one.
  Rotation rot(it.rotation, PivotPoint(it.rect, it.pivot));
  Rect rc = it.rect;

  switch (it.fill) {
    case FillMethod::Horizontal:
    case FillMethod::Vertical: {
      float a = std::clamp(it.fillAmount, 0.0f, 1.0f);
      if (a <= 0) return;
      bool horizontal = it.fill == FillMethod::Horizontal;
      // Horizontal fills grow from the left (origin 0) or right; vertical ones from the
      // bottom (origin 0) or top.
      bool fromFar = horizontal ? it.fillOrigin == 1 : it.fillOrigin == 0;
      float& pos = horizontal ? rc.x : rc.y;
      float& len = horizontal ? rc.w : rc.h;
      float& uvPos = horizontal ? uv.x : uv.y;
      float& uvLen = horizontal ? uv.w : uv.h;
      // The shift needs the untrimmed length, so it precedes the scaling below: width 200 at
      // amount 0.25 from the right moves x by 150 and leaves 50. The texture is cut equally, so
      // the image is uncovered rather than squeezed.
      if (fromFar) {
        pos += len * (1 - a);
        uvPos += uvLen * (1 - a);
      }
      len *= a;
      uvLen *= a;
      RectQuad(rc, xf, rot, c.v, &uv);
      return;
    }
    case FillMethod::Radial360:
      DrawRadial(it, rc, uv, xf, rot, c.v);
      return;
    case FillMethod::None:
      break;
  }

  const float* bd = it.border;
  if (bd[0] <= 0 && bd[1] <= 0 && bd[2] <= 0 && bd[3] <= 0) {
    RectQuad(rc, xf, rot, c.v, &uv);
    return;
  }
  // Nine slices: corners unscaled (shrunk together when the rect is smaller than them).
  float l = bd[0], t = bd[1], rr = bd[2], b = bd[3];
  // Two 20-unit borders in a 30-wide rect shrink by 0.75 to 15 each; the texture cuts below stay
  // unshrunk, so whole corners are still shown.
  float fx = (l + rr) > rc.w ? rc.w / (l + rr) : 1.0f;
  float fy = (t + b) > rc.h ? rc.h / (t + b) : 1.0f;
  float xs[4] = {rc.x, rc.x + l * fx, rc.xMax() - rr * fx, rc.xMax()};
  float ys[4] = {rc.y, rc.y + t * fy, rc.yMax() - b * fy, rc.yMax()};
  float us[4] = {uv.x, uv.x + l / tw, uv.xMax() - rr / tw, uv.xMax()};
  float vs[4] = {uv.y, uv.y + t / th, uv.yMax() - b / th, uv.yMax()};
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      Rect cell{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
      if (cell.empty()) continue;
      Rect cellUv{us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]};
      RectQuad(cell, xf, rot, c.v, &cellUv);
    }
  }
}

void CanvasPainter::DrawRadial(const ImageQuad& it, const Rect& rc, const Rect& uv, const Xform& xf,
                               const Rotation& rot, const std::uint8_t c[4]) {
  float amount = std::clamp(it.fillAmount, 0.0f, 1.0f);
  if (amount <= 0) return;
  if (amount >= 1) {
    RectQuad(rc, xf, rot, c, &uv);
    return;
  }
  // Angles in a y-up unit square around the centre; origin 0 bottom, 1 right, 2 top, 3 left.
  static constexpr float kStart[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
  float start = glm::radians(kStart[std::clamp(it.fillOrigin, 0, 3)]);
  float sweep = glm::two_pi<float>() * amount * (it.fillClockwise ? -1.0f : 1.0f);
  std::vector<float> angles{start};
  // Square corners at 45° + k·90° lie inside the sweep: keep them so edges stay straight.
  for (int k = -8; k <= 8; ++k) {
    float corner = glm::quarter_pi<float>() + glm::half_pi<float>() * k;
    // Position along the sweep, from 0 to 1 in either direction: from 90 degrees, a clockwise
    // quarter sweeps -90, so the corner at 45 gives 0.5 and is kept, while 135 gives -0.5.
    float rel = (corner - start) / sweep;
    if (rel > 0 && rel < 1) angles.push_back(corner);
  }
  angles.push_back(start + sweep);
  // Orders only the corners between the two ends, by progress along the sweep, so a clockwise fill
  // gets them in falling angle.
  std::sort(angles.begin() + 1, angles.end() - 1,
            [&](float a, float b) { return (a - start) / sweep < (b - start) / sweep; });
  // The centre comes first because Fan spreads its triangles from there, which also holds for
  // fills beyond half a turn.
  std::vector<glm::vec2> pts{rc.center()};
  std::vector<glm::vec2> uvs{{uv.x + uv.w * 0.5f, uv.y + uv.h * 0.5f}};
  for (float a : angles) {
    glm::vec2 d(std::cos(a), std::sin(a));
    // Dividing by the larger component pushes the point from the circle to the square's edge: 45
    // degrees, about (0.71, 0.71), becomes (1, 1), the rect's top-right corner.
    d /= std::max(std::abs(d.x), std::abs(d.y));
    pts.push_back(rot({rc.x + (d.x + 1) * 0.5f * rc.w, rc.y + (1 - d.y) * 0.5f * rc.h}));
    uvs.push_back({uv.x + (d.x + 1) * 0.5f * uv.w, uv.y + (1 - d.y) * 0.5f * uv.h});
  }
  Fan(pts, xf, c, &uvs);
}

void CanvasPainter::DrawItem(const TextRun& it, const Xform& xf) {
  if (it.color.a <= 0 || it.text.empty() || !fonts_.available()) return;
  // Laid out at the unscaled size, so line breaks do not depend on the window's scale.
  const TextLayoutResult& layout = layouts_.Get(it.text, {it.rect.w, it.rect.h}, it.style);
  if (layout.runs.empty()) return;
  // Size 32 at scale 0.7 is 22.4, rasterised at 22, so each raster pixel spans 32 / 22, about 1.45
  // canvas units. PixelSize returns at least 1, which keeps the divisor non-zero.
  int px = FontLibrary::PixelSize(static_cast<float>(layout.fontSize) * xf.scale);
  // Rasterised sizes differ a little from laid-out ones; runs start where layout says.
  float k = static_cast<float>(layout.fontSize) / static_cast<float>(px);  // canvas units per raster pixel
  Rotation rot(it.rotation, PivotPoint(it.rect, it.pivot));
  for (const GlyphRun& run : layout.runs) {
    CanvasDevice::Texture t;
    if (!device_.TextTexture(px, run.text, t)) continue;
    UseTexture(t.handle);
    float h = static_cast<float>(t.height) * k;
    float y = it.rect.y + run.position.y + (layout.lineHeight - h) * 0.5f;
    Rect dst{it.rect.x + run.position.x, y, static_cast<float>(t.width) * k, h};
    RectQuad(dst, xf, rot, Rgba(TintedRunColor(run, it.color)).v, &t.uv);
  }
}

void CanvasPainter::DrawItem(const PushClip& it, const Xform& xf) { PushClipRect(it.rect, xf); }
void CanvasPainter::DrawItem(const PopClip&, const Xform&) { PopClipRect(); }

}  // namespace engine
