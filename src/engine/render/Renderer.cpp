/*
 * Lets headless runs answer a screenshot request with a warning and false.
 */
#include "engine/render/Renderer.h"

#include "engine/log/Log.h"

namespace engine {

bool NullRenderer::Screenshot(const std::string& path) {
  Log::Warning("no screenshot " + path + ": headless runs draw nothing");
  return false;
}

}  // namespace engine
