/*
 * Gathers the world's drawable components into each frame's draw list. Enabling a component
 * appends its pointer to the list for its type and stores the index in its slot_, so disabling
 * needs no search. The first addition hooks Draw into the View as a pass; Draw reads fields and
 * transforms anew each time, so changes need no notification. The lists hold plain pointers, so a
 * component must be disabled before it is destroyed. The Make functions build the components from
 * template fields.
 */
#include "engine/render/SceneShapes.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/anim/ParticleSystem.h"
#include "engine/render/View.h"
#include "engine/res/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

// ---- the components ----------------------------------------------------------------------

void ShapeRenderer::OnEnable() { SceneRenderer::Get().Add(*this); }
void ShapeRenderer::OnDisable() { SceneRenderer::Get().Remove(*this); }
void BillboardRenderer::OnEnable() { SceneRenderer::Get().Add(*this); }
void BillboardRenderer::OnDisable() { SceneRenderer::Get().Remove(*this); }
void ParticleSystemRenderer::OnEnable() { SceneRenderer::Get().Add(*this); }
void ParticleSystemRenderer::OnDisable() { SceneRenderer::Get().Remove(*this); }

// Empty text and a fully transparent background each add no item; with both, items stays empty and
// Draw skips the billboard. A size of 160 × 60 gives the rect (-80, -30, 160, 60) and a rounding
// of 15.
void BillboardRenderer::SetLabel(const std::string& text, glm::vec2 size, Color textColor, Color background,
                                 float fontSize) {
  items.clear();
  const Rect rect{-size.x / 2, -size.y / 2, size.x, size.y};
  if (background.a > 0) items.emplace_back(RoundedRect{rect, background, std::min(size.x, size.y) / 4});
  TextStyle style;
  style.fontSize = fontSize;
  style.alignment = TextAnchor::MiddleCenter;
  style.wrap = false;
  if (!text.empty()) items.emplace_back(TextRun{text, rect, textColor, style});
}

// ---- the frame system --------------------------------------------------------------------

template <typename T>
void SceneRenderer::Add(T& r, std::vector<T*>& list, int& slot, int) {
  // A slot of 0 or more means the component is already listed, so adding it twice does nothing.
  if (slot >= 0) return;
  EnsurePass();
  slot = static_cast<int>(list.size());
  list.push_back(&r);
}

template <typename T>
void SceneRenderer::Remove(std::vector<T*>& list, int& slot, int kind) {
  if (slot < 0) return;
  // Leaving a null instead of erasing keeps the other components' slots valid; Draw skips the
  // nulls.
  list[static_cast<std::size_t>(slot)] = nullptr;
  slot = -1;
  // Compact once holes make up half the list; slots of the survivors are renumbered.
  if (++holes_[kind] * 2 > list.size()) {
    // With four entries the third removal gets here, as 3 * 2 > 4. The erase keeps the order, and
    // each survivor's slot must match its new index before the next Remove uses it.
    std::erase(list, nullptr);
    for (std::size_t i = 0; i < list.size(); ++i) list[i]->slot_ = static_cast<int>(i);
    holes_[kind] = 0;
  }
}

void SceneRenderer::EnsurePass() {
  if (passAdded_) return;
  passAdded_ = true;
  // The pass captures this, so it must not run once this system is gone.
  View::Get().AddPass(kPassOrder, [this](DrawList& list) { Draw(list); });
}

void SceneRenderer::Draw(DrawList& list) {
  list.shapes.reserve(list.shapes.size() + shapes_.size());
  for (const ShapeRenderer* s : shapes_) {
    if (!s) continue;
    list.shapes.push_back({s->kind, s->transform().localToWorldMatrix(), s->color, s->lit});
  }
  for (const BillboardRenderer* b : billboards_) {
    if (!b || b->items.empty()) continue;
    list.billboards.push_back({b->transform().position() + b->offset, b->scale, b->items});
  }
  for (ParticleSystemRenderer* p : particles_) {
    if (!p) continue;
    const ParticleSystem* system = p->system_.Get();
    if (!system) {
      // Looked up only while the weak reference yields nothing, so a ParticleSystem added after
      // its renderer is picked up by a later Draw.
      p->system_ = p->gameObject().GetComponent<ParticleSystem>();
      if (!(system = p->system_.Get())) continue;
    }
    for (const Particle& particle : system->particles()) {
      // One point per particle: a disc of the particle's size, in world units.
      Billboard dot;
      dot.position = particle.position;
      // The disc is 100 units across, so dividing by 100 makes it size world units wide: size 0.2
      // gives scale 0.002. The lower bound keeps the scale above zero.
      dot.scale = std::max(particle.size, 0.001f) / 100.0f;
      const Color c{particle.color.r, particle.color.g, particle.color.b, particle.color.a};
      dot.items.emplace_back(Circle{{0, 0}, 50.0f, c, 0.0f});
      list.billboards.push_back(std::move(dot));
    }
  }
}

// ---- templates ---------------------------------------------------------------------------

namespace {

// Leaves out unchanged when the field is not read or is no colour, so the caller's default stands;
// only the second case reports an error here.
bool ReadColorField(const nlohmann::json& f, const char* key, Color& out, FieldContext& ctx) {
  std::string text;
  if (!ReadField(f, key, text, ctx)) return false;
  if (auto c = ParseColor(text)) {
    out = *c;
    return true;
  }
  ctx.Error(std::string("field \"") + key + "\": expected a colour (\"#RRGGBB\" or \"#RRGGBBAA\")");
  return false;
}

Component* MakeShapeRenderer(GameObject& go, const nlohmann::json& f, FieldContext& ctx) {
  auto* r = go.AddComponent<ShapeRenderer>();
  std::string shape;
  if (ReadField(f, "shape", shape, ctx)) {
    // The order must match ShapeKind, because the index found is cast straight to it: "Sphere"
    // gives 2. An unknown name is reported and the kind keeps its default.
    static const char* const names[] = {"Box", "Cylinder", "Sphere", "Capsule", "Plane", "Quad"};
    auto it = std::find(std::begin(names), std::end(names), shape);
    if (it == std::end(names)) ctx.Error("field \"shape\": expected Box, Cylinder, Sphere, Capsule, Plane or Quad");
    else r->kind = static_cast<ShapeKind>(it - std::begin(names));
  }
  ReadColorField(f, "color", r->color, ctx);
  ReadField(f, "lit", r->lit, ctx);
  return r;
}

Component* MakeBillboardRenderer(GameObject& go, const nlohmann::json& f, FieldContext& ctx) {
  auto* b = go.AddComponent<BillboardRenderer>();
  ReadField(f, "scale", b->scale, ctx);
  ReadField(f, "offset", b->offset, ctx);
  std::string text;
  glm::vec2 size{160, 60};
  Color textColor = Color::White();
  Color background{0, 0, 0, 0};
  float fontSize = 40;
  ReadField(f, "text", text, ctx);
  ReadField(f, "size", size, ctx);
  ReadColorField(f, "textColor", textColor, ctx);
  ReadColorField(f, "background", background, ctx);
  ReadField(f, "fontSize", fontSize, ctx);
  if (!text.empty() || background.a > 0) b->SetLabel(text, size, textColor, background, fontSize);
  return b;
}

Component* MakeParticleSystemRenderer(GameObject& go, const nlohmann::json&, FieldContext&) {
  return go.AddComponent<ParticleSystemRenderer>();
}

}  // namespace

SW_REGISTER_COMPONENT(ShapeRenderer, MakeShapeRenderer);
SW_REGISTER_COMPONENT(BillboardRenderer, MakeBillboardRenderer);
SW_REGISTER_COMPONENT(ParticleSystemRenderer, MakeParticleSystemRenderer);

}  // namespace engine
