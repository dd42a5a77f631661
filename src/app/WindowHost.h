#pragma once
// Window mode: the game in a portrait window, drawn each frame, until the window is closed
// or SIGINT/SIGTERM arrives; then the quit notification runs and the store is closed.

#include <filesystem>

#include "core/Game.h"

// fps: the frame cap from the command line (0: the "FrameRate" setting, else 60).
int RunWindow(const GameOptions& options, int fps);
