/*
 * Passes each log message to the sinks in a shared list, in the order they were attached, and
 * strips rich-text tags for plain output. AddSink stores a sink under a fresh id; the handle holds
 * only that id and erases the entry when reset or destroyed.
 */
#include "engine/log/Log.h"

#include <utility>
#include <vector>

namespace engine {

namespace {

struct SinkEntry {
  int id;
  Log::Sink sink;
};

std::vector<SinkEntry>& Sinks() {
  static std::vector<SinkEntry> sinks;
  return sinks;
}

// Starts at 1 because a handle with id 0 holds nothing.
int nextSinkId = 1;

}  // namespace

std::string_view LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

void Log::Write(LogLevel level, std::string_view text) {
  // A sink may log or detach while we walk: walk a snapshot.
  auto snapshot = Sinks();
  for (auto& entry : snapshot) entry.sink(level, text);
}

Log::SinkHandle Log::AddSink(Sink sink) {
  int id = nextSinkId++;
  Sinks().push_back({id, std::move(sink)});
  return SinkHandle(id);
}

Log::SinkHandle& Log::SinkHandle::operator=(SinkHandle&& other) noexcept {
  if (this != &other) {
    // Detaches the sink held so far; once its id is overwritten, nothing could remove it.
    Reset();
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

Log::SinkHandle::~SinkHandle() { Reset(); }

void Log::SinkHandle::Reset() {
  if (id_ == 0) return;
  auto& sinks = Sinks();
  std::erase_if(sinks, [id = id_](const SinkEntry& e) { return e.id == id; });
  id_ = 0;
}

std::string StripRichText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '<') {
      auto close = text.find('>', i);
      if (close != std::string_view::npos) {
        auto tag = text.substr(i + 1, close - i - 1);
        if (!tag.empty() && tag[0] == '/') tag.remove_prefix(1);
        auto nameEnd = tag.find('=');
        auto name = tag.substr(0, nameEnd);
        // Other tags and a '<' without '>' stay as text: "<b>x</b> <c>" gives "x <c>".
        if (name == "color" || name == "b" || name == "i" || name == "size") {
          i = close;
          continue;
        }
      }
    }
    out += text[i];
  }
  return out;
}

}  // namespace engine
