#pragma once
// The tutorial's message box. Opening fades the panel in (0.2 s, real time) and types the
// message over Speed seconds (real time). A press of the screen while it types shows the whole
// message; a press on a finished message asks for the next one (CanNext), which the ShowDialog
// task reads. Every press on a finished message counts in "GuideDialogueNumber" across the
// whole tutorial and is reported as the analytics event game_Guide<count>.

#include <string>

#include "engine/tween/Tween.h"
#include "ui/UIBase.h"

namespace engine::ui {
class CanvasGroup;
class Text;
}  // namespace engine::ui

class UIDialogData : public engine::ui::PanelData {
 public:
  std::string Key;
};

class UIDialog : public UIBase {
 public:
  static constexpr const char* Name = "UIDialog";

  engine::ui::CanvasGroup* Dialog = nullptr;
  engine::ui::Text* txtMsg = nullptr;
  float Speed = 2;
  bool IsComplete = false;
  bool CanNext = false;

  void OnInit(engine::ui::PanelDataPtr uiData) override;
  void OnOpen(engine::ui::PanelDataPtr uiData) override;
  void OnClose() override;
  void ClearUIComponents() override;
  void ShowMsg(const std::string& key);

  // A new press of the screen (Update reads the pointer; tests may call it).
  void OnScreenPress();
  void Update() override;

  // The first `count` visible characters of rich text, tags kept whole.
  static std::string TypedPrefix(const std::string& text, std::size_t count);
  static std::size_t VisibleLength(const std::string& text);

 private:
  void FinishTyping();
  std::string message_;
  engine::TweenHandle typing_, fade_;
};
