#pragma once
// A single-line text box. A click focuses it with its whole text selected (what is typed
// first replaces it, Backspace/Delete clear it, an arrow key keeps it); while focused it
// takes the keyboard: typed text (the window's text input, already composed by the system's
// input method), Backspace, Delete, Left/Right/Home/End, Return to submit and Escape to give
// up the edit (the text before focusing comes back). A press anywhere else, or the field
// going inactive, ends the edit.
//
//   field->onEndEdit.AddListener([](const std::string& text) { ... });
//
// Events: onValueChanged on every change of the text, onSubmit on Return (then the edit
// ends), onEndEdit whenever an edit ends (after onSubmit, on a press elsewhere, on Escape
// with the restored text). SetText changes the text without any event.
//
// The content type filters what can be typed: IntegerNumber takes digits and a leading '-',
// DecimalNumber also one '.'; Standard takes any character but line breaks. characterLimit
// (0: none) counts characters, not bytes. The text is shown without rich-text tags, so what
// the player types is shown as typed. The placeholder shows while the text is empty.
//
// In templates:
//   { "type": "InputField", "textComponent": "Text", "placeholder": "Placeholder", "caret": "Text/Caret",
//     "contentType": "IntegerNumber", "characterLimit": 12, "text": "" }

#include <string>
#include <string_view>

#include "engine/render/InputEvent.h"
#include "engine/scene/Object.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Text;

enum class InputContentType { Standard, IntegerNumber, DecimalNumber };

class InputField : public Selectable, public IPointerClickHandler {
 public:
  WeakRef<Text> textComponent;
  WeakRef<Graphic> placeholder;
  WeakRef<RectTransform> caret;  // a thin image at the insertion point; spread faintly over
                                 // the text while it is all selected
  InputContentType contentType = InputContentType::Standard;
  int characterLimit = 0;
  float caretBlinkRate = 0.85f;  // blinks per second

  UIEvent<const std::string&> onValueChanged;
  UIEvent<const std::string&> onSubmit;
  UIEvent<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  void SetText(std::string_view text);  // filtered and cut to the limit like typing; no events
  bool isFocused() const { return focused_; }
  int caretPosition() const { return caret_; }  // in characters
  bool allSelected() const { return selectAll_; }

  void ActivateInputField();
  void DeactivateInputField();

  // Keyboard input while focused (the UI system routes it here).
  void OnTextInput(std::string_view typed);
  void OnKey(Key key);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnPointerClick(PointerEventData& e) override;
  void Update() override;

  // Whether `c` may go at character index `at` of `current` under the content type.
  static bool Accepts(InputContentType type, std::string_view current, int at, char32_t c);

 private:
  void Insert(std::string_view typed);
  void Changed();
  bool ClearSelection();
  void EndEdit();
  void ShowText();
  void PlaceCaret();
  std::u32string chars_;
  std::string text_;    // chars_ as UTF-8
  std::string before_;  // the text when the edit began
  int caret_ = 0;
  bool focused_ = false;
  bool selectAll_ = false;
  float caretWidth_ = 0;
  double blinkStart_ = 0;
};

}  // namespace engine::ui
