#pragma once
// What every holder of goods offers to workers, conveyors and machines.

#include <functional>

#include <glm/vec3.hpp>

#include "world/WorldIDs.h"

namespace engine {
class Object;
}

class IContainer {
 public:
  virtual ~IContainer() = default;
  virtual void AddProduct(int numbers) = 0;
  virtual void AddProduct(int numbers, ::ProductID productID) = 0;
  virtual void DecreaseProduct(int numbers) = 0;
  virtual TargetID GetTargetID() = 0;
  virtual ::ProductID GetProductID() = 0;
  virtual glm::vec3 GetPosition() = 0;
  // What the worker runs when it starts using the container; empty for none.
  virtual std::function<void()> InteractiveAction() = 0;
  // Posts the container into work-message queue ID.
  virtual void SendMessage(::MessageQueueID ID) = 0;
  // The scene component behind the container (for liveness checks and casts).
  virtual engine::Object* AsObject() = 0;
};
