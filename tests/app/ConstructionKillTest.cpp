// A construction started from the build page survives a kill of the game right after the
// click: the next start finds the timer, the flag and the money spent together, and the
// factory is finished when its time is up.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Subprocess.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> Args(const fs::path& save) {
  return {"--headless", "--save", save.string(), "--assets", SW_SOURCE_ASSETS, "--seed", "1",
          "--clock", "2026-12-30T10:00:00", "--script", "-"};
}

// The same game answering one command at a time, so that it waits for the next one.
std::vector<std::string> InteractiveArgs(const fs::path& save) {
  auto args = Args(save);
  args.resize(args.size() - 2);
  args.push_back("--interactive");
  return args;
}

TEST(ConstructionKill, AConstructionStartedJustBeforeAKillIsThereAtTheNextStart) {
  char tmpl[] = "/tmp/sw_kill_XXXXXX";
  const fs::path save = mkdtemp(tmpl);
  {
    std::vector<std::string> argv{SW_GAME_BINARY};
    for (auto& a : InteractiveArgs(save)) argv.push_back(a);
    Subprocess game(argv);
    game.Write(
        "set GuideID新手引导 bool true\n"
        "set CompleteGuide bool true\n"
        "set Money double 1000\n"
        "restart\n"
        "advance 9\n"
        "camera building 2\n"
        "tap building 2\n"
        "advance 1\n"
        "click UIPage_Build/Btn_Upgrade\n");
    // The input stays open, so the game is waiting for its next command when the kill comes: a
    // queued "advance" could finish the construction before the kill lands.
    std::string line;
    bool clicked = false;
    while (!clicked && game.ReadLine(line)) clicked = line.find("\"clicked\"") != std::string::npos;
    game.Kill(SIGKILL);
    game.Wait();
    ASSERT_TRUE(clicked) << game.ReadAllErr();
  }
  std::string out, err;
  const int status = RunGame(Args(save),
                             "expect InBuilding巧克力工厂 bool true\n"
                             "expect 巧克力工厂BuildingState bool true\n"
                             "expect-world money == 700\n"
                             "expect-world level 2 == 0\n"
                             "wall 60\n"
                             "advance 0.5\n"
                             "expect-world level 2 == 1\n"
                             "expect-world level 1 == 1\n"
                             "expect 巧克力工厂BuildingState bool false\n",
                             out, err);
  EXPECT_EQ(status, 0) << err.substr(err.size() > 2000 ? err.size() - 2000 : 0);
  fs::remove_all(save);
}

}  // namespace
