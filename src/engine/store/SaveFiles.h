#pragma once
// File-system steps of the save folder that must survive a crash: private folders, fsync of
// files and folders, and names for files moved aside.

#include <filesystem>
#include <string>

namespace engine::savefiles {

// Creates dir (and missing parents) and gives dir itself mode 0700 when it had to be made.
// Answers false, with the reason in error, when the folder cannot be made.
bool MakePrivateDir(const std::filesystem::path& dir, std::string& error);

// Flushes a file's or a folder's contents to the disk (a folder: its entries, so that a
// rename in it survives a power cut).
bool SyncPath(const std::filesystem::path& path, bool isDir);

// "20261230-101500-250" from the machine's local time, sortable as text.
std::string TimestampForFileName();

// base + suffix, or base + "-N" + suffix for the first N that names no existing file.
std::filesystem::path UnusedPath(const std::filesystem::path& base, const std::string& suffix);

bool Exists(const std::filesystem::path& path);

}  // namespace engine::savefiles
