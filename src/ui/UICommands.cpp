// The scenario runner's UI commands: the open pages, a click on a control, typing into a text
// field, the text of a label and a screenshot of the current frame.
#include <algorithm>
#include <cmath>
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
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PanelKit.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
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

// A click on the field (which must take the keyboard), then the text as the keyboard types it.
bool Type(ScenarioCall& call) {
  if (call.args.size() < 2) return call.Fail("usage: type PAGE/PATH TEXT");
  if (!Running(call)) return false;
  const std::string& path = call.args[0];
  std::string typed = call.rest.substr(std::min(call.rest.size(), call.rest.find(path) + path.size()));
  typed.erase(0, typed.find_first_not_of(' '));
  engine::ui::ClickResult r = engine::ui::PanelKit::Get().Click(path);
  if (!r.ok()) return call.Fail("type " + path + ": " + r.Describe());
  engine::ui::InputField* field = engine::ui::UISystem::Get().focusedField();
  engine::GameObject* target = engine::ui::PanelKit::Get().FindAt(path);
  if (!field || !target || (&field->gameObject() != target && !field->transform().IsChildOf(target->transform()) &&
                            !target->transform().IsChildOf(field->transform())))
    return call.Fail("type " + path + ": the click did not give it the keyboard (no text field there)");
  engine::View::Get().Dispatch(engine::InputEvent::Typed(typed));
  call.output = "{\"typed\":" + JsonQuote(path) + ",\"text\":" + JsonQuote(field->text()) + "}";
  return true;
}

// A press on a slider's track at the point for the fraction T (0 = its start, 1 = its end)
// and the release, through the real input path; answers the value it took.
bool Slide(ScenarioCall& call) {
  if (call.args.size() != 2) return call.Fail("usage: slide PAGE/PATH T (0..1)");
  if (!Running(call)) return false;
  char* end = nullptr;
  const float t = std::strtof(call.args[1].c_str(), &end);
  if (end == call.args[1].c_str() || *end || !(t >= 0.0f && t <= 1.0f)) return call.Fail("slide: T must be a number from 0 to 1");
  std::string why;
  engine::GameObject* go = engine::ui::PanelKit::Get().FindAt(call.args[0], &why);
  if (!go) return call.Fail("slide " + call.args[0] + ": " + why);
  auto* slider = go->GetComponent<engine::ui::Slider>();
  if (!slider) return call.Fail("slide " + call.args[0] + ": no slider there");
  if (!go->activeInHierarchy()) return call.Fail("slide " + call.args[0] + ": hidden");
  engine::ui::UISystem& ui = engine::ui::UISystem::Get();
  ui.Layout();
  // Along the track the value runs on (the fill's parent), kept inside the slider so that the
  // press lands on it; the value clamps at the ends.
  engine::ui::RectTransform* track = &engine::ui::RectTransform::Of(*go);
  if (engine::ui::RectTransform* fill = slider->fillRect.Get(); fill && fill->parentRect()) track = fill->parentRect();
  const engine::Rect box = engine::ui::RectTransform::Of(*go).CanvasRect().rect;
  const engine::Rect run = track->CanvasRect().rect;
  const bool reverse = slider->direction == engine::ui::SliderDirection::RightToLeft;
  float x = run.x + (reverse ? 1 - t : t) * run.w;
  x = std::clamp(x, box.x + 1, box.x + box.w - 1);
  const glm::vec2 point(x, box.y + box.h / 2);
  std::vector<engine::ui::Graphic*> hits = ui.RaycastAll(point);
  if (hits.empty() || !hits.front()->transform().IsChildOf(go->transform()))
    return call.Fail("slide " + call.args[0] + ": covered" +
                     (hits.empty() ? std::string() : " by " + engine::ui::PanelKit::Get().PathOf(hits.front()->gameObject())));
  ui.HandleInput(engine::InputEvent::Down(point));
  ui.HandleInput(engine::InputEvent::Up(point));
  call.output = "{\"slid\":" + JsonQuote(call.args[0]) + ",\"value\":" + std::to_string(slider->value()) + "}";
  return true;
}

// The mouse wheel turned by NOTCHES (positive away from the user) over the centre of that
// control, through the real input path: a scroll list under it scrolls.
bool Wheel(ScenarioCall& call) {
  if (call.args.size() != 2) return call.Fail("usage: wheel PAGE/PATH NOTCHES");
  if (!Running(call)) return false;
  char* end = nullptr;
  const float notches = std::strtof(call.args[1].c_str(), &end);
  if (end == call.args[1].c_str() || *end || !(std::abs(notches) <= 100)) return call.Fail("wheel: NOTCHES must be a number from -100 to 100");
  std::string why;
  engine::GameObject* go = engine::ui::PanelKit::Get().FindAt(call.args[0], &why);
  if (!go) return call.Fail("wheel " + call.args[0] + ": " + why);
  auto* rect = go->GetComponent<engine::ui::RectTransform>();
  if (!go->activeInHierarchy() || !rect) return call.Fail("wheel " + call.args[0] + ": hidden");
  auto& ui = engine::ui::UISystem::Get();
  ui.Layout();
  const engine::ui::CanvasPlacement placed = rect->CanvasRect();
  engine::InputEvent e;
  e.kind = engine::InputEventKind::Wheel;
  e.position = {placed.rect.x + placed.rect.w * 0.5f, placed.rect.y + placed.rect.h * 0.5f};
  e.wheelDelta = notches;
  if (!ui.HandleInput(e)) return call.Fail("wheel " + call.args[0] + ": nothing there takes the wheel");
  call.output = "{\"wheel\":" + JsonQuote(call.args[0]) + ",\"notches\":" + call.args[1] + "}";
  return true;
}

// One key press on whatever has the keyboard.
bool KeyCommand(ScenarioCall& call) {
  static const std::pair<const char*, engine::Key> kKeys[] = {
      {"return", engine::Key::Return}, {"backspace", engine::Key::Backspace}, {"escape", engine::Key::Escape},
      {"delete", engine::Key::Delete}, {"left", engine::Key::Left},           {"right", engine::Key::Right},
      {"home", engine::Key::Home},     {"end", engine::Key::End}};
  if (call.args.size() != 1) return call.Fail("usage: key return|backspace|escape|delete|left|right|home|end");
  if (!Running(call)) return false;
  for (const auto& [name, key] : kKeys)
    if (call.args[0] == name) {
      engine::View::Get().Dispatch(engine::InputEvent::KeyPress(key));
      return true;
    }
  return call.Fail("key: no key named " + call.args[0]);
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
SW_REGISTER_SCENARIO_COMMAND("slide", "slide PAGE/PATH T", Slide);
SW_REGISTER_SCENARIO_COMMAND("wheel", "wheel PAGE/PATH NOTCHES", Wheel);
SW_REGISTER_SCENARIO_COMMAND("type", "type PAGE/PATH TEXT", Type);
SW_REGISTER_SCENARIO_COMMAND("key", "key return|backspace|escape|delete|left|right|home|end", KeyCommand);
SW_REGISTER_SCENARIO_COMMAND("text", "text PAGE/PATH", Text);
SW_REGISTER_SCENARIO_COMMAND("screenshot", "screenshot FILE [WIDTH HEIGHT]", Screenshot);
