#include "app/WindowHost.h"

#include <iostream>
#include <memory>

#include "app/HeadlessHost.h"
#include "core/GameDataManager.h"
#include "core/GameEntry.h"
#include "engine/log/Log.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/GlDeviceInfo.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/View.h"
#include "engine/render/Window.h"

namespace {

// A minimised or hidden window draws nothing; the game steps on at this rate.
constexpr int kHiddenFps = 10;

// The frame cap: --fps, else the player's "FrameRate" setting (30 or 60), else the game's own.
int FrameCap(int commandLine, Game& game) {
  if (commandLine > 0) return commandLine;
  if (GameDataManager* data = GameEntry::GameData()) {
    const int setting = data->GetInt("FrameRate", 0);
    if (setting == 30 || setting == 60) return setting;
  }
  return game.targetFrameRate() > 0 ? game.targetFrameRate() : 60;
}

}  // namespace

int RunWindow(const GameOptions& gameOptions, int fps) {
  // The graphics card as OpenGL tells it, for the device rating (and so the anti-aliasing).
  GameOptions options = gameOptions;
  const std::optional<engine::GlDeviceInfo> gl = engine::ReadGlDeviceInfo();
  if (gl && !options.device) {
    DeviceFacts facts = DeviceFacts::ReadThisMachine();
    facts.AddOpenGl(*gl);
    options.device = facts;
  }
  std::string error;
  auto game = Game::Start(options, error);
  if (!game) {
    std::cerr << "sugarworks: " << error << std::endl;
    return 2;
  }
  engine::WindowOptions windowOptions;
  windowOptions.openGL = gl.has_value();
  windowOptions.msaaSamples = game->util().Quality().antiAliasing;
  windowOptions.fpsCap = FrameCap(fps, *game);
  windowOptions.iconPath = (options.assetsDir / "Icons" / "sugarworks.png").string();
  auto window = engine::Window::Create(windowOptions);
  if (!window) {
    std::cerr << "sugarworks: no window could be opened (try --headless)" << std::endl;
    return 2;
  }
  if (!gl) engine::Log::Warning("no OpenGL 3.3 core driver: the window draws in software");
  engine::FontLibrary fonts;
  std::unique_ptr<engine::Renderer> renderer;
  const std::string textures = (options.assetsDir / "Atlases").string();
  if (window->usesOpenGL()) {
    renderer = std::make_unique<engine::GlRenderer>(*window, fonts, engine::GlRendererOptions{textures});
  } else {
    renderer = std::make_unique<engine::SdlRenderer>(*window, fonts, engine::SdlRendererOptions{textures});
  }
  engine::InputQueue input;
  engine::DrawList frame;
  double dt = 1.0 / 60;
  while (!window->closeRequested() && !QuitRequested()) {
    window->PumpEvents(input);
    engine::InputEvent event;
    auto& view = engine::View::Get();
    while (input.Poll(event)) view.Dispatch(event);
    game->Step(dt);
    window->SetFpsCap(FrameCap(fps, *game));
    if (window->visible()) {
      view.Build(frame);
      renderer->Render(view.camera, frame);
      window->Present();
    } else {
      window->Idle(kHiddenFps);
    }
    dt = window->lastFrameSeconds();
  }
  game->Quit();
  renderer.reset();
  game.reset();
  return 0;
}
