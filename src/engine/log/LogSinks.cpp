/*
 * Attaches three kinds of sink to the log: a descriptor that may show colours, an appended file
 * and a bounded memory of recent lines. Each constructor registers a lambda that captures this, so
 * the object has to stay where it was built while attached. The handle is the last member, so the
 * fields its lambda reads are set before the sink is attached. RichTextToAnsi serves the coloured
 * terminal output, while the two descriptor sinks share WriteFully.
 */
#include "engine/log/LogSinks.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "engine/store/SaveFiles.h"
#include "engine/time/DateTime.h"

namespace engine {

namespace {

struct NamedColour {
  std::string_view name;
  const char* sgr;
};

// The rich-text colour names; the basic eight use the terminal's own palette.
constexpr NamedColour kColours[] = {
    {"black", "30"},          {"red", "31"},           {"green", "32"},
    {"yellow", "33"},         {"blue", "34"},          {"magenta", "35"},
    {"fuchsia", "35"},        {"cyan", "36"},          {"aqua", "36"},
    {"white", "37"},          {"grey", "90"},          {"gray", "90"},
    {"brown", "38;2;165;42;42"}, {"darkblue", "38;2;0;0;160"}, {"lightblue", "38;2;173;216;230"},
    {"lime", "38;2;0;255;0"}, {"maroon", "38;2;128;0;0"}, {"navy", "38;2;0;0;128"},
    {"olive", "38;2;128;128;0"}, {"orange", "38;2;255;165;0"}, {"purple", "38;2;128;0;128"},
    {"silver", "38;2;192;192;192"}, {"teal", "38;2;0;128;128"},
};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The SGR parameters of a colour value, "" when it names no colour.
std::string ColourSgr(std::string_view value) {
  // Drops one matching pair of quotes; the size check keeps a lone quote from pairing with itself.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  if (!value.empty() && value[0] == '#') {
    auto hex = value.substr(1);
    // Only the six-digit and eight-digit forms count, so "#fff" names no colour.
    if (hex.size() != 6 && hex.size() != 8) return "";
    int rgb[3];
    for (int i = 0; i < 3; ++i) {
      int hi = HexDigit(hex[2 * i]), lo = HexDigit(hex[2 * i + 1]);
      if (hi < 0 || lo < 0) return "";
      // Two digits make one byte: "#ff8000" gives 255, 128, 0 and so "38;2;255;128;0".
      rgb[i] = hi * 16 + lo;
    }
    // The last two digits must be valid hex but do not affect the result.
    if (hex.size() == 8 && (HexDigit(hex[6]) < 0 || HexDigit(hex[7]) < 0)) return "";
    return "38;2;" + std::to_string(rgb[0]) + ";" + std::to_string(rgb[1]) + ";" +
           std::to_string(rgb[2]);
  }
  std::string lower(value);
  // The cast matters because tolower is undefined for negative char values other than EOF.
  for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const auto& colour : kColours)
    if (colour.name == lower) return colour.sgr;
  return "";
}

std::string Sgr(std::string_view params) { return "\x1b[" + std::string(params) + "m"; }

// write may take only part of the bytes, so the loop goes on with the rest, and repeats a call
// that a signal interrupted. Any other failure drops what is left.
void WriteFully(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // nowhere to complain from inside the log
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

}  // namespace

std::string RichTextToAnsi(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 16);
  // A closing tag pops its colour and sends the one beneath again, or 39, the default foreground.
  // Red around blue thus sends 31, 34, 31, 39.
  std::vector<std::string> colours;  // open colour tags, innermost last
  int bold = 0, italic = 0;
  bool styled = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '<') {
      auto close = text.find('>', i);
      if (close != std::string_view::npos) {
        auto tag = text.substr(i + 1, close - i - 1);
        bool ending = !tag.empty() && tag[0] == '/';
        if (ending) tag.remove_prefix(1);
        auto eq = tag.find('=');
        auto name = tag.substr(0, eq);
        auto value = eq == std::string_view::npos ? std::string_view() : tag.substr(eq + 1);
        bool known = true;
        if (name == "color") {
          if (ending) {
            // A closing tag with nothing open leaves the stack empty and just sends the default
            // colour.
            if (!colours.empty()) colours.pop_back();
            out += Sgr(colours.empty() ? "39" : colours.back());
          } else {
            // A colour we cannot show keeps the one around it.
            std::string sgr = ColourSgr(value);
            if (sgr.empty()) sgr = colours.empty() ? "39" : colours.back();
            // Pushed even for an unknown colour, so that its closing tag pops this entry and not
            // the outer one.
            colours.push_back(sgr);
            out += Sgr(sgr);
          }
        } else if (name == "b" && value.empty()) {
          // A depth count keeps text bold until the outermost tag closes; surplus closing tags
          // stop at 0, so a later opening tag still works.
          bold = ending ? std::max(0, bold - 1) : bold + 1;
          out += Sgr(bold ? "1" : "22");
        } else if (name == "i" && value.empty()) {
          italic = ending ? std::max(0, italic - 1) : italic + 1;
          out += Sgr(italic ? "3" : "23");
        } else if (name != "size") {
          // The '<' is then copied as text and scanning goes on right after it, so a known tag
          // further along is still found.
          known = false;
        }
        if (known) {
          // Size tags send no escape, so they alone do not call for the final reset.
          styled = styled || name != "size";
          i = close;
          continue;
        }
      }
    }
    out += text[i];
  }
  // Ends styles whose tags were never closed, which would otherwise run on into later terminal
  // output.
  if (styled) out += Sgr("0");
  return out;
}

// Colour use is settled once here; Auto asks whether fd is a terminal, and later messages do not
// ask again.
TerminalLogSink::TerminalLogSink(Colour colour, int fd)
    : fd_(fd),
      colour_(colour == Colour::Always || (colour == Colour::Auto && ::isatty(fd) == 1)),
      handle_(Log::AddSink([this](LogLevel level, std::string_view text) {
        WriteFully(fd_, Format(level, text, colour_));
      })) {}

std::string TerminalLogSink::Format(LogLevel level, std::string_view text, bool colour) {
  std::string line;
  std::string prefix = "[" + std::string(LogLevelName(level)) + "] ";
  if (!colour) {
    line = prefix + StripRichText(text);
  } else {
    // Errors get a bold red prefix, warnings yellow and the rest faint. The reset after the prefix
    // keeps that style off the message.
    const char* sgr = level == LogLevel::Error ? "1;31" : level == LogLevel::Warning ? "33" : "2";
    line = Sgr(sgr) + prefix + Sgr("0") + RichTextToAnsi(text);
  }
  line += '\n';
  return line;
}

std::unique_ptr<FileLogSink> FileLogSink::Open(const std::filesystem::path& folder,
                                               std::string& error) {
  // The log is opened before the store, so that what the store reports at start-up is in it.
  if (!savefiles::MakePrivateDir(folder, error)) return nullptr;
  std::filesystem::path path = folder / kFileName;
  // O_APPEND keeps what the file already holds and puts each write at its end. A newly created
  // file is open to its owner only, and O_CLOEXEC keeps the descriptor out of programs started by
  // exec.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) {
    error = "cannot open " + path.string() + ": " + std::strerror(errno);
    return nullptr;
  }
  // The constructor is private, so make_unique could not call it.
  return std::unique_ptr<FileLogSink>(new FileLogSink(std::move(path), fd));
}

FileLogSink::FileLogSink(std::filesystem::path path, int fd)
    : path_(std::move(path)),
      fd_(fd),
      handle_(Log::AddSink([this](LogLevel level, std::string_view text) {
        // The whole line is built first so that it can go out in a single write.
        std::string line = DateTime::SystemNow().ToIsoString() + " [" +
                           std::string(LogLevelName(level)) + "] ";
        line.append(text);
        line += '\n';
        WriteFully(fd_, line);
      })) {}

FileLogSink::~FileLogSink() {
  // Members are destroyed only after this body, so the sink must be detached by hand before its
  // descriptor is closed.
  handle_.Reset();
  ::close(fd_);
}

// A capacity of 0 becomes 1, since the sink would otherwise pop from an empty deque on its first
// line.
MemoryLogSink::MemoryLogSink(std::size_t capacity)
    : capacity_(capacity == 0 ? 1 : capacity),
      handle_(Log::AddSink([this](LogLevel level, std::string_view text) {
        if (lines_.size() == capacity_) lines_.pop_front();
        // Numbers keep rising when old lines are dropped or cleared, so an earlier mark stays
        // usable.
        lines_.push_back({next_++, level, std::string(text)});
      })) {}

// Lines already pushed out by the capacity are missing from the result, even if they came after
// mark.
std::vector<MemoryLogSink::Line> MemoryLogSink::LinesSince(std::uint64_t mark) const {
  std::vector<Line> found;
  for (const auto& line : lines_)
    if (line.number >= mark) found.push_back(line);
  return found;
}

bool MemoryLogSink::Contains(std::uint64_t mark, LogLevel level, std::string_view needle) const {
  for (const auto& line : lines_) {
    if (line.number < mark || line.level != level) continue;
    // Tags can split a phrase: "<b>no</b> path" contains "no path" only once stripped.
    if (line.text.find(needle) != std::string::npos ||
        StripRichText(line.text).find(needle) != std::string::npos)
      return true;
  }
  return false;
}

}  // namespace engine
