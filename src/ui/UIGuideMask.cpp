/*
 * Binds the Mask image when the page is set up and drops the pointer on clearing.
 */
#include "ui/UIGuideMask.h"

#include "engine/ui/Graphic.h"
#include "ui/UIManager.h"

SW_REGISTER_PAGE(UIGuideMask);

void UIGuideMask::OnInit(engine::ui::PanelDataPtr uiData) {
  UIBase::OnInit(uiData);
  Mask = Bind<engine::ui::Image>("Mask");
}

void UIGuideMask::ClearUIComponents() {
  UIBase::ClearUIComponents();
  Mask = nullptr;
}
