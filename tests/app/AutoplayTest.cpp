// The autoplayer (--autoplay) as a separate process: the short profile plays the tutorial and
// the first task steps through the pages, writes its milestones, gives the same milestones for
// the same seed, and fails the run on an error in the log.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/Subprocess.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

struct Played {
  int status = -1;
  std::string out, err;
  std::vector<nlohmann::json> lines;
};

// plan is a profile name such as "short" or the path of a profile file. Each call gets its own
// TempDir for the save, so no run continues another's progress, and the fixed seed and clock make
// two calls with the same plan comparable.
Played Autoplay(const std::string& plan, const fs::path& assets = SW_SOURCE_ASSETS) {
  TempDir save;
  Played p;
  p.status = RunGame({"--save", save.path.string(), "--assets", assets.string(), "--seed", "1",
                      "--clock", "2026-12-30T10:00:00", "--autoplay", plan},
                     "", p.out, p.err);
  std::istringstream in(p.out);
  // With exceptions off, parse turns a line that is not JSON into a discarded value instead of
  // throwing. It is kept in lines, so the first test's is_object check can report it.
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) p.lines.push_back(nlohmann::json::parse(line, nullptr, false));
  return p;
}

// Keeps the order of the output, which the tests rely on when they index the steps. is_object is
// asked first because value() throws on anything else.
std::vector<nlohmann::json> Events(const Played& p, const std::string& event) {
  std::vector<nlohmann::json> found;
  for (const auto& l : p.lines)
    if (l.is_object() && l.value("event", "") == event) found.push_back(l);
  return found;
}

TEST(Autoplay, TheShortProfilePlaysTheTutorialAndTheFirstStepsThroughThePages) {
  const Played p = Autoplay("short");
  // The message keeps the last 2000 characters of the error output: of 5000 it starts at 3000, and
  // shorter output is shown whole.
  ASSERT_EQ(p.status, 0) << p.err.substr(p.err.size() > 2000 ? p.err.size() - 2000 : 0);
  for (const auto& l : p.lines) {
    ASSERT_TRUE(l.is_object()) << "a line of the milestones is no JSON object";
    for (const char* field : {"event", "play", "game", "wall", "session", "day", "money", "income"})
      EXPECT_TRUE(l.contains(field)) << l.dump() << " has no " << field;
  }
  const auto tutorial = Events(p, "tutorial");
  ASSERT_EQ(tutorial.size(), 1u);
  EXPECT_LE(tutorial[0]["play"].get<double>(), 5 * 60);
  const auto steps = Events(p, "step");
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_EQ(steps[0]["step"], 1);
  EXPECT_EQ(steps[1]["step"], 2);
  EXPECT_LE(tutorial[0]["play"].get<double>(), steps[0]["play"].get<double>());
  // With the tutorial done at 200, step 1 may come from 200 up to 800.
  EXPECT_LE(steps[0]["play"].get<double>() - tutorial[0]["play"].get<double>(), 10 * 60);
  std::vector<std::string> built;
  for (const auto& b : Events(p, "built")) built.push_back(b["building"]);
  EXPECT_EQ(built, (std::vector<std::string>{"可可果工厂", "巧克力工厂"}));
  const auto end = Events(p, "end");
  ASSERT_EQ(end.size(), 1u);
  EXPECT_EQ(end[0]["ok"], true);
  EXPECT_EQ(end[0]["step"], 3);
  EXPECT_GT(end[0]["money"].get<double>(), 0);
}

TEST(Autoplay, TheSameSeedGivesTheSameMilestones) {
  const Played first = Autoplay("short");
  const Played second = Autoplay("short");
  ASSERT_EQ(first.status, 0);
  // Compares the whole output, so a field that differs between the runs fails the test, the time
  // fields included.
  EXPECT_EQ(first.out, second.out);
}

TEST(Autoplay, AnErrorInTheLogFailsTheRunNamingIt) {
  TempDir assets;
  fs::copy(SW_SOURCE_ASSETS, assets.path, fs::copy_options::recursive);
  // The tutorial's title text taken out of the text table: the game logs an error when it shows.
  const fs::path table = assets.path / "JsonData" / "Localization.json";
  std::ifstream in(table);
  nlohmann::json rows = nlohmann::json::parse(in);
  in.close();
  // remove_if moves the kept rows to the front and erase cuts off the rest. The const r["Key"]
  // requires the key in each row.
  rows.erase(std::remove_if(rows.begin(), rows.end(), [](const nlohmann::json& r) { return r["Key"] == "引导标题"; }),
             rows.end());
  // The temporary stream closes at the end of this statement, so the table is written out before
  // the game starts.
  std::ofstream(table) << rows.dump();
  const Played p = Autoplay("short", assets.path);
  EXPECT_EQ(p.status, 1);
  EXPECT_NE(p.err.find("autoplay: an error was logged: 不存在Key为引导标题的多语言字段"), std::string::npos) << p.err.substr(0, 500);
  const auto end = Events(p, "end");
  ASSERT_EQ(end.size(), 1u);
  EXPECT_EQ(end[0]["ok"], false);
}

TEST(Autoplay, AProfileFileSetsThePlanAndABrokenOneStopsTheStart) {
  TempDir dir;
  // Status 2 marks a refused plan, against 1 for a run that failed. Three sessions of 600 minutes
  // make 1800, more than the 1440 of a day.
  struct Case {
    const char* text;
    int status;
    const char* message;  // on standard error, or empty
  } cases[] = {
      {R"({"name": "two steps", "lastStep": 2, "thinkSeconds": 0.5, "greed": 0.5})", 0, ""},
      {R"({"sessionsPerDay": 2, "sessionMinutes": 30, "greedy": true})", 2, "unknown field \"greedy\""},
      {R"({"sessionsPerDay": 3, "sessionMinutes": 600})", 2, "fit into the day"},
      {R"({"watchAds": "yes"})", 2, "\"watchAds\" must be true or false"},
      {R"({"lastStep": 1})", 2, "\"lastStep\" must be from 2"},
      {R"({"greed": 2})", 2, "\"greed\" is a share of the money"},
      {R"({"lastStep": 2,})", 2, "profile.json:1:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const fs::path file = dir.path / "profile.json";
    std::ofstream(file) << c.text;
    const Played p = Autoplay(file.string());
    EXPECT_EQ(p.status, c.status);
    // An empty message is found at position 0, so the accepted profile passes this check whatever
    // it prints.
    EXPECT_NE(p.err.find(c.message), std::string::npos) << p.err.substr(0, 300);
    if (c.status == 0) {
      ASSERT_FALSE(Events(p, "end").empty());
      EXPECT_EQ(Events(p, "end")[0]["step"], 2);
      EXPECT_EQ(Events(p, "start")[0]["profile"], "two steps");
    }
  }
  const Played unknown = Autoplay("weekend");
  EXPECT_EQ(unknown.status, 2);
  EXPECT_NE(unknown.err.find("no such profile"), std::string::npos);
}

}  // namespace
