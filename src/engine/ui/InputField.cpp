/*
 * Keeps the edited text twice, as code points for caret arithmetic and as UTF-8 for display and
 * events, and moves it through an edit from focus to onEndEdit. ActivateInputField saves the text
 * and takes the focus in UISystem; OnTextInput and OnKey then alter chars_, and Changed brings
 * text_, the display and the listeners up to date. EndEdit is the common way out for Return,
 * Escape, deactivation and disabling. ShowText and PlaceCaret push the state into the referenced
 * nodes, each of which may be absent.
 */
#include "engine/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include "engine/render/RichText.h"
#include "engine/render/TextLayout.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine::ui {

namespace {

std::u32string Decode(std::string_view text) {
  std::u32string out;
  // The loop has no step of its own: DecodeUtf8 moves i past the character it reads.
  for (std::size_t i = 0; i < text.size();) out.push_back(DecodeUtf8(text, i));
  return out;
}

std::string Encode(std::u32string_view chars) {
  std::string out;
  for (char32_t c : chars) AppendUtf8(out, c);
  return out;
}

double Now() { return Runtime::Current().time().unscaledTime; }

}  // namespace

bool InputField::Accepts(InputContentType type, std::string_view current, int at, char32_t c) {
  if (c < 0x20 || c == 0x7F) return false;  // line breaks, tabs and other controls
  if (type == InputContentType::Standard) return true;
  if (c >= U'0' && c <= U'9') return true;
  // A minus needs the first place and no other minus in the text, so "5" can become "-5" but "-5"
  // cannot become "--5".
  if (c == U'-') return at == 0 && current.find('-') == std::string_view::npos;
  if (c == U'.' && type == InputContentType::DecimalNumber) return current.find('.') == std::string_view::npos;
  return false;
}

void InputField::Awake() {
  Selectable::Awake();
  ShowText();
}

// Templates set the references after the component came to life, so the text is shown again
// once the field is enabled.
void InputField::OnEnable() {
  Selectable::OnEnable();
  ShowText();
}

void InputField::SetText(std::string_view text) {
  chars_.clear();
  std::u32string typed = Decode(text);
  for (char32_t c : typed) {
    if (characterLimit > 0 && static_cast<int>(chars_.size()) >= characterLimit) break;
    // Each character is tested against what was kept so far: "-12-3" in an IntegerNumber field
    // becomes "-123". Refused characters do not count towards the limit.
    if (Accepts(contentType, Encode(chars_), static_cast<int>(chars_.size()), c)) chars_.push_back(c);
  }
  text_ = Encode(chars_);
  caret_ = static_cast<int>(chars_.size());
  ShowText();
}

void InputField::ActivateInputField() {
  // A second activation changes nothing, so before_ still holds the text from the start of the
  // edit.
  if (focused_ || !isActiveAndEnabled() || !IsInteractable()) return;
  UISystem& ui = UISystem::Get();
  // One field has the focus at a time; the other's edit ends, with its onEndEdit, before this one
  // begins.
  if (InputField* other = ui.focusedField(); other && other != this) other->DeactivateInputField();
  focused_ = true;
  before_ = text_;
  caret_ = static_cast<int>(chars_.size());
  selectAll_ = !chars_.empty();
  blinkStart_ = Now();
  ui.SetFocusedField(this);
  ShowText();
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  EndEdit();
}

void InputField::EndEdit() {
  // The state is cleared before onEndEdit runs, so a listener sees an unfocused field and may
  // activate it again.
  focused_ = false;
  selectAll_ = false;
  if (UISystem* ui = Runtime::CurrentOrNull() ? &UISystem::Get() : nullptr; ui && ui->focusedField() == this)
    ui->SetFocusedField(nullptr);
  ShowText();
  onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData& e) {
  if (e.button != MouseButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
  ActivateInputField();
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  if (focused_) EndEdit();
}

void InputField::OnDestroy() {
  // Destruction drops the focus without raising onEndEdit or touching the referenced nodes.
  focused_ = false;
  if (Runtime::CurrentOrNull() && UISystem::Get().focusedField() == this) UISystem::Get().SetFocusedField(nullptr);
}

// Drops the selected text (everything, when selected); true when something went.
bool InputField::ClearSelection() {
  if (!selectAll_) return false;
  selectAll_ = false;
  if (chars_.empty()) return false;
  chars_.clear();
  caret_ = 0;
  // Insert tests new characters against text_, so it is emptied together with chars_: a "-" typed
  // over a selected "-5" is then accepted.
  text_.clear();
  return true;
}

void InputField::Insert(std::string_view typed) {
  bool changed = ClearSelection();
  for (char32_t c : Decode(typed)) {
    if (characterLimit > 0 && static_cast<int>(chars_.size()) >= characterLimit) break;
    if (!Accepts(contentType, text_, caret_, c)) continue;
    chars_.insert(chars_.begin() + caret_, c);
    ++caret_;
    // Refreshed after each character because Accepts reads it in the next round: "1.2.3" typed at
    // once into an empty DecimalNumber field gives "1.23". Listeners still hear of one change for
    // the whole batch.
    text_ = Encode(chars_);
    changed = true;
  }
  if (changed) Changed();
}

void InputField::Changed() {
  text_ = Encode(chars_);
  blinkStart_ = Now();
  ShowText();
  onValueChanged.Invoke(text_);
}

void InputField::OnTextInput(std::string_view typed) {
  if (focused_) Insert(typed);
}

void InputField::OnKey(Key key) {
  if (!focused_) return;
  const int size = static_cast<int>(chars_.size());
  switch (key) {
    case Key::Backspace:
      if (ClearSelection()) {
        Changed();
      } else if (caret_ > 0) {
        // The caret steps back first, so from 3 the character at index 2 goes and the caret ends
        // at 2.
        chars_.erase(chars_.begin() + --caret_);
        Changed();
      }
      break;
    case Key::Delete:
      if (ClearSelection()) {
        Changed();
      } else if (caret_ < size) {
        chars_.erase(chars_.begin() + caret_);
        Changed();
      }
      break;
    // With everything selected, Left goes to the start and Right to the end; the selection is
    // dropped below and the text stays.
    case Key::Left: caret_ = selectAll_ ? 0 : std::max(0, caret_ - 1); break;
    case Key::Right: caret_ = selectAll_ ? size : std::min(size, caret_ + 1); break;
    case Key::Home: caret_ = 0; break;
    case Key::End: caret_ = size; break;
    case Key::Return:
      onSubmit.Invoke(text_);
      // A listener of onSubmit may have ended the edit already; the test keeps onEndEdit from
      // being raised twice.
      if (focused_) EndEdit();
      return;
    case Key::Escape:
      if (text_ != before_) {
        chars_ = Decode(before_);
        caret_ = static_cast<int>(chars_.size());
        // Listeners get the restored text through onValueChanged before EndEdit raises onEndEdit.
        Changed();
      }
      EndEdit();
      return;
    default: return;
  }
  selectAll_ = false;
  blinkStart_ = Now();
  PlaceCaret();
}

void InputField::Update() {
  if (RectTransform* c = caret.Get()) {
    // The caret shows for the first half of each blink period: at a rate of 0.85 that is about
    // 0.59 of 1.18 seconds. Resetting blinkStart_ on a key or change makes it visible at once.
    const bool show = focused_ && (selectAll_ || std::fmod((Now() - blinkStart_) * caretBlinkRate, 1.0) < 0.5);
    if (c->gameObject().activeSelf() != show) c->gameObject().SetActive(show);
  }
}

void InputField::ShowText() {
  if (Text* t = textComponent.Get()) {
    t->text = text_;
    t->richText = false;
  }
  if (Graphic* p = placeholder.Get()) p->gameObject().SetActive(text_.empty());
  PlaceCaret();
  if (RectTransform* c = caret.Get()) c->gameObject().SetActive(focused_);
}

// The caret sits on the text's middle line, after the characters before it, wherever the
// text's alignment puts the line.
void InputField::PlaceCaret() {
  RectTransform* c = caret.Get();
  Text* t = textComponent.Get();
  if (!c || !t || !focused_ || !Runtime::CurrentOrNull()) return;  // hidden while not editing
  FontLibrary& fonts = UISystem::Get().fonts();
  TextStyle style = t->Style();
  style.wrap = false;
  const float before = MeasureText(fonts, Encode(std::u32string_view(chars_).substr(0, caret_)), style).x;
  const float whole = MeasureText(fonts, text_, style).x;
  const float width = t->rectTransform().rect().width;
  // x is measured from the middle of the text's rect. With width 200, whole 80 and before 30 it is
  // -70 for left, -10 for centred and 50 for right alignment.
  float x = -width / 2 + before;
  switch (t->alignment) {
    case TextAnchor::UpperCenter:
    case TextAnchor::MiddleCenter:
    case TextAnchor::LowerCenter: x = -whole / 2 + before; break;
    case TextAnchor::UpperRight:
    case TextAnchor::MiddleRight:
    case TextAnchor::LowerRight: x = width / 2 - whole + before; break;
    default: break;
  }
  c->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  // The caret's own width is remembered before a selection can stretch the node, so that it can be
  // put back afterwards.
  if (caretWidth_ <= 0) caretWidth_ = c->sizeDelta().x;
  Graphic* look = c->GetComponent<Graphic>();
  if (selectAll_) {
    c->SetSizeDelta({whole, c->sizeDelta().y});
    // x - before is where the text starts, and half its length further is its middle: -10 - 30 +
    // 40 = 0 for the centred case.
    c->SetAnchoredPosition({x - before + whole / 2, 0});
    if (look) look->tint.a = 0.35f;
  } else {
    c->SetSizeDelta({caretWidth_, c->sizeDelta().y});
    c->SetAnchoredPosition({x, 0});
    if (look) look->tint.a = 1.0f;
  }
}

}  // namespace engine::ui
