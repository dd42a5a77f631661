/*
 * Feeds the pose and lens of a scene object's camera into the shared View. One static reference
 * names the main camera: OnEnable claims it, OnDisable gives it up, and LateUpdate writes to the
 * View only for its holder.
 */
#include "engine/render/CameraComponent.h"

#include <nlohmann/json.hpp>

#include "engine/render/View.h"
#include "engine/res/Fields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
WeakRef<CameraComponent>& mainCamera() {
  static WeakRef<CameraComponent> main;
  return main;
}
}  // namespace

Camera CameraComponent::ToCamera() const {
  Camera c = View::Get().camera;  // keeps the viewport's aspect
  c.position = transform().position();
  c.rotation = transform().rotation();
  c.orthographicSize = orthographicSize;
  c.nearClip = nearClip;
  c.farClip = farClip;
  return c;
}

void CameraComponent::Apply() const { View::Get().camera = ToCamera(); }

CameraComponent* CameraComponent::main() {
  CameraComponent* c = mainCamera().Get();
  // The reference may still name a camera that is not active, so that is checked on each call.
  return c && c->isActiveAndEnabled() ? c : nullptr;
}

void CameraComponent::OnEnable() {
  if (!isMain) return;
  mainCamera() = WeakRef<CameraComponent>(this);
  Apply();
}

void CameraComponent::OnDisable() {
  // Clears the reference only if it is still this camera's, so disabling an earlier camera does
  // not unseat a later one.
  if (mainCamera().Get() == this) mainCamera() = WeakRef<CameraComponent>();
}

void CameraComponent::LateUpdate() {
  // Tests the reference, not isMain, so changing isMain takes effect at the next OnEnable.
  if (mainCamera().Get() == this) Apply();
}

namespace {

Component* MakeCamera(GameObject& go, const nlohmann::json& f, FieldContext& ctx) {
  auto* c = go.AddComponent<CameraComponent>();
  ReadField(f, "orthographicSize", c->orthographicSize, ctx);
  ReadField(f, "nearClip", c->nearClip, ctx);
  ReadField(f, "farClip", c->farClip, ctx);
  ReadField(f, "isMain", c->isMain, ctx);
  return c;
}

}  // namespace

SW_REGISTER_COMPONENT(Camera, MakeCamera);

}  // namespace engine
