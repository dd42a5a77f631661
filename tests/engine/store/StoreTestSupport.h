#pragma once
// Temporary save folders and raw SQLite look-ups for the store tests.

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/log/Log.h"

namespace storetest {

class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "sw-store-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Every line logged while it lives.
class LogCapture {
 public:
  LogCapture()
      : handle_(engine::Log::AddSink([this](engine::LogLevel level, std::string_view text) {
          lines.push_back({level, std::string(text)});
        })) {}
  struct Line {
    engine::LogLevel level;
    std::string text;
  };
  std::vector<Line> lines;
  bool AnyErrorMentioning(const std::string& needle) const {
    for (const auto& l : lines)
      if (l.level == engine::LogLevel::Error && l.text.find(needle) != std::string::npos) return true;
    return false;
  }

 private:
  engine::Log::SinkHandle handle_;
};

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The first row of PRAGMA integrity_check, read by a connection of its own.
inline std::string IntegrityOf(const std::filesystem::path& db) {
  sqlite3* raw = nullptr;
  std::string verdict = "cannot open";
  // Read-write: after a kill the WAL index may need rebuilding, which a read-only
  // connection refuses ("attempt to write a readonly database").
  if (sqlite3_open_v2(db.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(raw, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
      verdict = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    else
      verdict = sqlite3_errmsg(raw);
    sqlite3_finalize(st);
  }
  sqlite3_close(raw);
  return verdict;
}

}  // namespace storetest
