/*
 * Pins down how log lines leave the engine: rich-text tags turned into terminal escapes, lines
 * written to a descriptor or a file, and lines kept in memory. The sinks are not called directly
 * to write; a test constructs or opens one, calls Log, then looks at what came out. A sink
 * receives lines only while it lives, so the inner scopes decide which lines it gets. The terminal
 * test reads its output back through a pipe, the file test from a temporary folder.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/log/LogSinks.h"

using engine::Log;
using engine::LogLevel;

namespace {

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reads until end of file, which a pipe reports only once its write end is closed; called earlier,
// it would block for ever.
std::string Drain(int fd) {
  std::string text;
  char buf[4096];
  ssize_t n;
  while ((n = ::read(fd, buf, sizeof buf)) > 0) text.append(buf, static_cast<std::size_t>(n));
  return text;
}

}  // namespace

// A closing colour tag emits the colour around it, or 39 (the default) when none is left: after b
// the inner tag closes with 31 again, the outer one with 39. A final reset is added only if some
// escape was written, so "plain" and the size tag end without one. The alpha digits of #ff000080
// are dropped, giving 255;0;0.
TEST(RichTextToAnsi, TagsBecomeEscapesAndNestingRestoresTheOuterStyle) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"plain", "plain"},
      {"<color=red>钱不足</color>", "\x1b[31m钱不足\x1b[39m\x1b[0m"},
      {"<color=#00FF80>x</color>", "\x1b[38;2;0;255;128mx\x1b[39m\x1b[0m"},
      {"<color=#ff000080>x</color>", "\x1b[38;2;255;0;0mx\x1b[39m\x1b[0m"},
      {"<color=\"green\">x</color>", "\x1b[32mx\x1b[39m\x1b[0m"},
      {"<color=red>a<color=green>b</color>c</color>",
       "\x1b[31ma\x1b[32mb\x1b[31mc\x1b[39m\x1b[0m"},
      // An unknown colour keeps the one around it; unknown tags stay text.
      {"<color=red>a<color=#zz>b</color></color>", "\x1b[31ma\x1b[31mb\x1b[31m\x1b[39m\x1b[0m"},
      {"<b>B</b><i>I</i>", "\x1b[1mB\x1b[22m\x1b[3mI\x1b[23m\x1b[0m"},
      {"<size=40>big</size>", "big"},
      {"a < b and <tag>", "a < b and <tag>"},
      {"</color>stray", "\x1b[39mstray\x1b[0m"},
  };
  for (const auto& c : cases) EXPECT_EQ(engine::RichTextToAnsi(c.in), c.out) << c.in;
}

TEST(TerminalLogSink, ColoursOnlyWhenAskedOrOnATerminal) {
  EXPECT_EQ(engine::TerminalLogSink::Format(LogLevel::Warning, "<color=red>x</color>", false),
            "[warning] x\n");
  // The level's own style is reset before the message starts, so the message's colours begin from
  // the default.
  EXPECT_EQ(engine::TerminalLogSink::Format(LogLevel::Error, "<color=red>x</color>", true),
            "\x1b[1;31m[error] \x1b[0m\x1b[31mx\x1b[39m\x1b[0m\n");

  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  {
    // A pipe is no terminal: Auto strips the tags.
    engine::TerminalLogSink sink(engine::TerminalLogSink::Colour::Auto, fds[1]);
    Log::Info("当前网络环境:<color=green>WIFI</color>");
  }
  // Must not reach the pipe, which is still open here; the exact comparison below would show the
  // extra line.
  Log::Info("after the sink is gone");
  ::close(fds[1]);
  EXPECT_EQ(Drain(fds[0]), "[info] 当前网络环境:WIFI\n");
  ::close(fds[0]);
}

TEST(FileLogSink, KeepsTagsAppendsAndReachesTheFileAtOnce) {
  // A writable array, because mkdtemp replaces the X's in place.
  char pattern[] = "/tmp/sw-log-XXXXXX";
  std::filesystem::path dir = ::mkdtemp(pattern);
  std::string error;
  {
    auto sink = engine::FileLogSink::Open(dir, error);
    ASSERT_TRUE(sink) << error;
    Log::Error("<color=red>不存在数据:Money,删除失败</color>");
    // No close or flush needed: the line is in the file as soon as it is logged.
    std::string text = ReadFile(sink->Path());
    // Searched for rather than compared whole, so what comes before the level in a file line is
    // left open.
    EXPECT_NE(text.find(" [error] <color=red>不存在数据:Money,删除失败</color>\n"),
              std::string::npos)
        << text;
  }
  {
    // The first sink is gone by now, so "second run" is written once and the file ends with two
    // lines, not three.
    auto sink = engine::FileLogSink::Open(dir, error);
    ASSERT_TRUE(sink) << error;
    Log::Warning("second run");
  }
  std::string text = ReadFile(dir / "sugarworks.log");
  auto first = text.find("[error]"), second = text.find("[warning] second run\n");
  // Both are checked against npos first: npos is the largest value, so a missing second line would
  // still pass the order check.
  EXPECT_NE(first, std::string::npos);
  EXPECT_NE(second, std::string::npos);
  EXPECT_LT(first, second);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2);
  struct stat st {};
  ASSERT_EQ(::stat((dir / "sugarworks.log").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  // A missing save folder is made, private; a folder that cannot be made is reported.
  {
    auto sink = engine::FileLogSink::Open(dir / "new" / "save", error);
    ASSERT_TRUE(sink) << error;
    ASSERT_EQ(::stat((dir / "new" / "save").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
  }
  // The temporary stream closes at the end of the statement, leaving a plain file where the next
  // call needs a folder.
  std::ofstream(dir / "file") << "x";
  EXPECT_FALSE(engine::FileLogSink::Open(dir / "file" / "save", error));
  EXPECT_FALSE(error.empty());
  std::filesystem::remove_all(dir);
}

TEST(MemoryLogSink, LinesSinceAMarkWithLevelsAndAFixedCapacity) {
  engine::MemoryLogSink memory(3);
  Log::Info("before");
  auto mark = memory.Mark();
  Log::Warning("<color=yellow>库存已满</color>");
  Log::Error("boom");
  auto lines = memory.LinesSince(mark);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].level, LogLevel::Warning);
  EXPECT_EQ(lines[0].text, "<color=yellow>库存已满</color>");
  EXPECT_TRUE(memory.Contains(mark, LogLevel::Warning, "库存已满"));
  EXPECT_TRUE(memory.Contains(mark, LogLevel::Warning, "<color=yellow>库存"));
  EXPECT_FALSE(memory.Contains(mark, LogLevel::Error, "库存已满"));  // wrong level
  EXPECT_FALSE(memory.Contains(mark, LogLevel::Info, "before"));    // before the mark
  // Lines are numbered from 0 on, so a mark of 0 asks for everything still held.
  EXPECT_TRUE(memory.Contains(0, LogLevel::Info, "before"));

  Log::Info("fourth");  // pushes "before" out
  EXPECT_FALSE(memory.Contains(0, LogLevel::Info, "before"));
  EXPECT_EQ(memory.LinesSince(0).size(), 3u);
  // Numbers go on counting when old lines drop out: the fourth line is 3, though only 1, 2 and 3
  // are left.
  EXPECT_EQ(memory.LinesSince(0).back().number, 3u);
}
