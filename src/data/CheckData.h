#pragma once
// Proves the balance tables consistent: every file parses, every ID is a member of its
// enumeration and unique, every reference resolves, and the level-indexed lists agree with
// the levels they serve. Answers the problems found, one text each; none means consistent.

#include <filesystem>
#include <string>
#include <vector>

std::vector<std::string> CheckData(const std::filesystem::path& assetsDir);
