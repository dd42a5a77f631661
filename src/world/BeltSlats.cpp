/*
 * Slides a belt's child nodes along z to match its texture offset. Enabling the component
 * registers it with DrawnLooks; Draw looks up the belt and slats on its first call, then moves
 * them only when the offset has changed.
 */
#include "world/BeltSlats.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/res/Fields.h"
#include "engine/scene/GameObject.h"
#include "world/DrawnLooks.h"
#include "world/Factory.h"

float BeltSlats::SlatZ(int i, int n, float offset, float length) {
  if (n <= 0) return 0;
  const float f = static_cast<float>(i) / static_cast<float>(n) + offset;
  // Taking off the floor wraps f into 0 to 1. With n 4, offset 0.5 and length 2, slat 3 has f
  // 1.25, fraction 0.25 and z -0.5.
  return (f - std::floor(f) - 0.5f) * length;
}

void BeltSlats::OnEnable() { DrawnLooks<BeltSlats>::Get().Add(this); }
void BeltSlats::OnDisable() { DrawnLooks<BeltSlats>::Get().Remove(this); }

void BeltSlats::Draw() {
  if (!found_) {
    // Set before the search, so a missing belt is not looked for again.
    found_ = true;
    belt_ = GetComponent<ChuansongdaiAuto>();
    if (engine::GameObject* holder = slats.Get())
      for (engine::Transform* t : holder->transform().children()) slats_.push_back(t);
  }
  if (!belt_ || belt_->textureOffset == shownOffset_) return;
  shownOffset_ = belt_->textureOffset;
  const int n = static_cast<int>(slats_.size());
  for (int i = 0; i < n; ++i) {
    engine::Transform* t = slats_[static_cast<std::size_t>(i)];
    glm::vec3 p = t->localPosition();
    p.z = SlatZ(i, n, shownOffset_, length);
    t->SetLocalPosition(p);
  }
}

namespace {
engine::Component* MakeBeltSlats(engine::GameObject& go, const nlohmann::json& f, engine::FieldContext& ctx) {
  auto* b = go.AddComponent<BeltSlats>();
  engine::ReadField(f, "length", b->length, ctx);
  engine::ReadRef(f, "slats", b->slats, ctx);
  return b;
}
}  // namespace
SW_REGISTER_COMPONENT(BeltSlats, MakeBeltSlats);
