#pragma once
// The three-level logger. Messages are written as given, rich-text colour tags included
// ("<color=red>...</color>"); each sink decides how to show them (the terminal sink turns
// tags into colours, the file sink keeps them). Sinks are attached by whoever runs the game
// and detach themselves when their handle goes away.

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

std::string_view LogLevelName(LogLevel level);  // "info", "warning", "error"

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  // Keeps a sink attached for as long as it lives.
  class SinkHandle {
   public:
    SinkHandle() = default;
    explicit SinkHandle(int id) : id_(id) {}
    SinkHandle(SinkHandle&& other) noexcept : id_(other.id_) { other.id_ = 0; }
    SinkHandle& operator=(SinkHandle&& other) noexcept;
    SinkHandle(const SinkHandle&) = delete;
    SinkHandle& operator=(const SinkHandle&) = delete;
    ~SinkHandle();
    void Reset();

   private:
    int id_ = 0;
  };

  static void Info(std::string_view text) { Write(LogLevel::Info, text); }
  static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  static void Error(std::string_view text) { Write(LogLevel::Error, text); }
  static void Write(LogLevel level, std::string_view text);

  [[nodiscard]] static SinkHandle AddSink(Sink sink);
};

// The text without its rich-text tags (<color=...>, </color>, <b>, </b>, <size=...>, ...).
std::string StripRichText(std::string_view text);

}  // namespace engine
