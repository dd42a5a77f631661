// The scenario runner's UI commands: the open pages, a click on a control, the text of a
// label and a screenshot of the current frame.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/ScenarioCommands.h"
#include "engine/render/DrawList.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/View.h"
#include "engine/render/Window.h"
#include "engine/res/Resources.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/PanelKit.h"
#include "engine/ui/UISystem.h"
#include "ui/UIManager.h"

namespace {

bool Running(ScenarioCall& call) {
  if (engine::Runtime::CurrentOrNull()) return true;
  return call.Fail("the game is not running");
}

std::string LayerText(int layer) {
  for (const auto& e : EnumEntries<PageLayer>())
    if (e.value == layer) return std::string(e.name);
  return std::to_string(layer);
}

bool Pages(ScenarioCall& call) {
  if (!Running(call)) return false;
  std::string out = "{\"pages\":[";
  bool first = true;
  for (const auto& p : engine::ui::PanelKit::Get().OpenPanels()) {
    out += (first ? "" : ",") + std::string("{\"name\":") + JsonQuote(p.name) + ",\"layer\":" + JsonQuote(LayerText(p.layer)) +
           ",\"active\":" + (p.active ? "true" : "false") + "}";
    first = false;
  }
  call.output = out + "]}";
  return true;
}

// The open pages, in the order they were opened, must be exactly the names given (none: no
// page is open). "NAME:hidden" asks for a page that is open but inactive.
bool ExpectPages(ScenarioCall& call) {
  if (!Running(call)) return false;
  std::string have, want;
  for (const auto& p : engine::ui::PanelKit::Get().OpenPanels())
    have += (have.empty() ? "" : " ") + p.name + (p.active ? "" : ":hidden");
  for (const auto& a : call.args) want += (want.empty() ? "" : " ") + a;
  if (have != want)
    return call.Fail("expected the pages [" + want + "], open are [" + have + "]");
  return true;
}

// Each named page is open and shown (expect-open) or not open at all (expect-closed); the
// other pages may be anything.
bool ExpectOpenOrClosed(ScenarioCall& call, bool open) {
  if (call.args.empty()) return call.Fail(open ? "usage: expect-open NAME ..." : "usage: expect-closed NAME ...");
  if (!Running(call)) return false;
  const auto panels = engine::ui::PanelKit::Get().OpenPanels();
  for (const auto& name : call.args) {
    const engine::ui::PanelInfo* found = nullptr;
    for (const auto& p : panels)
      if (p.name == name) found = &p;
    if (open && !found) return call.Fail("the page " + name + " is not open");
    if (open && !found->active) return call.Fail("the page " + name + " is open but hidden");
    if (!open && found) return call.Fail("the page " + name + " is open");
  }
  return true;
}
bool ExpectOpen(ScenarioCall& call) { return ExpectOpenOrClosed(call, true); }
bool ExpectClosed(ScenarioCall& call) { return ExpectOpenOrClosed(call, false); }

bool Click(ScenarioCall& call) {
  if (call.args.size() != 1) return call.Fail("usage: click PAGE/PATH");
  if (!Running(call)) return false;
  engine::ui::ClickResult r = engine::ui::PanelKit::Get().Click(call.args[0]);
  if (!r.ok()) return call.Fail("click " + call.args[0] + ": " + r.Describe());
  call.output = "{\"clicked\":" + JsonQuote(call.args[0]) + "}";
  return true;
}

bool Text(ScenarioCall& call) {
  if (call.args.size() != 1) return call.Fail("usage: text PAGE/PATH");
  if (!Running(call)) return false;
  std::string why;
  auto text = engine::ui::PanelKit::Get().TextAt(call.args[0], &why);
  if (!text) return call.Fail("text " + call.args[0] + ": " + why);
  call.output = "{\"text\":" + JsonQuote(*text) + "}";
  return true;
}

// Draws the current frame with the software renderer into a hidden window of its own (under
// SDL's dummy video driver, so that it works without a display) and writes it as a PNG.
bool Screenshot(ScenarioCall& call) {
  if (call.args.size() != 1 && call.args.size() != 3) return call.Fail("usage: screenshot FILE [WIDTH HEIGHT]");
  if (!Running(call)) return false;
  engine::WindowOptions options;
  options.hidden = true;
  options.softwareRenderer = true;
  options.fpsCap = 0;
  if (call.args.size() == 3) {
    options.width = std::atoi(call.args[1].c_str());
    options.height = std::atoi(call.args[2].c_str());
    if (options.width <= 0 || options.height <= 0 || options.width > 4096 || options.height > 4096)
      return call.Fail("screenshot: the size must be 1 to 4096 pixels each way");
  }
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  auto window = engine::Window::Create(options);
  if (!window) return call.Fail("screenshot: no window could be made for drawing");
  engine::FontLibrary fonts;
  engine::SdlRendererOptions rendererOptions;
  rendererOptions.textureRoot = (engine::Resources::Get().root() / "Atlases").string();
  engine::DrawList frame;
  bool ok = false;
  {
    engine::SdlRenderer renderer(*window, fonts, rendererOptions);
    engine::ui::UISystem::Get().Layout();
    engine::View::Get().Build(frame);
    renderer.Render(engine::View::Get().camera, frame);
    ok = renderer.Screenshot(call.args[0]);
  }
  if (!ok) return call.Fail("screenshot: " + call.args[0] + " could not be written");
  call.output = "{\"screenshot\":" + JsonQuote(call.args[0]) + ",\"canvasItems\":" + std::to_string(frame.canvas.size()) +
                ",\"shapes\":" + std::to_string(frame.shapes.size()) + "}";
  return true;
}

}  // namespace

SW_REGISTER_SCENARIO_COMMAND("pages", "pages", Pages);
SW_REGISTER_SCENARIO_COMMAND("expect-pages", "expect-pages [NAME[:hidden] ...]", ExpectPages);
SW_REGISTER_SCENARIO_COMMAND("expect-open", "expect-open NAME ...", ExpectOpen);
SW_REGISTER_SCENARIO_COMMAND("expect-closed", "expect-closed NAME ...", ExpectClosed);
SW_REGISTER_SCENARIO_COMMAND("click", "click PAGE/PATH", Click);
SW_REGISTER_SCENARIO_COMMAND("text", "text PAGE/PATH", Text);
SW_REGISTER_SCENARIO_COMMAND("screenshot", "screenshot FILE [WIDTH HEIGHT]", Screenshot);
