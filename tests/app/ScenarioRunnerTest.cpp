// The headless game driven end to end through its scenario runner, as a separate process.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "app/Subprocess.h"
#include "engine/store/KeyValueStore.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Gives every run the same seed and starting clock, so expected times can be written out in full.
// The script is read from standard input, which is what RunGame feeds, and whatever is in more
// goes after the fixed options.
std::vector<std::string> Args(const fs::path& save, std::initializer_list<std::string> more = {}) {
  std::vector<std::string> a{"--headless", "--save", save.string(), "--assets", SW_SOURCE_ASSETS, "--seed", "1",
                             "--clock", "2026-12-30T10:00:00", "--script", "-"};
  a.insert(a.end(), more.begin(), more.end());
  return a;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::size_t at = 0;
  while (at < text.size()) {
    auto nl = text.find('\n', at);
    // Without a final newline, nl is npos and the oversized count makes substr take the rest of
    // the text. A newline at the very end adds no empty entry: "a\nb\n" gives two lines, while
    // "a\n\nb" gives three.
    out.push_back(text.substr(at, nl - at));
    at = nl == std::string::npos ? text.size() : nl + 1;
  }
  return out;
}

}  // namespace

TEST(ScenarioRunner, StoreCommandsRoundTripEveryEncoding) {
  TempDir save;
  std::string out, err;
  int status = RunGame(Args(save.path), R"(# every kind, read back exactly
set n int -42
set f float 0.1
set s string 巧克力 工厂
set b bool true
set d double 0.1
set t datetime 2026-12-30T10:15:00.250
get n int
get f float
get s string
get b bool
get d double
get t datetime
get none int
delete n
get n int
)", out, err);
  ASSERT_EQ(status, 0) << err;
  auto lines = Lines(out);
  // Each command answers with one line and the script's comment with none: six sets (0 to 5), six
  // gets (6 to 11), the absent key (12), the delete (13) and the get after it (14).
  ASSERT_EQ(lines.size(), 15u) << out;
  EXPECT_EQ(lines[0], "{\"ok\":true}");
  EXPECT_EQ(lines[6], R"({"key":"n","value":-42})");
  EXPECT_EQ(lines[7], R"({"key":"f","value":0.10000000149011612})");
  EXPECT_EQ(lines[8], R"({"key":"s","value":"巧克力 工厂"})");
  EXPECT_EQ(lines[9], R"({"key":"b","value":true})");
  EXPECT_EQ(lines[10], R"({"key":"d","value":0.1})");
  EXPECT_EQ(lines[11], R"({"key":"t","value":"2026-12-30T10:15:00.250"})");
  EXPECT_EQ(lines[12], R"({"key":"none","absent":true})");
  EXPECT_EQ(lines[14], R"({"key":"n","absent":true})");
}

TEST(ScenarioRunner, FailuresNameTheLineAndStopWithStatusTwo) {
  struct Case {
    const char* script;
    const char* says;
  };
  const Case cases[] = {
      {"set a int 1\nfrobnicate\n", "line 2: unknown command \"frobnicate\""},
      {"set a int x\n", "line 1: \"x\" is no int"},
      {"advance 0.1\nexpect-log error nothing like this\n", "line 2: no error log line containing"},
      {"set a int 1\nexpect-log shout x\n", "line 2: unknown log level"},
      {"delete missing\nexpect-log error 不存在数据:missing,删除失败\nexpect-log error 不存在数据\n",
       "line 3: no error log line"},
      {"advance 1\n\x1b]0;owned\x07\xff\n", "line 2: unknown command \"\\x1B]0;owned\\x07\\xFF\""},
      {"wall 1e30\n", "line 1: \"1e30\" is more than 1e9 seconds"},
      {"advance 1e12\n", "line 1: \"1e12\" is more than 1e9 seconds"},
  };
  for (const auto& c : cases) {
    // A fresh save for each case, so that keys and logs from one script cannot satisfy or upset
    // the next.
    TempDir save;
    std::string out, err;
    EXPECT_EQ(RunGame(Args(save.path), c.script, out, err), 2) << c.script;
    EXPECT_NE(err.find(c.says), std::string::npos) << c.script << "\n" << err;
  }
}

TEST(ScenarioRunner, ABrokenScriptOrDataFileTouchesNoSave) {
  TempDir save;
  std::string out, err;
  // The first command is valid, so a runner that executed line by line would have created save.db
  // before it reached the bad one.
  EXPECT_EQ(RunGame(Args(save.path), "set a int 1\nnot-a-command\n", out, err), 2);
  EXPECT_FALSE(fs::exists(save.path / "save.db")) << "the script is checked before anything runs";

  TempDir assets;
  fs::copy(SW_SOURCE_ASSETS, assets.path, fs::copy_options::recursive);
  fs::create_directories(assets.path / "JsonData");
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before the game reads it. The stray word stands on the third line of the JSON, the
  // position the error has to name.
  std::ofstream(assets.path / "JsonData" / "SweetBuilding.json") << "[\n  { \"ID\": \"金库\",\n  oops\n]";
  std::vector<std::string> args{"--headless", "--save", save.path.string(), "--assets", assets.path.string(),
                                "--script", "-"};
  EXPECT_EQ(RunGame(args, "set a int 1\n", out, err), 2);
  EXPECT_NE(err.find("SweetBuilding.json:3:"), std::string::npos) << err;
  EXPECT_FALSE(fs::exists(save.path / "save.db"));
}

TEST(ScenarioRunner, AMissingTableStopsTheStart) {
  TempDir save, assets;
  fs::copy(SW_SOURCE_ASSETS, assets.path, fs::copy_options::recursive);
  // Only the copy in the temporary directory loses the table; the source assets are shared by the
  // other tests and must stay whole.
  fs::remove(assets.path / "JsonData" / "SweetStaff.json");
  std::string out, err;
  EXPECT_EQ(RunGame({"--headless", "--save", save.path.string(), "--assets", assets.path.string(), "--script", "-"},
                    "advance 1\n", out, err),
            2);
  EXPECT_NE(err.find("SweetStaff.json: the table is missing"), std::string::npos) << err;
  EXPECT_FALSE(fs::exists(save.path / "save.db"));
}

// The shipped tables pass the data check; a broken copy fails it with a clear list.
TEST(ScenarioRunner, CheckDataPassesTheShippedTablesAndListsProblems) {
  std::string out, err;
  EXPECT_EQ(RunGame({"--check-data", "--assets", SW_SOURCE_ASSETS}, "", out, err), 0) << err;
  TempDir assets;
  fs::copy(SW_SOURCE_ASSETS, assets.path, fs::copy_options::recursive);
  std::ifstream in(assets.path / "JsonData" / "SweetStaff.json");
  std::string text((std::istreambuf_iterator<char>(in)), {});
  // The same path is opened for writing below, so the reading stream is closed first.
  in.close();
  auto at = text.find("\"ID\"");
  ASSERT_NE(at, std::string::npos);
  // Finds the opening quote of the first ID's value by searching past the colon. An entry such as
  // "ID": "X" then becomes "ID": "NoSuchX", which is still valid JSON, so it is the data check
  // that fails and not the parser.
  auto quote = text.find('"', text.find(':', at) + 1);
  text.insert(quote + 1, "NoSuch");  // an ID that is no member of its enumeration
  std::ofstream(assets.path / "JsonData" / "SweetStaff.json") << text;
  // Problems in the data end the check with status 1, unlike the status 2 of a script or start
  // that fails.
  EXPECT_EQ(RunGame({"--check-data", "--assets", assets.path.string()}, "", out, err), 1);
  EXPECT_NE(err.find("SweetStaff"), std::string::npos) << err;
  EXPECT_NE(err.find("NoSuch"), std::string::npos) << err;
}

TEST(ScenarioRunner, RestartKeepsTheSaveAndQuitStoresTheExitTime) {
  TempDir save;
  std::string out, err;
  int status = RunGame(Args(save.path), "set kept int 7\nadvance 1\nrestart\nget kept int\nget ExitGameTime datetime\nquit\n",
                       out, err);
  ASSERT_EQ(status, 0) << err;
  auto lines = Lines(out);
  ASSERT_EQ(lines.size(), 6u) << out;
  EXPECT_EQ(lines[3], R"({"key":"kept","value":7})");
  // The clock starts at 10:00:00 and advances one second before the restart, so the time read
  // afterwards was stored by the restart and not by the quit that follows. A substring is
  // compared, which leaves room for a fraction of a second.
  EXPECT_NE(lines[4].find("2026-12-30T10:00:01"), std::string::npos) << "exit time of the first run: " << lines[4];
}

// A kill at any moment loses no set that had been acknowledged.
TEST(ScenarioRunner, SigkillLosesNoAcknowledgedSet) {
  // The fixed seed makes the kill points repeat from run to run, so a failing round can be
  // reproduced.
  std::mt19937 rng(20261230);
  for (int round = 0; round < 6; ++round) {
    TempDir save;
    std::vector<std::string> argv{SW_GAME_BINARY};
    for (auto& a : Args(save.path)) argv.push_back(a);
    Subprocess game(argv);
    const int sets = 200;
    std::string script;
    for (int i = 0; i < sets; ++i) script += "set k" + std::to_string(i) + " int " + std::to_string(i * 3) + "\n";
    game.Write(script);
    game.CloseInput();  // the runner reads the whole script before it runs
    // At most 199 of the 200 answers are awaited, so the kill is not held back until the whole
    // script has been answered.
    const int killAfter = std::uniform_int_distribution<int>(1, sets - 1)(rng);
    int acknowledged = 0;
    std::string line;
    while (acknowledged < killAfter && game.ReadLine(line)) ++acknowledged;
    game.Kill(SIGKILL);
    // The child has to be gone before its database is opened here.
    game.Wait();

    std::string error;
    engine::StoreOpenReport report;
    auto store = engine::KeyValueStore::Open(save.path, error, {}, &report);
    ASSERT_TRUE(store) << error;
    EXPECT_FALSE(report.recovered) << "round " << round << ": the database was damaged";
    // Only the acknowledged keys are checked, since later sets may or may not have reached the
    // disk. After 50 answers these are k0 to k49, and k49 must hold 147.
    for (int i = 0; i < acknowledged; ++i) {
      auto v = store->GetInt("k" + std::to_string(i));
      ASSERT_TRUE(v) << "round " << round << ": acknowledged set k" << i << " was lost";
      EXPECT_EQ(*v, i * 3);
    }
  }
}

// SIGTERM and SIGINT are the application's quit: the quit notification stores the exit
// time and the store is closed cleanly.
TEST(ScenarioRunner, TerminationSignalsQuitCleanly) {
  for (int sig : {SIGTERM, SIGINT}) {
    TempDir save;
    Subprocess game({SW_GAME_BINARY, "--headless", "--realtime", "--save", save.path.string(), "--assets",
                     SW_SOURCE_ASSETS, "--clock", "2026-12-30T10:00:00"});
    // Time for the game to start and run some frames before the signal arrives.
    usleep(700 * 1000);
    game.Kill(sig);
    EXPECT_EQ(game.Wait(), 0) << "signal " << sig << "\n" << game.ReadAllErr();
    const fs::path wal = save.path / "save.db-wal";
    // The log may be absent or empty. The existence test comes first because file_size throws for
    // a missing file.
    EXPECT_FALSE(fs::exists(wal) && fs::file_size(wal) > 0) << "closed cleanly: the log was checkpointed";
    std::string error;
    auto store = engine::KeyValueStore::Open(save.path, error);
    ASSERT_TRUE(store) << error;
    EXPECT_TRUE(store->GetString("ExitGameTime")) << "signal " << sig;
  }
}

// The save, its snapshots, the journal, the events and the log are the player's alone,
// whatever umask the game was started with.
TEST(ScenarioRunner, FilesTheGameWritesAreOwnerOnly) {
  TempDir save;
  // The child inherits this mask. With 0 nothing is filtered out, so the permissions found below
  // are the ones the game itself asked for. The old mask is put back before the first assertion,
  // which could leave the test early.
  const mode_t old = ::umask(0);
  std::string out, err;
  const int status = RunGame(Args(save.path), "set a int 1\nrestart\nset b int 2\nadvance 1\n", out, err);
  ::umask(old);
  ASSERT_EQ(status, 0) << err;
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(save.path)) {
    const auto perms = entry.status().permissions();
    // Both masks together are 077: mode 0600 passes and 0640 fails. Directories are held to the
    // same rule, though only regular files are counted.
    EXPECT_EQ(perms & (fs::perms::group_all | fs::perms::others_all), fs::perms::none) << entry.path();
    files += entry.is_regular_file();
  }
  EXPECT_TRUE(fs::exists(save.path / "save.db"));
  EXPECT_TRUE(fs::exists(save.path / "sugarworks.log"));
  EXPECT_GE(files, 4) << "the save, a snapshot, the log and the events at least";
}
