// The interactive session (--interactive) and the tutorial played through it by a driver that
// reacts to the overlays (tests/tutorial/play_tutorial.py), each as a separate process.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/Subprocess.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

TEST(InteractiveSession, AnswersEachCommandAtOnceAndGoesOnAfterAFailure) {
  TempDir save;
  Subprocess game({SW_GAME_BINARY, "--interactive", "--save", save.path.string(), "--assets", SW_SOURCE_ASSETS,
                   "--seed", "1", "--clock", "2026-12-30T10:00:00"});
  std::string line;
  // Each answer arrives before the next command is written: the driver can react to it.
  const std::pair<const char*, const char*> exchange[] = {
      {"set Money double 750", R"({"ok":true})"},
      {"frobnicate", R"({"ok":false,"error":"unknown command \"frobnicate\""})"},
      {"click UIPage_Nothing/Btn_Close", R"({"ok":false,"error":)"},
      {"", R"({"ok":true})"},
      {"get Money double", R"({"key":"Money","value":750})"},
  };
  for (const auto& [command, answer] : exchange) {
    SCOPED_TRACE(command);
    game.Write(std::string(command) + "\n");
    do {
      ASSERT_TRUE(game.ReadLine(line));
    } while (!line.starts_with("{"));  // the log goes to the terminal too
    EXPECT_TRUE(line.starts_with(answer)) << line;
  }
  game.CloseInput();  // the end of the input quits as the application does
  EXPECT_EQ(game.Wait(), 0);
}

// One answer of a session, the log lines before it skipped.
std::string Answer(Subprocess& game, const std::string& command) {
  game.Write(command + "\n");
  std::string line;
  while (game.ReadLine(line))
    if (line.starts_with("{")) return line;
  return "(the game ended)";
}

TEST(TutorialKill, AKilledTutorialStartsAgainFromItsBeginning) {
  TempDir save;
  const std::vector<std::string> args{SW_GAME_BINARY, "--interactive", "--save", save.path.string(), "--assets",
                                      SW_SOURCE_ASSETS, "--seed", "1", "--clock", "2026-12-30T10:00:00"};
  {
    Subprocess first(args);
    EXPECT_EQ(Answer(first, "advance 10"), R"({"ok":true})");
    EXPECT_EQ(Answer(first, "expect-pages UIGuideMask UIDialog"), R"({"ok":true})");
    // Halfway: the chocolate factory's construction has begun and its price is spent.
    Answer(first, "set Money double 200");
    Answer(first, "set InBuilding巧克力工厂 bool true");
    Answer(first, "set BuildDate巧克力工厂 datetime 2026-12-30T10:00:08");
    first.Kill(SIGKILL);
    first.Wait();
  }
  Subprocess second(args);
  EXPECT_EQ(Answer(second, "get Money double"), R"({"key":"Money","value":500})");
  EXPECT_EQ(Answer(second, "get InBuilding巧克力工厂 bool"), R"({"key":"InBuilding巧克力工厂","value":false})");
  EXPECT_EQ(Answer(second, "advance 20"), R"({"ok":true})");
  EXPECT_EQ(Answer(second, "get BuildingLevel巧克力工厂 int"), R"({"key":"BuildingLevel巧克力工厂","value":0})");
  EXPECT_EQ(Answer(second, "expect-pages UIGuideMask UIDialog"), R"({"ok":true})");
  EXPECT_EQ(Answer(second, "get GuideDialogueNumber int"), R"({"key":"GuideDialogueNumber","value":0})");
  second.CloseInput();
  EXPECT_EQ(second.Wait(), 0);
}

TEST(TutorialEndToEnd, AFreshSaveIsPlayedToTheEndByTapsAlone) {
  // The tutorial's building steps go through the build page and its last steps open the main
  // screen and the top bar; without them the driver would report the tutorial stuck.
  for (const char* page : {"UIPage_Build", "UIMain", "UIMian_TopResources"})
    if (!fs::exists(fs::path(SW_SOURCE_ASSETS) / "UI" / (std::string(page) + ".json")))
      GTEST_SKIP() << "needs the page " << page;
  TempDir save;
  Subprocess driver({"/usr/bin/env", "python3", SW_TUTORIAL_DRIVER, SW_GAME_BINARY, SW_SOURCE_ASSETS, "--save",
                     save.path.string()});
  driver.CloseInput();
  std::string line, last;
  while (driver.ReadLine(line)) last = line;
  const int status = driver.Wait();
  EXPECT_EQ(status, 0) << driver.ReadAllErr();
  EXPECT_TRUE(last.starts_with(R"({"tutorial_game_seconds":)")) << last;
}

}  // namespace
