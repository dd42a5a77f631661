#include "app/WindowHost.h"

#include <iostream>

#include "app/HeadlessHost.h"
#include "engine/log/Log.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/View.h"
#include "engine/render/Window.h"
#include "engine/ui/UISystem.h"

int RunWindow(const GameOptions& options) {
  engine::WindowOptions windowOptions;
  auto window = engine::Window::Create(windowOptions);
  if (!window) {
    std::cerr << "sugarworks: no window could be opened (try --headless)" << std::endl;
    return 2;
  }
  std::string error;
  auto game = Game::Start(options, error);
  if (!game) {
    std::cerr << "sugarworks: " << error << std::endl;
    return 2;
  }
  engine::FontLibrary fonts;
  engine::SdlRendererOptions rendererOptions;
  rendererOptions.textureRoot = (options.assetsDir / "Atlases").string();
  engine::SdlRenderer renderer(*window, fonts, rendererOptions);
  engine::InputQueue input;
  engine::DrawList frame;
  double dt = 1.0 / 60;
  while (!window->closeRequested() && !QuitRequested() && !game->QuitRequested()) {
    window->PumpEvents(input);
    engine::InputEvent event;
    auto& view = engine::View::Get();
    while (input.Poll(event)) view.Dispatch(event);
    window->SetTextInput(engine::ui::UISystem::Get().WantsTextInput());
    game->Step(dt);
    view.Build(frame);
    renderer.Render(view.camera, frame);
    window->Present();
    dt = window->lastFrameSeconds();
  }
  game->Quit();
  game.reset();
  return 0;
}
