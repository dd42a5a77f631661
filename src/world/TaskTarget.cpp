/*
 * Searches the scene when the given reference is unset or dead; the object found is not written
 * back to the variable.
 */
#include "world/TaskTarget.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"

engine::GameObject* FindTaskTarget(engine::bt::SharedGameObject& given, const std::string& name) {
  if (engine::GameObject* go = given.Value().Get()) return go;
  engine::GameObject* go = engine::Runtime::Current().scene().Find(name);
  if (!go) engine::Log::Error("找不到名为:" + name + "的对象");
  return go;
}
