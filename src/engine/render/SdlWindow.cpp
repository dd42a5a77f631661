// The window: SDL video, the OpenGL context or SDL's renderer, events and frame pacing.
#include <SDL.h>

#include <cstdlib>
#include <string_view>

#include "engine/log/Log.h"
#include "engine/render/Image.h"
#include "engine/render/SdlWindowImpl.h"

namespace engine {

namespace {

// Opens the window, turns SDL events into engine input, and times the frames. Create tries an
// OpenGL context first and falls back to SDL's renderer; the rest of the code tells the two apart
// by whether the context is null. PumpEvents keeps the quit, minimised and hidden flags and the
// letterbox current, and pushes the remaining events with positions in canvas units. Present shows
// the finished frame and then waits in Pace, while Idle waits without showing anything; both move
// the same due time. SDL expects its video and event calls on the thread that started video.
MouseButton MapButton(Uint8 b) {
  switch (b) {
    case SDL_BUTTON_LEFT: return MouseButton::Left;
    case SDL_BUTTON_RIGHT: return MouseButton::Right;
    case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
    default: return MouseButton::None;
  }
}

// Bits are numbered by MouseButton's values, not SDL's, so test them with 1u << button. Other
// buttons are dropped, as in MapButton.
unsigned MapButtonMask(Uint32 state) {
  unsigned held = 0;
  if (state & SDL_BUTTON_LMASK) held |= 1u << static_cast<int>(MouseButton::Left);
  if (state & SDL_BUTTON_RMASK) held |= 1u << static_cast<int>(MouseButton::Right);
  if (state & SDL_BUTTON_MMASK) held |= 1u << static_cast<int>(MouseButton::Middle);
  return held;
}

Key MapKey(SDL_Keycode k) {
  // SDL's codes for printable keys are their ASCII values, and Key uses the same numbers. Capitals
  // fold to small letters: 'A' is 65 - 65 + 97 = 97, 'a'. The range stops at 126 because 127 is
  // SDLK_DELETE, which the switch handles.
  if (k >= 32 && k < 127) return static_cast<Key>(k >= 'A' && k <= 'Z' ? k - 'A' + 'a' : k);
  switch (k) {
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_TAB: return Key::Tab;
    case SDLK_RETURN: case SDLK_KP_ENTER: return Key::Return;
    case SDLK_ESCAPE: case SDLK_AC_BACK: return Key::Escape;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_PAGEUP: return Key::PageUp;
    case SDLK_PAGEDOWN: return Key::PageDown;
    case SDLK_HOME: return Key::Home;
    case SDLK_END: return Key::End;
    case SDLK_DELETE: return Key::Delete;
    default: break;
  }
  // Relies on F1 to F12 being consecutive in Key as they are in SDL: F5 is Key::F1 + 4.
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
  return Key::Unknown;
}

// Unset, empty and "0" mean off; any other value, even "false", means on.
bool EnvFlag(const char* name) {
  const char* v = std::getenv(name);
  return v && *v && std::string_view(v) != "0";
}

// A pinch's change of finger distance (normalised to the touch surface) per wheel notch.
constexpr float kPinchPerNotch = 0.05f;

// An icon that cannot be loaded costs a warning at most; the window opens without it.
void SetIcon(SDL_Window* window, const std::string& path) {
  if (path.empty()) return;
  Image icon;
  if (!LoadPng(path, icon) || icon.empty()) {
    Log::Warning("the window icon " + path + " cannot be read");
    return;
  }
  // The surface borrows the pixels of icon rather than copying them, so icon must outlive it. SDL
  // makes its own copy when the icon is set, and both can go afterwards.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(icon.rgba.data(), icon.width, icon.height, 32,
                                                      icon.width * 4, SDL_PIXELFORMAT_ABGR8888);
  if (!s) return;
  SDL_SetWindowIcon(window, s);
  SDL_FreeSurface(s);
}

// A window with an OpenGL 3.3 core context, a depth buffer and the samples asked for, as far as
// the driver goes (X picks the visual when the window is made, so each try makes a new one);
// false when the driver has no such context.
bool CreateGlWindow(Window::Impl& impl, const WindowOptions& options, Uint32 flags) {
  // These attributes must be set before the window is made, since SDL chooses the pixel format
  // from them at that point.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  // Halves the sample count until a context is made: 8 tries 8, 4, 2 and then 0, as 1 is turned
  // into 0. The try at 0 is the last, and it ends the loop either way.
  for (int samples = std::max(options.msaaSamples, 0);; samples /= 2) {
    if (samples == 1) samples = 0;
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
    impl.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   std::max(options.width, 1), std::max(options.height, 1), flags | SDL_WINDOW_OPENGL);
    if (impl.window) impl.gl = SDL_GL_CreateContext(impl.window);
    if (impl.gl) {
      // The driver may give another count than the one asked for, so the real one is read back.
      int got = 0;
      SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &got);
      impl.msaaSamples = got;
      SDL_GL_MakeCurrent(impl.window, impl.gl);
      SDL_GL_SetSwapInterval(0);  // paced by sleeping; a display without vsync must not spin
      return true;
    }
    if (impl.window) SDL_DestroyWindow(impl.window);
    // Cleared so that neither Create nor Impl's destructor takes the destroyed window for a live
    // one.
    impl.window = nullptr;
    if (samples == 0) return false;
  }
}

}  // namespace

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Window::~Window() = default;

std::unique_ptr<Window> Window::Create(const WindowOptions& options) {
  const bool wantGl = options.openGL && !options.softwareRenderer && !EnvFlag("SW_SOFTWARE_RENDERER");
  // Has to come before CreateGlWindow makes the first context, as Mesa reads the variable then.
  if (wantGl) RequestGlDriverThread();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Error(std::string("no window: SDL video does not start: ") + SDL_GetError() +
               " (run with --headless, or set SDL_VIDEODRIVER)");
    return nullptr;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  const bool dummy = driver && std::string_view(driver) == "dummy";
  // From here on each early return destroys impl, which undoes the SDL_InitSubSystem above. The
  // failed start before it returns without an Impl, as there is nothing to undo.
  auto impl = std::make_unique<Impl>();
  impl->fpsCap = options.fpsCap;
  Uint32 flags = 0;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
  // SDL's dummy driver skips OpenGL without a warning. After a failure impl holds neither window
  // nor context, and the block below makes a plain window.
  if (wantGl && !dummy && !CreateGlWindow(*impl, options, flags))
    Log::Warning(std::string("no OpenGL 3.3 core context (") + SDL_GetError() +
                 "): the window draws in software, which costs the game's thread far more");
  if (!impl->gl) {
    impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    std::max(options.width, 1), std::max(options.height, 1), flags);
    if (!impl->window) {
      Log::Error(std::string("no window: ") + SDL_GetError());
      return nullptr;
    }
    bool software = options.softwareRenderer || EnvFlag("SW_SOFTWARE_RENDERER") || dummy;
    // Asks for linear filtering of scaled textures. SDL reads the hint when a texture is created,
    // so it has to be set before the first one.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    impl->renderer =
        SDL_CreateRenderer(impl->window, -1, software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED);
    if (!impl->renderer && !software) {
      Log::Warning(std::string("no accelerated renderer (") + SDL_GetError() + "), drawing in software");
      impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!impl->renderer) {
      Log::Error(std::string("no renderer for the window: ") + SDL_GetError());
      return nullptr;
    }
    SDL_SetRenderDrawBlendMode(impl->renderer, SDL_BLENDMODE_BLEND);
  }
  SetIcon(impl->window, options.iconPath);
  // Needs the context or the renderer to be in place, because OutputSize asks one of them for the
  // size in pixels.
  impl->UpdateLetterbox();
  // Starts both clocks now; otherwise the first frame's length would be counted from the
  // performance counter's zero.
  impl->lastPresent = SDL_GetPerformanceCounter();
  impl->nextFrame = impl->lastPresent;
  return std::unique_ptr<Window>(new Window(std::move(impl)));
}

// In the switch, break leads to the push at the end, while continue goes on to the next SDL event
// and queues nothing. The minimise, restore, hide and show cases use continue because they only
// change flags that visible() reads.
void Window::PumpEvents(InputQueue& queue) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    InputEvent out;
    switch (e.type) {
      case SDL_QUIT:
        // Nothing here clears the flag again, so closeRequested() stays true even if the queued
        // Quit event is ignored.
        impl_->quit = true;
        out.kind = InputEventKind::Quit;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.windowID != SDL_GetWindowID(impl_->window)) continue;  // another window's
        switch (e.window.event) {
          case SDL_WINDOWEVENT_MINIMIZED: impl_->minimised = true; continue;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_MAXIMIZED: impl_->minimised = false; continue;
          case SDL_WINDOWEVENT_HIDDEN: impl_->hidden = true; continue;
          case SDL_WINDOWEVENT_SHOWN:
          case SDL_WINDOWEVENT_EXPOSED: impl_->hidden = false; continue;
          // SDL sends this for resizes by the user and by the program alike, so one case covers
          // both.
          case SDL_WINDOWEVENT_SIZE_CHANGED: break;
          default: continue;
        }
        // Done before the following events are read, so pointer positions later in the same pump
        // use the new layout.
        impl_->UpdateLetterbox();
        out.kind = InputEventKind::WindowResized;
        out.windowSize = impl_->OutputSize();
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        out.kind = e.type == SDL_MOUSEBUTTONDOWN ? InputEventKind::PointerDown : InputEventKind::PointerUp;
        out.position = impl_->ToCanvas(e.button.x, e.button.y);
        out.button = MapButton(e.button.button);
        // Buttons without a mapping, such as the side buttons, are dropped rather than queued as
        // None.
        if (out.button == MouseButton::None) continue;
        break;
      case SDL_MOUSEMOTION:
        out.kind = InputEventKind::PointerMove;
        out.position = impl_->ToCanvas(e.motion.x, e.motion.y);
        out.buttonsHeld = MapButtonMask(e.motion.state);
        break;
      case SDL_MOUSEWHEEL: {
        out.kind = InputEventKind::Wheel;
        float dy = e.wheel.preciseY;
        // With natural scrolling SDL reports the sign reversed; this turns it back, so a positive
        // delta means the same on each system.
        if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) dy = -dy;
        out.wheelDelta = dy;
        int mx = 0, my = 0;
        // The position is taken from the mouse's current state, in window points as ToCanvas
        // expects.
        SDL_GetMouseState(&mx, &my);
        out.position = impl_->ToCanvas(mx, my);
        break;
      }
      case SDL_MULTIGESTURE: {
        // Two fingers spreading zoom in as the wheel turned away from the user does.
        if (e.mgesture.numFingers < 2 || e.mgesture.dDist == 0.0f) continue;
        out.kind = InputEventKind::Wheel;
        // Spreading by 0.05 of the touch surface is one notch, and closing by 0.025 is -0.5.
        // Gestures with no change of distance were skipped above, as they would be wheel events of
        // zero.
        out.wheelDelta = e.mgesture.dDist / kPinchPerNotch;
        int ww = 1, wh = 1;
        SDL_GetWindowSize(impl_->window, &ww, &wh);
        // The gesture's centre runs from 0 to 1, so it is first scaled to window points: 0.5 in a
        // window 400 points wide is 200.
        out.position = impl_->ToCanvas(static_cast<int>(e.mgesture.x * static_cast<float>(ww)),
                                       static_cast<int>(e.mgesture.y * static_cast<float>(wh)));
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        out.kind = e.type == SDL_KEYDOWN ? InputEventKind::KeyDown : InputEventKind::KeyUp;
        out.key = MapKey(e.key.keysym.sym);
        out.repeat = e.key.repeat != 0;
        break;
      case SDL_TEXTINPUT:
        out.kind = InputEventKind::TextInput;
        out.text = e.text.text;
        break;
      default:
        continue;
    }
    // Has meaning for pointer and wheel events; the key, text, resize and quit cases above set no
    // position.
    out.insideCanvas = impl_->letterbox.InsideCanvas(out.position);
    queue.Push(out);
  }
}

bool Window::closeRequested() const { return impl_->quit; }

void Window::SetTextInput(bool on) {
  // Asks SDL rather than keeping a flag, since SDL may already have text input on when video
  // starts. Calling this every frame with the same value does nothing.
  if (on == (SDL_IsTextInputActive() == SDL_TRUE)) return;
  if (on) SDL_StartTextInput();
  else SDL_StopTextInput();
}

bool Window::visible() const {
  // SDL's flags and the state gathered by PumpEvents are both consulted, and either one is enough
  // to count as not visible.
  const Uint32 flags = SDL_GetWindowFlags(impl_->window);
  if (flags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) return false;
  return !impl_->minimised && !impl_->hidden;
}

void Window::SetVisible(bool visible) {
  if (visible) SDL_ShowWindow(impl_->window);
  else SDL_HideWindow(impl_->window);
  // Set at once, so visible() is right before the matching window event has been pumped.
  impl_->hidden = !visible;
}

bool Window::usesOpenGL() const { return impl_->gl != nullptr; }
int Window::msaaSamples() const { return impl_->msaaSamples; }
// Takes effect at the next Present; zero or less turns the waiting off.
void Window::SetFpsCap(int fps) { impl_->fpsCap = fps; }
int Window::fpsCap() const { return impl_->fpsCap; }
glm::ivec2 Window::size() const { return impl_->OutputSize(); }
const Letterbox& Window::letterbox() const { return impl_->letterbox; }

void Window::SetSize(int width, int height) {
  SDL_SetWindowSize(impl_->window, std::max(width, 1), std::max(height, 1));
  // The letterbox is refreshed here so that a frame drawn before the next PumpEvents already fits
  // the size SDL reports.
  impl_->UpdateLetterbox();
}

void Window::Present() {
  if (impl_->gl) SDL_GL_SwapWindow(impl_->window);
  else SDL_RenderPresent(impl_->renderer);
  Pace(impl_->fpsCap, false);
}

void Window::Idle(int fps) { Pace(fps, true); }

// Frames are due at fixed steps of 1/fps from the last one; the time left is slept (or, for an
// idle window, waited out on the event queue, so a restore or a click answers at once). A frame
// that ran late starts the steps afresh instead of rushing to catch up.
void Window::Pace(int fps, bool wakeOnEvent) {
  const Uint64 freq = SDL_GetPerformanceFrequency();
  Uint64 now = SDL_GetPerformanceCounter();
  if (fps > 0) {
    const Uint64 period = freq / static_cast<Uint64>(fps);
    impl_->nextFrame += period;
    // At 60 fps the period is about 16.7 ms. With a frame due at 116.7 ms, arriving at 120 keeps
    // the step and the next is due at 133.3, but arriving at 140 sets 156.7. The second test
    // handles a due time too far ahead, as when an idle wait at 10 fps is cut short by an event
    // and 60 fps resumes.
    if (impl_->nextFrame + period < now || impl_->nextFrame > now + period) impl_->nextFrame = now + period;
    while (now < impl_->nextFrame) {
      const double left = static_cast<double>(impl_->nextFrame - now) / static_cast<double>(freq);
      // Rounded down, so the sleep does not aim past the due time: with 6.7 ms left it sleeps 6,
      // and the remaining 0.7 ends the loop.
      const int ms = static_cast<int>(left * 1000.0);
      if (wakeOnEvent) {
        // The null pointer leaves the event in the queue for PumpEvents. At least 1 ms is asked
        // for, since a timeout of 0 would return at once and make the loop spin.
        if (SDL_WaitEventTimeout(nullptr, std::max(ms, 1))) break;
      } else if (ms >= 1) {
        SDL_Delay(static_cast<Uint32>(ms));
      } else {
        break;  // under a millisecond: close enough
      }
      now = SDL_GetPerformanceCounter();
    }
    // Read again because the breaks above leave now at its value from before the wait.
    now = SDL_GetPerformanceCounter();
  }
  // Runs from the end of one Pace to the end of the next, so it includes both the frame's work and
  // the wait. It is measured without a cap too.
  impl_->lastFrameSeconds = static_cast<double>(now - impl_->lastPresent) / static_cast<double>(freq);
  impl_->lastPresent = now;
}

double Window::lastFrameSeconds() const { return impl_->lastFrameSeconds; }

}  // namespace engine
