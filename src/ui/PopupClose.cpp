/*
 * Fades a pop-up out and closes it, holding the page weakly because it may be destroyed during the
 * fade or by `then`, which runs first.
 */
#include "ui/PopupClose.h"

#include "core/GameEntry.h"
#include "core/Util.h"
#include "engine/tween/Tween.h"
#include "ui/UIManager.h"

void ClosePopup(UIBase& page, engine::ui::Graphic* mask, engine::Transform* content, std::function<void()> then) {
  engine::WeakRef<UIBase> self(&page);
  auto close = [self, then = std::move(then)] {
    if (then) then();
    UIBase* p = self.Get();
    UIManager* ui = GameEntry::UI();
    if (p && ui) ui->CloseUI(p);
  };
  if (!content) return close();
  Util::DoHideWithMask(mask, *content)->OnComplete(close);
}
