// Conversions between the world seen by the main camera, the screen and the UI canvas. The
// canvas is mapped straight onto the screen (the letterbox scales both alike), so screen
// points are canvas pixels with y up.
#include "core/Util.h"
#include "engine/render/View.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PanelKit.h"
#include "engine/ui/RectTransform.h"

namespace {

constexpr glm::vec2 kScreen = engine::ui::Canvas::kReferenceResolution;

glm::vec2 RootCentre() {
  auto* runtime = engine::Runtime::CurrentOrNull();
  if (!runtime) return kScreen * 0.5f;
  return engine::ui::RectTransform::Of(engine::ui::PanelKit::Get().Root()).WorldPivot();
}

const engine::Camera& MainCamera() { return engine::View::Get().camera; }

}  // namespace

glm::vec3 Util::WorldPointToScreenPoint(const glm::vec3& world) { return MainCamera().WorldToScreenPoint(world, kScreen); }

glm::vec3 Util::ScreenPointToWorldPoint(const glm::vec3& screen) {
  return MainCamera().ScreenToWorldPoint(screen, kScreen);
}

glm::vec2 Util::WorldPointToUIPoint(const glm::vec3& world) {
  const glm::vec3 screen = WorldPointToScreenPoint(world);
  return ScreenPointToUIPoint({screen.x, screen.y});
}

glm::vec2 Util::UIPointToScreenPoint(glm::vec2 ui) { return ui + RootCentre(); }

glm::vec2 Util::ScreenPointToUIPoint(glm::vec2 screen) { return screen - RootCentre(); }

glm::vec2 Util::ScreenPointToUILocalPoint(const engine::ui::RectTransform& rect, glm::vec2 screen) {
  return rect.CanvasToLocal(engine::ui::RectTransform::WorldToCanvas(screen));
}
