#pragma once
// How a reward pop-up goes: its mask and content fade out (DoHideWithMask), then `then` runs
// and the page closes. Without a content node it closes at once.

#include <functional>

namespace engine {
class Transform;
namespace ui {
class Graphic;
}
}  // namespace engine

class UIBase;

void ClosePopup(UIBase& page, engine::ui::Graphic* mask, engine::Transform* content, std::function<void()> then = {});
