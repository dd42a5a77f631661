#pragma once
// Window mode: the game in a portrait window, drawn each frame, until the window is closed
// or SIGINT/SIGTERM arrives; then the quit notification runs and the store is closed.

#include <filesystem>

#include "core/Game.h"

// fps: the frame cap from the command line (0: the "FrameRate" setting, else 60).
int RunWindow(const GameOptions& options, int fps);

// --check-data: checks the balance tables and prints every problem; 0 when none, else 1.
int CheckDataCommand(const std::filesystem::path& assetsDir);
