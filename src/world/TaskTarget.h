#pragma once
// The object a behaviour-tree task acts on: the one its tree handed it, else the scene's object
// of that name. Null, with the error "找不到名为:NAME的对象", when neither exists.

#include <string>

#include "engine/bt/SharedVariable.h"

namespace engine {
class GameObject;
}

engine::GameObject* FindTaskTarget(engine::bt::SharedGameObject& given, const std::string& name);
