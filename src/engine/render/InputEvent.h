#pragma once
// Input as the window reports it and the UI's input router consumes it. Positions are in
// reference-canvas units (y down); a press in the letterbox bars still arrives, with
// insideCanvas false. Headless tests build these by hand.

#include <deque>
#include <string>

#include <glm/vec2.hpp>

namespace engine {

enum class InputEventKind {
  PointerDown,
  PointerUp,
  PointerMove,
  Wheel,
  KeyDown,
  KeyUp,
  TextInput,  // text the keyboard (and its input method) typed
  WindowResized,
  Quit,
};

enum class MouseButton { None = -1, Left = 0, Right = 1, Middle = 2 };

// Printable keys carry their lower-case ASCII code; the others are named.
enum class Key : int {
  Unknown = 0,
  Backspace = 8,
  Tab = 9,
  Return = 13,
  Escape = 27,  // also the phone's back button
  Space = 32,
  Left = 256, Right, Up, Down,
  PageUp, PageDown, Home, End, Delete,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
};

struct InputEvent {
  InputEventKind kind = InputEventKind::PointerMove;
  glm::vec2 position{0.0f};  // canvas units (pointer and wheel events)
  bool insideCanvas = true;
  MouseButton button = MouseButton::None;  // PointerDown / PointerUp
  unsigned buttonsHeld = 0;                // bit per MouseButton held during a move (drags)
  float wheelDelta = 0.0f;                 // notches, positive away from the user
  Key key = Key::Unknown;
  bool repeat = false;                     // a key held down
  std::string text;                        // TextInput, UTF-8
  glm::ivec2 windowSize{0};                // WindowResized

  static InputEvent Down(glm::vec2 p, MouseButton b = MouseButton::Left) {
    InputEvent e; e.kind = InputEventKind::PointerDown; e.position = p; e.button = b; return e;
  }
  static InputEvent Up(glm::vec2 p, MouseButton b = MouseButton::Left) {
    InputEvent e; e.kind = InputEventKind::PointerUp; e.position = p; e.button = b; return e;
  }
  static InputEvent KeyPress(Key k) {
    InputEvent e; e.kind = InputEventKind::KeyDown; e.key = k; return e;
  }
  static InputEvent Typed(std::string typed) {
    InputEvent e; e.kind = InputEventKind::TextInput; e.text = std::move(typed); return e;
  }
  static InputEvent Move(glm::vec2 p, unsigned held = 0) {
    InputEvent e; e.kind = InputEventKind::PointerMove; e.position = p; e.buttonsHeld = held; return e;
  }
};

// Events in arrival order; the window pushes, the input router pops.
class InputQueue {
 public:
  void Push(const InputEvent& e) { events_.push_back(e); }
  bool Poll(InputEvent& out) {
    if (events_.empty()) return false;
    out = events_.front();
    events_.pop_front();
    return true;
  }
  bool empty() const { return events_.empty(); }
  std::size_t size() const { return events_.size(); }
  void Clear() { events_.clear(); }

 private:
  std::deque<InputEvent> events_;
};

}  // namespace engine
