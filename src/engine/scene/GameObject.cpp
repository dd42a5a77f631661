/*
 * Hands creation, destruction and activity changes of game objects to the scene, and ties new
 * components to their object.
 */
#include "engine/scene/GameObject.h"

#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
  return Runtime::Current().scene().NewObject(std::move(name), parent);
}

void GameObject::Destroy(GameObject* object) {
  if (object) object->scene_->QueueDestroy(object);
}

void GameObject::Destroy(Component* component) {
  if (component) component->gameObject().scene_->QueueDestroy(component);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActive();
}

void GameObject::AttachComponent(std::unique_ptr<Component> component, const FrameHooks& hooks) {
  Component* c = component.get();
  c->gameObject_ = this;
  c->transform_ = &transform_;
  // Kept by address, so the table must outlive the component, as the static kFrameHooksOf<T> does.
  c->hooks_ = &hooks;
  components_.push_back(std::move(component));
  // Without this, a GetComponent that found nothing earlier would go on answering null.
  ComponentsChanged();
  scene_->UpdateLive(c);
}

void GameObject::RefreshActive() { scene_->RefreshActive(*this); }

}  // namespace engine
