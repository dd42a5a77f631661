/*
 * Builds the game, its window and its renderer, and advances them one frame at a time. The order
 * in Open matters: the OpenGL probe feeds the device facts, the game turns those into a quality
 * rating, and the window needs that rating for its anti-aliasing. Each Frame hands the input to
 * the view, steps the game by the length of the frame before, and draws what the view builds.
 */
#include "app/WindowSession.h"

#include "core/GameDataManager.h"
#include "core/GameEntry.h"
#include "engine/log/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/GlDeviceInfo.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/InputEvent.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/View.h"
#include "engine/render/Window.h"
#include "engine/ui/UISystem.h"

namespace {

// A minimised or hidden window draws nothing; the game steps on at this rate.
constexpr int kHiddenFps = 10;

}  // namespace

std::unique_ptr<WindowSession> WindowSession::Open(const GameOptions& gameOptions, int fps, std::string& error) {
  std::unique_ptr<WindowSession> s(new WindowSession());
  s->fpsOption_ = fps;
  // The graphics card as OpenGL tells it, for the device rating (and so the anti-aliasing).
  GameOptions options = gameOptions;
  const std::optional<engine::GlDeviceInfo> gl = engine::ReadGlDeviceInfo();
  // Device facts already given in the options win over the probe.
  if (gl && !options.device) {
    DeviceFacts facts = DeviceFacts::ReadThisMachine();
    facts.AddOpenGl(*gl);
    options.device = facts;
  }
  s->game_ = Game::Start(options, error);
  if (!s->game_) return nullptr;
  engine::WindowOptions windowOptions;
  windowOptions.openGL = gl.has_value();
  windowOptions.msaaSamples = s->game_->util().Quality().antiAliasing;
  // frameCap reads game_, so it can be called only once the game has started.
  windowOptions.fpsCap = s->frameCap();
  windowOptions.iconPath = (options.assetsDir / "Icons" / "sugarworks.png").string();
  s->window_ = engine::Window::Create(windowOptions);
  if (!s->window_) {
    error = "no window could be opened (try --headless)";
    return nullptr;
  }
  if (!gl) engine::Log::Warning("no OpenGL 3.3 core driver: the window draws in software");
  s->fonts_ = std::make_unique<engine::FontLibrary>();
  s->frame_ = std::make_unique<engine::DrawList>();
  const std::string textures = (options.assetsDir / "Atlases").string();
  // Asks the window rather than the probe, so the renderer matches what the window really got.
  if (s->window_->usesOpenGL()) {
    s->renderer_ = std::make_unique<engine::GlRenderer>(*s->window_, *s->fonts_, engine::GlRendererOptions{textures});
  } else {
    s->renderer_ =
        std::make_unique<engine::SdlRenderer>(*s->window_, *s->fonts_, engine::SdlRendererOptions{textures});
  }
  return s;
}

WindowSession::~WindowSession() {
  renderer_.reset();  // before the window whose context it uses
  // After a failed Open some of these are still null, and reset() on a null pointer does nothing.
  game_.reset();
  window_.reset();
}

// --fps, else the player's "FrameRate" setting (30 or 60), else the game's own target.
int WindowSession::frameCap() const {
  if (fpsOption_ > 0) return fpsOption_;
  if (GameDataManager* data = GameEntry::GameData()) {
    const int setting = data->GetInt("FrameRate", 0);
    // Other values, the default 0 among them, fall through to the game's target.
    if (setting == 30 || setting == 60) return setting;
  }
  return game_->targetFrameRate() > 0 ? game_->targetFrameRate() : 60;
}

bool WindowSession::Frame() {
  engine::InputQueue input;
  // Input is drained before the step, so the game reacts to it in this same frame.
  window_->PumpEvents(input);
  auto& view = engine::View::Get();
  engine::InputEvent event;
  while (input.Poll(event)) view.Dispatch(event);
  window_->SetTextInput(engine::ui::UISystem::Get().WantsTextInput());
  game_->Step(dt_);
  // Set again each frame, so a changed "FrameRate" setting works without a restart.
  window_->SetFpsCap(frameCap());
  if (window_->visible()) {
    view.Build(*frame_);
    renderer_->Render(view.camera, *frame_);
    window_->Present();
  } else {
    window_->Idle(kHiddenFps);
  }
  dt_ = window_->lastFrameSeconds();
  // Asked last: the frame in which the close request arrives is still stepped in full.
  return !window_->closeRequested() && !game_->QuitRequested();
}

void WindowSession::Quit() { game_->Quit(); }
