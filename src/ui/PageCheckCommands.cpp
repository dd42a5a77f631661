// The scenario runner's checks of a page: what a label shows (the text itself, or with the
// player's figures put in, {money}, {diamonds} and {income}, in the short number format the
// pages use) and whether a control is on the screen, slid out of it or hidden.
#include <string>

#include "core/GameEntry.h"
#include "core/ScenarioCommands.h"
#include "core/Util.h"
#include "data/DataManager.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/PanelKit.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace {

std::string WithFigures(std::string text, DataManager& data) {
  const std::pair<const char*, double> figures[] = {
      {"{money}", data.Money()}, {"{diamonds}", data.Diamond()}, {"{income}", data.BaseMinuteGains()}};
  for (const auto& [name, value] : figures)
    for (auto at = text.find(name); at != std::string::npos; at = text.find(name, at))
      text.replace(at, std::string(name).size(), Util::Num2String(value));
  return text;
}

bool ExpectText(ScenarioCall& call) {
  if (call.args.size() < 2) return call.Fail("usage: expect-text PAGE/PATH TEXT");
  DataManager* data = GameEntry::Data();
  if (!engine::Runtime::CurrentOrNull() || !data) return call.Fail("the game is not running");
  std::string why;
  auto have = engine::ui::PanelKit::Get().TextAt(call.args[0], &why);
  if (!have) return call.Fail("expect-text " + call.args[0] + ": " + why);
  // The text is the rest of the line after the path (it may occur inside the path: "I").
  std::string text = call.rest.substr(call.rest.find(call.args[0]) + call.args[0].size());
  text.erase(0, text.find_first_not_of(" \t"));
  const std::string want = WithFigures(text, *data);
  if (*have != want) return call.Fail(call.args[0] + " shows \"" + *have + "\", not \"" + want + "\"");
  call.output = "{\"text\":" + JsonQuote(*have) + "}";
  return true;
}

// "hidden": the node or one above it is inactive; "on-screen": active, not shrunk to nothing,
// and its centre inside the canvas; "off-screen": active but not on the screen.
bool ExpectUI(ScenarioCall& call) {
  const char* usage = "usage: expect-ui PAGE/PATH on-screen|off-screen|hidden";
  if (call.args.size() != 2) return call.Fail(usage);
  const std::string& want = call.args[1];
  if (want != "on-screen" && want != "off-screen" && want != "hidden") return call.Fail(usage);
  if (!engine::Runtime::CurrentOrNull()) return call.Fail("the game is not running");
  std::string why;
  engine::GameObject* node = engine::ui::PanelKit::Get().FindAt(call.args[0], &why);
  if (!node) return call.Fail("expect-ui " + call.args[0] + ": " + why);
  std::string have = "hidden";
  if (node->activeInHierarchy()) {
    engine::ui::UISystem::Get().Layout();
    auto* rect = node->GetComponent<engine::ui::RectTransform>();
    const engine::ui::CanvasPlacement placed = rect ? rect->CanvasRect() : engine::ui::CanvasPlacement{};
    const float cx = placed.rect.x + placed.rect.w * 0.5f, cy = placed.rect.y + placed.rect.h * 0.5f;
    const bool inside = rect && placed.rect.w > 0.5f && placed.rect.h > 0.5f && cx >= 0 && cx <= 1080 && cy >= 0 && cy <= 1920;
    have = inside ? "on-screen" : "off-screen";
  }
  if (have != want) return call.Fail(call.args[0] + " is " + have + ", not " + want);
  call.output = "{\"ui\":" + JsonQuote(call.args[0]) + ",\"state\":" + JsonQuote(have) + "}";
  return true;
}

}  // namespace

SW_REGISTER_SCENARIO_COMMAND("expect-ui", "expect-ui PAGE/PATH on-screen|off-screen|hidden", ExpectUI);
SW_REGISTER_SCENARIO_COMMAND("expect-text", "expect-text PAGE/PATH TEXT", ExpectText);
