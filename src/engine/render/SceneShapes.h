#pragma once
// The world's drawing: components that put their object into the frame's draw list, and the
// frame system that collects them into the world pass of the View (order 0, below the UI).
//
//   ShapeRenderer           a unit shape (box, cylinder, sphere, capsule, plane, quad) with a
//                           colour, drawn with the object's local-to-world matrix
//   BillboardRenderer       a camera-facing widget (head tips, counts, order boards): canvas
//                           items in its own units around the object's position (plus offset)
//   ParticleSystemRenderer  the particles of the ParticleSystem on its object, as coloured
//                           points facing the camera
//
// Each joins while it is active and enabled, so hidden objects cost nothing. In templates:
//   { "type": "ShapeRenderer", "shape": "Cylinder", "color": "#C98B5A", "lit": true }
//   { "type": "BillboardRenderer", "text": "12", "size": [160, 60], "background": "#00000080",
//     "textColor": "#FFFFFF", "fontSize": 40, "offset": [0, 2, 0], "scale": 0.01 }
//   { "type": "ParticleSystemRenderer" }

#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/DrawList.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"

namespace engine {

class ParticleSystem;

class ShapeRenderer : public Component {
 public:
  ShapeKind kind = ShapeKind::Box;
  Color color = Color::White();
  bool lit = true;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class SceneRenderer;
  int slot_ = -1;
};

class BillboardRenderer : public Component {
 public:
  std::vector<CanvasItem> items;
  float scale = 0.01f;        // world units per item unit
  glm::vec3 offset{0.0f};     // world offset from the object's position

  // Replaces the items with a label on a background rect centred on the anchor.
  void SetLabel(const std::string& text, glm::vec2 size, Color textColor, Color background, float fontSize = 40);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class SceneRenderer;
  int slot_ = -1;
};

class ParticleSystemRenderer : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class SceneRenderer;
  int slot_ = -1;
  WeakRef<ParticleSystem> system_;  // found once, not in every frame
};

class SceneRenderer : public FrameSystem {
 public:
  static SceneRenderer& Get() { return Runtime::Current().System<SceneRenderer>(); }
  static constexpr int kPassOrder = 0;

  // Adds the world's items to the list (the world pass calls it).
  void Draw(DrawList& list);
  std::size_t shapeCount() const { return shapes_.size() - holes_[0]; }

  void Add(ShapeRenderer& r) { Add(r, shapes_, r.slot_, 0); }
  void Remove(ShapeRenderer& r) { Remove(shapes_, r.slot_, 0); }
  void Add(BillboardRenderer& r) { Add(r, billboards_, r.slot_, 1); }
  void Remove(BillboardRenderer& r) { Remove(billboards_, r.slot_, 1); }
  void Add(ParticleSystemRenderer& r) { Add(r, particles_, r.slot_, 2); }
  void Remove(ParticleSystemRenderer& r) { Remove(particles_, r.slot_, 2); }

 private:
  template <typename T>
  void Add(T& r, std::vector<T*>& list, int& slot, int kind);
  template <typename T>
  void Remove(std::vector<T*>& list, int& slot, int kind);
  void EnsurePass();

  std::vector<ShapeRenderer*> shapes_;
  std::vector<BillboardRenderer*> billboards_;
  std::vector<ParticleSystemRenderer*> particles_;
  std::size_t holes_[3] = {0, 0, 0};
  bool passAdded_ = false;
};

}  // namespace engine
