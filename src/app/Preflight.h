#pragma once
// Checks, before the game touches the save, that every JSON file below the assets folder
// parses and every balance table is there, so that a broken data file, template or scene stops the start with one clear
// message instead of a half-started game.

#include <filesystem>
#include <string>

bool PreflightAssets(const std::filesystem::path& assetsDir, std::string& error);
