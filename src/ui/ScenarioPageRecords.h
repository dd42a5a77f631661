#pragma once
// The data record the scenario runner's `open PAGE [ARG]` gives a page that needs one, as the
// game's own buttons would: a research building for UIPage_Research, a building (the vault
// when none is named) for the vault, build and upgrade pages.

#include <string>

#include "engine/ui/PanelKit.h"

// False with `error` set when ARG names nothing for that page, or the page takes no ARG.
// Pages without a record answer true with a null record when ARG is empty.
bool ScenarioPageRecord(const std::string& page, const std::string& arg, engine::ui::PanelDataPtr& record,
                        std::string& error);
