#include "engine/scene/Object.h"

namespace engine {

namespace {
int nextInstanceId = 1;
}

Object::Object() : instanceId_(nextInstanceId++), life_(std::make_shared<char>(0)) {}

Object::~Object() = default;

}  // namespace engine
