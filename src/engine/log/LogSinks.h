#pragma once
// The log's standard sinks: the terminal, the log file in the save folder, and a memory of
// recent lines for scenario checks. Each attaches itself when made and detaches when
// destroyed; they are used on the main thread only, like the log itself.

#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log/Log.h"

namespace engine {

// The text with its rich-text tags turned into ANSI terminal escapes: colours by name or as
// #RRGGBB[AA], <b> bold, <i> italic; <size=...> is dropped. Nested tags restore the outer
// style when they close.
std::string RichTextToAnsi(std::string_view text);

// Writes every line to stderr (or the given descriptor) with its level in front.
class TerminalLogSink {
 public:
  enum class Colour { Auto, Always, Never };  // Auto: colours only on a terminal

  explicit TerminalLogSink(Colour colour = Colour::Auto, int fd = 2);
  TerminalLogSink(const TerminalLogSink&) = delete;
  TerminalLogSink& operator=(const TerminalLogSink&) = delete;

  // "[warning] text\n"; in colour the tags become escapes, otherwise they are stripped.
  static std::string Format(LogLevel level, std::string_view text, bool colour);

 private:
  int fd_;
  bool colour_;
  Log::SinkHandle handle_;
};

// Appends every line, tags as written, to <folder>/sugarworks.log:
// "2026-12-30T10:15:00.250 [error] text". Each line reaches the file as one write, so a
// crash keeps every line logged before it.
class FileLogSink {
 public:
  static constexpr const char* kFileName = "sugarworks.log";

  // Makes the folder (mode 0700) when missing. Answers null, with the reason in error, when
  // the file cannot be opened.
  static std::unique_ptr<FileLogSink> Open(const std::filesystem::path& folder,
                                           std::string& error);
  ~FileLogSink();
  FileLogSink(const FileLogSink&) = delete;
  FileLogSink& operator=(const FileLogSink&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  FileLogSink(std::filesystem::path path, int fd);
  std::filesystem::path path_;
  int fd_;
  Log::SinkHandle handle_;
};

// Keeps the most recent lines with their level, numbered from 0 in the order logged.
class MemoryLogSink {
 public:
  struct Line {
    std::uint64_t number;
    LogLevel level;
    std::string text;  // as written, tags included
  };

  explicit MemoryLogSink(std::size_t capacity = 10000);
  MemoryLogSink(const MemoryLogSink&) = delete;
  MemoryLogSink& operator=(const MemoryLogSink&) = delete;

  // The number the next line will get: LinesSince(Mark()) later gives what came after.
  std::uint64_t Mark() const { return next_; }
  std::vector<Line> LinesSince(std::uint64_t mark) const;
  // Whether a line of that level since mark contains needle, in its written text or in its
  // text without tags.
  bool Contains(std::uint64_t mark, LogLevel level, std::string_view needle) const;
  void Clear() { lines_.clear(); }

 private:
  std::size_t capacity_;
  std::uint64_t next_ = 0;
  std::deque<Line> lines_;
  Log::SinkHandle handle_;
};

}  // namespace engine
