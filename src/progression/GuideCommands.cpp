// The scenario runner's tutorial commands: what the guide manager is doing and which of its
// overlays are open.

#include <algorithm>
#include <string>

#include "core/GameEntry.h"
#include "core/ScenarioCommands.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/PanelKit.h"
#include "progression/GuideManager.h"

namespace {

struct GuideState {
  bool running = false;
  bool complete = false;
  std::vector<std::string> overlays;
};

GuideState Read() {
  GuideState s;
  s.running = GuideManager::InGuide();
  s.complete = GuideManager::IsGuideClear(GuideID::新手引导);
  // Only these three pages count as tutorial overlays; other open panels do not keep the state
  // from being idle.
  for (const auto& p : engine::ui::PanelKit::Get().OpenPanels())
    if (p.name == "UIGuideMask" || p.name == "UIDialog" || p.name == "UIFinger") s.overlays.push_back(p.name);
  return s;
}

bool Guide(ScenarioCall& call) {
  // Checked before reading: InGuide answers false without a manager, so a game that is not running
  // would otherwise look like an idle tutorial.
  if (!engine::Runtime::CurrentOrNull() || !GameEntry::Guide()) return call.Fail("the game is not running");
  const GuideState s = Read();
  std::string out = std::string("{\"inGuide\":") + (s.running ? "true" : "false") +
                    ",\"complete\":" + (s.complete ? "true" : "false") + ",\"overlays\":[";
  // The comma goes before every entry but the first, so no overlays gives [] and two give
  // ["UIDialog","UIFinger"].
  for (std::size_t i = 0; i < s.overlays.size(); ++i) out += (i ? "," : "") + JsonQuote(s.overlays[i]);
  call.output = out + "]}";
  return true;
}

// running: a tutorial runs; idle: none runs and no overlay is open.
bool ExpectGuide(ScenarioCall& call) {
  if (call.args.size() != 1 || (call.args[0] != "running" && call.args[0] != "idle"))
    return call.Fail("usage: expect-guide running|idle");
  // Called for its checks and for call.output, which the failure message below quotes.
  if (!Guide(call)) return false;
  const GuideState s = Read();
  // An overlay left open after the guide ended makes this false, so expecting idle then fails.
  const bool idle = !s.running && s.overlays.empty();
  if ((call.args[0] == "idle") != idle) return call.Fail("expected the tutorial " + call.args[0] + ", got " + call.output);
  return true;
}

}  // namespace

SW_REGISTER_SCENARIO_COMMAND("guide", "guide", Guide);
SW_REGISTER_SCENARIO_COMMAND("expect-guide", "expect-guide running|idle", ExpectGuide);
