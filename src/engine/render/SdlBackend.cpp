// The SDL backend: the only code that talks to SDL's video and rendering. It turns draw lists
// into SDL_RenderGeometry calls and window events into InputEvents, and nothing else does.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <list>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/TextLayout.h"
#include "engine/render/Window.h"
#include "engine/render/WorldRasterizer.h"

namespace engine {

// ============================================================================ window

struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  bool quit = false;
  Letterbox letterbox;
  int fpsCap = 60;
  Uint64 lastPresent = 0;
  double lastFrameSeconds = 0;

  ~Impl() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  glm::ivec2 OutputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    return {w, h};
  }

  void UpdateLetterbox() {
    glm::ivec2 s = OutputSize();
    letterbox = Letterbox(s.x, s.y);
  }

  // Window points (what mouse events report) to canvas units.
  glm::vec2 ToCanvas(int x, int y) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    glm::ivec2 out = OutputSize();
    glm::vec2 px(static_cast<float>(x) * static_cast<float>(out.x) / static_cast<float>(std::max(ww, 1)),
                 static_cast<float>(y) * static_cast<float>(out.y) / static_cast<float>(std::max(wh, 1)));
    return letterbox.WindowToCanvas(px);
  }
};

namespace {

MouseButton MapButton(Uint8 b) {
  switch (b) {
    case SDL_BUTTON_LEFT: return MouseButton::Left;
    case SDL_BUTTON_RIGHT: return MouseButton::Right;
    case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
    default: return MouseButton::None;
  }
}

unsigned MapButtonMask(Uint32 state) {
  unsigned held = 0;
  if (state & SDL_BUTTON_LMASK) held |= 1u << static_cast<int>(MouseButton::Left);
  if (state & SDL_BUTTON_RMASK) held |= 1u << static_cast<int>(MouseButton::Right);
  if (state & SDL_BUTTON_MMASK) held |= 1u << static_cast<int>(MouseButton::Middle);
  return held;
}

Key MapKey(SDL_Keycode k) {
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
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
  return Key::Unknown;
}

bool EnvFlag(const char* name) {
  const char* v = std::getenv(name);
  return v && *v && std::string_view(v) != "0";
}

}  // namespace

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Window::~Window() = default;

std::unique_ptr<Window> Window::Create(const WindowOptions& options) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Error(std::string("no window: SDL video does not start: ") + SDL_GetError() +
               " (run with --headless, or set SDL_VIDEODRIVER)");
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  impl->fpsCap = options.fpsCap;
  Uint32 flags = 0;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
  impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  std::max(options.width, 1), std::max(options.height, 1), flags);
  if (!impl->window) {
    Log::Error(std::string("no window: ") + SDL_GetError());
    return nullptr;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  bool software = options.softwareRenderer || EnvFlag("SW_SOFTWARE_RENDERER") ||
                  (driver && std::string_view(driver) == "dummy");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  impl->renderer = SDL_CreateRenderer(impl->window, -1, software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED);
  if (!impl->renderer && !software) {
    Log::Warning(std::string("no accelerated renderer (") + SDL_GetError() + "), drawing in software");
    impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!impl->renderer) {
    Log::Error(std::string("no renderer for the window: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetRenderDrawBlendMode(impl->renderer, SDL_BLENDMODE_BLEND);
  impl->UpdateLetterbox();
  impl->lastPresent = SDL_GetPerformanceCounter();
  return std::unique_ptr<Window>(new Window(std::move(impl)));
}

void Window::PumpEvents(InputQueue& queue) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    InputEvent out;
    switch (e.type) {
      case SDL_QUIT:
        impl_->quit = true;
        out.kind = InputEventKind::Quit;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event != SDL_WINDOWEVENT_SIZE_CHANGED) continue;
        impl_->UpdateLetterbox();
        out.kind = InputEventKind::WindowResized;
        out.windowSize = impl_->OutputSize();
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        out.kind = e.type == SDL_MOUSEBUTTONDOWN ? InputEventKind::PointerDown : InputEventKind::PointerUp;
        out.position = impl_->ToCanvas(e.button.x, e.button.y);
        out.button = MapButton(e.button.button);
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
        if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) dy = -dy;
        out.wheelDelta = dy;
        int mx = 0, my = 0;
        SDL_GetMouseState(&mx, &my);
        out.position = impl_->ToCanvas(mx, my);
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
    out.insideCanvas = impl_->letterbox.InsideCanvas(out.position);
    queue.Push(out);
  }
}

bool Window::closeRequested() const { return impl_->quit; }

void Window::SetTextInput(bool on) {
  if (on == (SDL_IsTextInputActive() == SDL_TRUE)) return;
  if (on) SDL_StartTextInput();
  else SDL_StopTextInput();
}
glm::ivec2 Window::size() const { return impl_->OutputSize(); }
const Letterbox& Window::letterbox() const { return impl_->letterbox; }

void Window::SetSize(int width, int height) {
  SDL_SetWindowSize(impl_->window, std::max(width, 1), std::max(height, 1));
  impl_->UpdateLetterbox();
}

void Window::Present() {
  SDL_RenderPresent(impl_->renderer);
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  if (impl_->fpsCap > 0) {
    double target = 1.0 / impl_->fpsCap;
    double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - impl_->lastPresent) / freq;
    if (elapsed < target) SDL_Delay(static_cast<Uint32>((target - elapsed) * 1000.0));
  }
  Uint64 now = SDL_GetPerformanceCounter();
  impl_->lastFrameSeconds = static_cast<double>(now - impl_->lastPresent) / freq;
  impl_->lastPresent = now;
}

double Window::lastFrameSeconds() const { return impl_->lastFrameSeconds; }

// ============================================================================ renderer

namespace {

// Canvas-like units to window pixels.
struct Xform {
  glm::vec2 offset{0.0f};
  float scale = 1.0f;
  glm::vec2 operator()(glm::vec2 p) const { return offset + p * scale; }
};

// Turns points about a pivot, counter-clockwise on screen for positive degrees.
struct Rotation {
  glm::vec2 pivot{0.0f};
  float c = 1.0f, s = 0.0f;
  bool none = true;
  Rotation() = default;
  Rotation(float degrees, glm::vec2 p) : pivot(p) {
    if (degrees == 0.0f) return;
    float r = glm::radians(degrees);
    c = std::cos(r);
    s = std::sin(r);
    none = false;
  }
  glm::vec2 operator()(glm::vec2 p) const {
    if (none) return p;
    glm::vec2 d = p - pivot;
    return pivot + glm::vec2(d.x * c + d.y * s, -d.x * s + d.y * c);
  }
};

SDL_Color ToSdl(const Color& c) { return {c.R8(), c.G8(), c.B8(), c.A8()}; }

glm::vec2 PivotPoint(const Rect& r, glm::vec2 pivot) { return {r.x + r.w * pivot.x, r.y + r.h * pivot.y}; }

bool SafeTextureName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos) return false;
  std::size_t start = 0;
  while (start <= name.size()) {
    std::size_t end = name.find('/', start);
    if (end == std::string_view::npos) end = name.size();
    if (name.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

Image Greyscale(const Image& src) {
  Image out = src;
  for (std::size_t i = 0; i + 3 < out.rgba.size(); i += 4) {
    auto l = static_cast<std::uint8_t>(std::lround(0.299 * out.rgba[i] + 0.587 * out.rgba[i + 1] +
                                                   0.114 * out.rgba[i + 2]));
    out.rgba[i] = out.rgba[i + 1] = out.rgba[i + 2] = l;
  }
  return out;
}

}  // namespace

struct SdlRenderer::Impl {
  struct TextureEntry {
    SDL_Texture* texture = nullptr;
    SDL_Texture* grey = nullptr;
    Image image;  // kept to make the grey copy on first use
    bool missing = false;
  };
  struct TextEntry {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    std::list<std::string>::iterator lru;
  };

  Window::Impl& window;
  SDL_Renderer* r;
  FontLibrary& fonts;
  SdlRendererOptions options;
  TextureSource source;
  std::unordered_map<std::string, TextureEntry> textures;
  std::unordered_map<std::string, TextEntry> texts;
  std::list<std::string> lru;  // most recently used first
  SDL_Texture* worldTexture = nullptr;
  glm::ivec2 worldSize{0};
  WorldRasterizer raster;
  RenderStats stats;

  // The batch being built: triangles sharing one texture and one clip.
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  SDL_Texture* batchTexture = nullptr;
  std::vector<SDL_Rect> clips;

  Impl(Window& w, FontLibrary& f, const SdlRendererOptions& o)
      : window(*w.impl_), r(w.impl_->renderer), fonts(f), options(o) {
    source = [root = o.textureRoot](std::string_view name, Image& out) {
      if (root.empty()) return false;
      std::string path = root + "/" + std::string(name);
      if (name.find('.') == std::string_view::npos) path += ".png";
      return LoadPng(path, out);
    };
  }

  ~Impl() {
    for (auto& [name, t] : textures) {
      if (t.texture) SDL_DestroyTexture(t.texture);
      if (t.grey) SDL_DestroyTexture(t.grey);
    }
    for (auto& [key, t] : texts)
      if (t.texture) SDL_DestroyTexture(t.texture);
    if (worldTexture) SDL_DestroyTexture(worldTexture);
  }

  SDL_Texture* Upload(const Image& image) {
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
    if (!t) {
      Log::Error(std::string("texture not created: ") + SDL_GetError());
      return nullptr;
    }
    SDL_UpdateTexture(t, nullptr, image.rgba.data(), image.width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
  }

  TextureEntry* FindTexture(const std::string& name) {
    auto it = textures.find(name);
    if (it == textures.end()) {
      TextureEntry entry;
      Image image;
      if (!SafeTextureName(name)) {
        Log::Error("texture \"" + name + "\" refused: a texture name stays inside the assets");
        entry.missing = true;
      } else if (!source || !source(name, image) || image.empty()) {
        Log::Error("texture \"" + name + "\" not found; images using it are not drawn");
        entry.missing = true;
      } else {
        entry.texture = Upload(image);
        entry.image = std::move(image);
        entry.missing = entry.texture == nullptr;
      }
      it = textures.emplace(name, std::move(entry)).first;
    }
    return it->second.missing ? nullptr : &it->second;
  }

  // ---- batching

  void Flush() {
    if (!indices.empty()) {
      SDL_RenderGeometry(r, batchTexture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                         static_cast<int>(indices.size()));
    }
    vertices.clear();
    indices.clear();
  }

  void UseTexture(SDL_Texture* t) {
    if (t != batchTexture) {
      Flush();
      batchTexture = t;
    }
  }

  int Vertex(glm::vec2 p, SDL_Color c, glm::vec2 uv = {0, 0}) {
    vertices.push_back({{p.x, p.y}, c, {uv.x, uv.y}});
    return static_cast<int>(vertices.size()) - 1;
  }

  void Triangle(int a, int b, int c) { indices.insert(indices.end(), {a, b, c}); }

  // A quad of window-space corners in order top-left, top-right, bottom-right, bottom-left.
  void Quad(const glm::vec2 p[4], SDL_Color c, const glm::vec2 uv[4] = nullptr) {
    static const glm::vec2 kNoUv[4] = {{0, 0}, {0, 0}, {0, 0}, {0, 0}};
    if (!uv) uv = kNoUv;
    int i0 = Vertex(p[0], c, uv[0]), i1 = Vertex(p[1], c, uv[1]);
    int i2 = Vertex(p[2], c, uv[2]), i3 = Vertex(p[3], c, uv[3]);
    Triangle(i0, i1, i2);
    Triangle(i0, i2, i3);
  }

  void RectQuad(const Rect& rc, const Xform& xf, const Rotation& rot, SDL_Color c, const Rect* uvRect = nullptr) {
    glm::vec2 corners[4] = {{rc.x, rc.y}, {rc.xMax(), rc.y}, {rc.xMax(), rc.yMax()}, {rc.x, rc.yMax()}};
    glm::vec2 p[4];
    for (int i = 0; i < 4; ++i) p[i] = xf(rot(corners[i]));
    if (uvRect) {
      glm::vec2 uv[4] = {{uvRect->x, uvRect->y}, {uvRect->xMax(), uvRect->y},
                         {uvRect->xMax(), uvRect->yMax()}, {uvRect->x, uvRect->yMax()}};
      Quad(p, c, uv);
    } else {
      Quad(p, c);
    }
  }

  // A convex polygon (canvas points) as a fan from its first point.
  void Fan(const std::vector<glm::vec2>& pts, const Xform& xf, SDL_Color c, const std::vector<glm::vec2>* uvs = nullptr) {
    if (pts.size() < 3) return;
    int first = static_cast<int>(vertices.size());
    for (std::size_t i = 0; i < pts.size(); ++i) Vertex(xf(pts[i]), c, uvs ? (*uvs)[i] : glm::vec2(0));
    for (int i = 1; i + 1 < static_cast<int>(pts.size()); ++i) Triangle(first, first + i, first + i + 1);
  }

  // ---- clipping

  void SetClip(const SDL_Rect& rc) {
    Flush();
    SDL_RenderSetClipRect(r, &rc);
  }

  void PushClipRect(const Rect& canvasRect, const Xform& xf) {
    glm::vec2 a = xf({canvasRect.x, canvasRect.y});
    glm::vec2 b = xf({canvasRect.xMax(), canvasRect.yMax()});
    SDL_Rect rc{static_cast<int>(std::floor(a.x)), static_cast<int>(std::floor(a.y)), 0, 0};
    rc.w = std::max(0, static_cast<int>(std::ceil(b.x)) - rc.x);
    rc.h = std::max(0, static_cast<int>(std::ceil(b.y)) - rc.y);
    SDL_Rect out{0, 0, 0, 0};
    if (!clips.empty() && !SDL_IntersectRect(&clips.back(), &rc, &out)) out = {clips.back().x, clips.back().y, 0, 0};
    if (clips.empty()) out = rc;
    clips.push_back(out);
    SetClip(out);
  }

  void PopClipRect() {
    if (clips.size() <= 1) return;  // the viewport stays
    clips.pop_back();
    SetClip(clips.back());
  }

  // ---- items

  void Draw(const CanvasItem& item, const Xform& xf) {
    ++stats.canvasItems;
    std::visit([&](const auto& it) { DrawItem(it, xf); }, static_cast<const CanvasItem::variant&>(item));
  }

  void DrawItem(const FillRect& it, const Xform& xf) {
    if (it.color.a <= 0) return;
    UseTexture(nullptr);
    RectQuad(it.rect, xf, Rotation(it.rotation, PivotPoint(it.rect, it.pivot)), ToSdl(it.color));
  }

  void DrawItem(const RectOutline& it, const Xform& xf) {
    if (it.color.a <= 0) return;
    UseTexture(nullptr);
    const Rect& rc = it.rect;
    float t = std::min({it.thickness, rc.w * 0.5f, rc.h * 0.5f});
    SDL_Color c = ToSdl(it.color);
    Rotation none;
    RectQuad({rc.x, rc.y, rc.w, t}, xf, none, c);
    RectQuad({rc.x, rc.yMax() - t, rc.w, t}, xf, none, c);
    RectQuad({rc.x, rc.y + t, t, rc.h - 2 * t}, xf, none, c);
    RectQuad({rc.xMax() - t, rc.y + t, t, rc.h - 2 * t}, xf, none, c);
  }

  static int Segments(float radiusPx, int minimum) {
    return std::clamp(static_cast<int>(radiusPx * 0.5f), minimum, 64);
  }

  void DrawItem(const RoundedRect& it, const Xform& xf) {
    if (it.color.a <= 0 || it.rect.empty()) return;
    UseTexture(nullptr);
    const Rect& rc = it.rect;
    float rad = std::clamp(it.radius, 0.0f, std::min(rc.w, rc.h) * 0.5f);
    int seg = Segments(rad * xf.scale, 3) / 2 + 2;
    std::vector<glm::vec2> pts;
    pts.push_back(rc.center());
    // Corners clockwise on screen from the top-left, each a quarter arc.
    const glm::vec2 centres[4] = {{rc.x + rad, rc.y + rad}, {rc.xMax() - rad, rc.y + rad},
                                  {rc.xMax() - rad, rc.yMax() - rad}, {rc.x + rad, rc.yMax() - rad}};
    for (int k = 0; k < 4; ++k) {
      float start = glm::pi<float>() + glm::half_pi<float>() * k;
      for (int i = 0; i <= seg; ++i) {
        float a = start + glm::half_pi<float>() * static_cast<float>(i) / seg;
        pts.push_back(centres[k] + glm::vec2(std::cos(a), std::sin(a)) * rad);
      }
    }
    pts.push_back(pts[1]);
    Fan(pts, xf, ToSdl(it.color));
  }

  void DrawItem(const Circle& it, const Xform& xf) {
    if (it.color.a <= 0 || it.radius <= 0) return;
    UseTexture(nullptr);
    int seg = Segments(it.radius * xf.scale, 12);
    SDL_Color c = ToSdl(it.color);
    auto at = [&](int i, float radius) {
      float a = glm::two_pi<float>() * static_cast<float>(i) / seg;
      return xf(it.center + glm::vec2(std::cos(a), std::sin(a)) * radius);
    };
    if (it.thickness <= 0 || it.thickness >= it.radius) {
      int centre = Vertex(xf(it.center), c);
      int first = static_cast<int>(vertices.size());
      for (int i = 0; i < seg; ++i) Vertex(at(i, it.radius), c);
      for (int i = 0; i < seg; ++i) Triangle(centre, first + i, first + (i + 1) % seg);
      return;
    }
    float inner = it.radius - it.thickness;
    for (int i = 0; i < seg; ++i) {
      glm::vec2 q[4] = {at(i, inner), at(i, it.radius), at(i + 1, it.radius), at(i + 1, inner)};
      Quad(q, c);
    }
  }

  void DrawItem(const ImageQuad& it, const Xform& xf) {
    if (it.color.a <= 0 || it.rect.empty()) return;
    TextureEntry* entry = FindTexture(it.texture);
    if (!entry) return;
    SDL_Texture* tex = entry->texture;
    if (it.grey) {
      if (!entry->grey) entry->grey = Upload(Greyscale(entry->image));
      if (entry->grey) tex = entry->grey;
    }
    UseTexture(tex);
    const float tw = static_cast<float>(entry->image.width), th = static_cast<float>(entry->image.height);
    Rect src = it.source.empty() ? Rect{0, 0, tw, th} : it.source;
    Rect uv{src.x / tw, src.y / th, src.w / tw, src.h / th};
    SDL_Color c = ToSdl(it.color);
    Rotation rot(it.rotation, PivotPoint(it.rect, it.pivot));
    Rect rc = it.rect;

    switch (it.fill) {
      case FillMethod::Horizontal:
      case FillMethod::Vertical: {
        float a = std::clamp(it.fillAmount, 0.0f, 1.0f);
        if (a <= 0) return;
        bool horizontal = it.fill == FillMethod::Horizontal;
        // Horizontal fills grow from the left (origin 0) or right; vertical ones from the
        // bottom (origin 0) or top.
        bool fromFar = horizontal ? it.fillOrigin == 1 : it.fillOrigin == 0;
        float& pos = horizontal ? rc.x : rc.y;
        float& len = horizontal ? rc.w : rc.h;
        float& uvPos = horizontal ? uv.x : uv.y;
        float& uvLen = horizontal ? uv.w : uv.h;
        if (fromFar) {
          pos += len * (1 - a);
          uvPos += uvLen * (1 - a);
        }
        len *= a;
        uvLen *= a;
        RectQuad(rc, xf, rot, c, &uv);
        return;
      }
      case FillMethod::Radial360:
        DrawRadial(it, rc, uv, xf, rot, c);
        return;
      case FillMethod::None:
        break;
    }

    const float* bd = it.border;
    if (bd[0] <= 0 && bd[1] <= 0 && bd[2] <= 0 && bd[3] <= 0) {
      RectQuad(rc, xf, rot, c, &uv);
      return;
    }
    // Nine slices: corners unscaled (shrunk together when the rect is smaller than them).
    float l = bd[0], t = bd[1], rr = bd[2], b = bd[3];
    float fx = (l + rr) > rc.w ? rc.w / (l + rr) : 1.0f;
    float fy = (t + b) > rc.h ? rc.h / (t + b) : 1.0f;
    float xs[4] = {rc.x, rc.x + l * fx, rc.xMax() - rr * fx, rc.xMax()};
    float ys[4] = {rc.y, rc.y + t * fy, rc.yMax() - b * fy, rc.yMax()};
    float us[4] = {uv.x, uv.x + l / tw, uv.xMax() - rr / tw, uv.xMax()};
    float vs[4] = {uv.y, uv.y + t / th, uv.yMax() - b / th, uv.yMax()};
    for (int j = 0; j < 3; ++j) {
      for (int i = 0; i < 3; ++i) {
        Rect cell{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
        if (cell.empty()) continue;
        Rect cellUv{us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]};
        RectQuad(cell, xf, rot, c, &cellUv);
      }
    }
  }

  void DrawRadial(const ImageQuad& it, const Rect& rc, const Rect& uv, const Xform& xf, const Rotation& rot,
                  SDL_Color c) {
    float amount = std::clamp(it.fillAmount, 0.0f, 1.0f);
    if (amount <= 0) return;
    if (amount >= 1) {
      RectQuad(rc, xf, rot, c, &uv);
      return;
    }
    // Angles in a y-up unit square around the centre; origin 0 bottom, 1 right, 2 top, 3 left.
    static constexpr float kStart[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
    float start = glm::radians(kStart[std::clamp(it.fillOrigin, 0, 3)]);
    float sweep = glm::two_pi<float>() * amount * (it.fillClockwise ? -1.0f : 1.0f);
    std::vector<float> angles{start};
    // Square corners at 45° + k·90° lie inside the sweep: keep them so edges stay straight.
    for (int k = -8; k <= 8; ++k) {
      float corner = glm::quarter_pi<float>() + glm::half_pi<float>() * k;
      float rel = (corner - start) / sweep;
      if (rel > 0 && rel < 1) angles.push_back(corner);
    }
    angles.push_back(start + sweep);
    std::sort(angles.begin() + 1, angles.end() - 1,
              [&](float a, float b) { return (a - start) / sweep < (b - start) / sweep; });
    std::vector<glm::vec2> pts{rc.center()};
    std::vector<glm::vec2> uvs{{uv.x + uv.w * 0.5f, uv.y + uv.h * 0.5f}};
    for (float a : angles) {
      glm::vec2 d(std::cos(a), std::sin(a));
      d /= std::max(std::abs(d.x), std::abs(d.y));
      pts.push_back(rot({rc.x + (d.x + 1) * 0.5f * rc.w, rc.y + (1 - d.y) * 0.5f * rc.h}));
      uvs.push_back({uv.x + (d.x + 1) * 0.5f * uv.w, uv.y + (1 - d.y) * 0.5f * uv.h});
    }
    Fan(pts, xf, c, &uvs);
  }

  TextEntry* TextTexture(int pixelSize, const std::string& text) {
    std::string key = std::to_string(pixelSize) + '\x1f' + text;
    auto it = texts.find(key);
    if (it != texts.end()) {
      lru.splice(lru.begin(), lru, it->second.lru);
      return it->second.texture ? &it->second : nullptr;
    }
    TextEntry entry;
    if (TTF_Font* font = fonts.Face(pixelSize)) {
      SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
      if (s) {
        entry.texture = SDL_CreateTextureFromSurface(r, s);
        entry.w = s->w;
        entry.h = s->h;
        SDL_FreeSurface(s);
        if (entry.texture) SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
      }
      ++stats.textRunsRasterised;
    }
    lru.push_front(key);
    entry.lru = lru.begin();
    auto& stored = texts.emplace(std::move(key), entry).first->second;
    TrimTextCache();
    return stored.texture ? &stored : nullptr;
  }

  void TrimTextCache() {
    while (static_cast<int>(texts.size()) > std::max(options.textCacheLimit, 1)) {
      auto victim = texts.find(lru.back());
      // The batch may still point at the texture: draw it first.
      if (victim->second.texture == batchTexture) Flush();
      if (victim->second.texture) SDL_DestroyTexture(victim->second.texture);
      texts.erase(victim);
      lru.pop_back();
    }
  }

  void DrawItem(const TextRun& it, const Xform& xf) {
    if (it.color.a <= 0 || it.text.empty() || !fonts.available()) return;
    TextLayoutResult layout = LayoutText(fonts, it.text, {it.rect.w, it.rect.h}, it.style, it.color);
    if (layout.runs.empty()) return;
    int px = FontLibrary::PixelSize(static_cast<float>(layout.fontSize) * xf.scale);
    // Rasterised sizes differ a little from laid-out ones; runs start where layout says.
    float k = static_cast<float>(layout.fontSize) / static_cast<float>(px);  // canvas units per raster pixel
    Rotation rot(it.rotation, PivotPoint(it.rect, it.pivot));
    for (const GlyphRun& run : layout.runs) {
      TextEntry* t = TextTexture(px, run.text);
      if (!t) continue;
      UseTexture(t->texture);
      float h = static_cast<float>(t->h) * k;
      float y = it.rect.y + run.position.y + (layout.lineHeight - h) * 0.5f;
      Rect dst{it.rect.x + run.position.x, y, static_cast<float>(t->w) * k, h};
      Rect whole{0, 0, 1, 1};
      RectQuad(dst, xf, rot, ToSdl(run.color), &whole);
    }
  }

  void DrawItem(const PushClip& it, const Xform& xf) { PushClipRect(it.rect, xf); }
  void DrawItem(const PopClip&, const Xform&) { PopClipRect(); }

  // ---- the frame

  void DrawWorld(const Camera& camera, const DrawList& list, const Rect& vp) {
    SDL_Rect dst{static_cast<int>(std::lround(vp.x)), static_cast<int>(std::lround(vp.y)),
                 static_cast<int>(std::lround(vp.w)), static_cast<int>(std::lround(vp.h))};
    if (list.shapes.empty()) {
      SDL_SetRenderDrawColor(r, list.clearColor.R8(), list.clearColor.G8(), list.clearColor.B8(), 255);
      SDL_RenderFillRect(r, &dst);
      return;
    }
    // Beyond the canvas's own resolution the world is scaled up rather than rasterised.
    glm::ivec2 size{std::min(dst.w, static_cast<int>(Letterbox::kCanvasWidth)),
                    std::min(dst.h, static_cast<int>(Letterbox::kCanvasHeight))};
    size = glm::max(size, glm::ivec2(1));
    if (size != worldSize || !worldTexture) {
      if (worldTexture) SDL_DestroyTexture(worldTexture);
      worldTexture = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, size.x, size.y);
      worldSize = size;
      raster.Resize(size.x, size.y);
    }
    raster.Render(camera, list.shapes, list.clearColor);
    stats.worldTriangles = raster.trianglesDrawn();
    if (!worldTexture) return;
    SDL_UpdateTexture(worldTexture, nullptr, raster.pixels().data(), size.x * 4);
    SDL_RenderCopy(r, worldTexture, nullptr, &dst);
  }

  void DrawBillboards(const Camera& cameraIn, const DrawList& list, const Rect& vp) {
    if (list.billboards.empty()) return;
    Camera camera = cameraIn;
    camera.aspect = vp.w / vp.h;
    std::vector<std::pair<float, const Billboard*>> order;
    order.reserve(list.billboards.size());
    for (const Billboard& b : list.billboards) {
      float depth = camera.WorldToViewportPoint(b.position).z;
      if (depth >= camera.nearClip && depth <= camera.farClip) order.push_back({depth, &b});
    }
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    const float pixelsPerUnit = vp.h / (2.0f * camera.orthographicSize);
    for (const auto& [depth, b] : order) {
      glm::vec3 v = camera.WorldToViewportPoint(b->position);
      Xform xf{{vp.x + v.x * vp.w, vp.y + (1.0f - v.y) * vp.h}, b->scale * pixelsPerUnit};
      for (const CanvasItem& item : b->items) Draw(item, xf);
    }
  }

  void Render(const Camera& camera, const DrawList& list) {
    stats.worldTriangles = 0;
    stats.canvasItems = 0;
    stats.textRunsRasterised = 0;
    const Letterbox& lb = window.letterbox;
    const Rect& vp = lb.viewport();

    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawColor(r, list.barColor.R8(), list.barColor.G8(), list.barColor.B8(), 255);
    SDL_RenderClear(r);
    DrawWorld(camera, list, vp);

    clips.clear();
    batchTexture = nullptr;
    PushClipRect({0, 0, lb.canvasSize().x, lb.canvasSize().y}, Xform{{vp.x, vp.y}, lb.scale()});
    DrawBillboards(camera, list, vp);
    Xform canvas{{vp.x, vp.y}, lb.scale()};
    for (const CanvasItem& item : list.canvas) Draw(item, canvas);
    Flush();
    SDL_RenderSetClipRect(r, nullptr);
    clips.clear();
    stats.textCacheSize = static_cast<int>(texts.size());
    stats.textureCount = static_cast<int>(textures.size());
  }
};

SdlRenderer::SdlRenderer(Window& window, FontLibrary& fonts, const SdlRendererOptions& options)
    : impl_(std::make_unique<Impl>(window, fonts, options)) {}

SdlRenderer::~SdlRenderer() = default;

void SdlRenderer::Render(const Camera& camera, const DrawList& list) { impl_->Render(camera, list); }

Image SdlRenderer::ReadPixels() {
  glm::ivec2 s = impl_->window.OutputSize();
  Image image(s.x, s.y);
  if (SDL_RenderReadPixels(impl_->r, nullptr, SDL_PIXELFORMAT_ABGR8888, image.rgba.data(), s.x * 4) != 0) {
    Log::Error(std::string("the frame cannot be read back: ") + SDL_GetError());
    return {};
  }
  return image;
}

bool SdlRenderer::Screenshot(const std::string& path) {
  Image image = ReadPixels();
  if (image.empty()) return false;
  return SavePng(path, image);
}

void SdlRenderer::SetTextureSource(TextureSource source) { impl_->source = std::move(source); }

void SdlRenderer::RegisterTexture(const std::string& name, const Image& image) {
  auto it = impl_->textures.find(name);
  if (it != impl_->textures.end()) {
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    if (it->second.grey) SDL_DestroyTexture(it->second.grey);
    impl_->textures.erase(it);
  }
  Impl::TextureEntry entry;
  if (!image.empty()) entry.texture = impl_->Upload(image);
  entry.image = image;
  entry.missing = entry.texture == nullptr;
  impl_->textures.emplace(name, std::move(entry));
}

glm::ivec2 SdlRenderer::TextureSize(const std::string& name) {
  Impl::TextureEntry* e = impl_->FindTexture(name);
  return e ? glm::ivec2(e->image.width, e->image.height) : glm::ivec2(0);
}

const RenderStats& SdlRenderer::stats() const { return impl_->stats; }

}  // namespace engine
