#pragma once
// --check-data: checks the balance tables and prints every problem; 0 when none, else 1.

#include <filesystem>
#include <string>

int CheckDataCommand(const std::filesystem::path& assetsDir);
// A file that could not be read as data at all: printed as the one problem; answers 1.
int CheckDataFailed(const std::string& problem);
