#pragma once
// Turns canvas items and billboards into textured, coloured triangles in window pixels, batched
// by texture and clip rectangle. Both window renderers (SDL's and OpenGL's) draw the UI and the
// world's widgets through it, so the two cannot drift apart; each only supplies a CanvasDevice
// that finds textures, rasterises text runs and draws a batch.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/DrawList.h"
#include "engine/render/TextLayoutCache.h"

namespace engine {

class Camera;
class FontLibrary;

// One vertex of a batch; laid out like SDL_Vertex (position, RGBA bytes, texture coordinates).
struct CanvasVertex {
  glm::vec2 position;
  std::uint8_t color[4];
  glm::vec2 uv;
};

struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
};

class CanvasDevice {
 public:
  // A texture as the device knows it; handle null = draw untextured (white).
  struct Texture {
    const void* handle = nullptr;
    int width = 0, height = 0;  // text runs: the run's pixels
    Rect uv{0, 0, 1, 1};        // text runs: where those are in the texture
  };
  virtual ~CanvasDevice() = default;
  // False when the texture cannot be had (the item is not drawn).
  virtual bool FindTexture(const std::string& name, bool grey, Texture& out) = 0;
  // A run of text rasterised in white at a pixel size; false when it cannot be.
  virtual bool TextTexture(int pixelSize, const std::string& text, Texture& out) = 0;
  virtual void DrawTriangles(const void* texture, const std::vector<CanvasVertex>& vertices,
                             const std::vector<int>& indices) = 0;
  virtual void SetClip(const PixelRect& clip) = 0;
  // What untextured triangles are drawn with: null (white), or a texture whose uv (0, 0) is
  // opaque white, so that they share batches with what is drawn from it.
  virtual const void* Untextured() const { return nullptr; }
};

class CanvasPainter {
 public:
  CanvasPainter(CanvasDevice& device, FontLibrary& fonts) : device_(device), fonts_(fonts), layouts_(fonts) {}

  // Starts a frame: everything is cut to the viewport (window pixels).
  void Begin(const Rect& viewport);
  // The camera-facing widgets, farthest first, anchored where the camera sees their points.
  void DrawBillboards(const Camera& camera, const std::vector<Billboard>& billboards);
  // Canvas items in reference units, scaled by `scale` into the viewport.
  void DrawCanvas(const std::vector<CanvasItem>& items, float scale);
  // Draws what is batched; the frame ends with the clip at the viewport.
  void End();

  int itemsDrawn() const { return items_; }

 private:
  struct Xform;
  struct Rotation;
  void Draw(const CanvasItem& item, const Xform& xf);
  void DrawItem(const FillRect& it, const Xform& xf);
  void DrawItem(const RectOutline& it, const Xform& xf);
  void DrawItem(const RoundedRect& it, const Xform& xf);
  void DrawItem(const Circle& it, const Xform& xf);
  void DrawItem(const ImageQuad& it, const Xform& xf);
  void DrawItem(const TextRun& it, const Xform& xf);
  void DrawItem(const PushClip& it, const Xform& xf);
  void DrawItem(const PopClip& it, const Xform& xf);
  void DrawRadial(const ImageQuad& it, const Rect& rc, const Rect& uv, const Xform& xf, const Rotation& rot,
                  const std::uint8_t c[4]);

  void Flush();
  void UseTexture(const void* texture);
  int Vertex(glm::vec2 p, const std::uint8_t c[4], glm::vec2 uv = {0, 0});
  void Triangle(int a, int b, int c) {
    indices_.push_back(a);
    indices_.push_back(b);
    indices_.push_back(c);
  }
  void Quad(const glm::vec2 p[4], const std::uint8_t c[4], const glm::vec2 uv[4] = nullptr);
  void RectQuad(const Rect& rc, const Xform& xf, const Rotation& rot, const std::uint8_t c[4],
                const Rect* uvRect = nullptr);
  void Fan(const std::vector<glm::vec2>& pts, const Xform& xf, const std::uint8_t c[4],
           const std::vector<glm::vec2>* uvs = nullptr);
  const std::vector<glm::vec2>& UnitCircle(int steps);
  void PushClipRect(const Rect& canvasRect, const Xform& xf);
  void PopClipRect();
  void SetClip(const PixelRect& rc);

  CanvasDevice& device_;
  FontLibrary& fonts_;
  TextLayoutCache layouts_;
  Rect viewport_;
  std::vector<CanvasVertex> vertices_;
  std::vector<int> indices_;
  const void* batchTexture_ = nullptr;
  std::vector<PixelRect> clips_;
  std::vector<std::vector<glm::vec2>> unitCircles_;  // by steps around: discs and corners are drawn every frame
  int items_ = 0;
};

}  // namespace engine
