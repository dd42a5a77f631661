// A damaged shipped file stops the start with one message naming it, before the save is
// touched; --check-data lists it and answers 1.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/Subprocess.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

struct Damage {
  const char* file;
  // A std::string, not a const char*, because one text contains a NUL byte.
  std::string text;
  const char* says;
};

// The numbers in the messages are line and column, counted from 1. In "[1e400]" the overflow is
// reported at column 6, the last digit; in "[1] trailing" the parser takes "tr" for the start of
// true and stops at the a in column 7. The length 3 given with "[]\0" keeps the NUL in the text,
// which would otherwise end before it.
const Damage kDamages[] = {
    {"JsonData/SweetOrder.json", "[1e400]", "SweetOrder.json:1:6: number overflow"},
    {"JsonData/Localization.json", "[{\"Key\": 1e999}]", "Localization.json:1:14: number overflow"},
    {"Scenes/Factory.json", "\xEF\xBB\xBF{}", "Factory.json: a scene is"},
    {"JsonData/SweetBuilding.json", "{}", "SweetBuilding.json: expected a list of records"},
    {"JsonData/SweetBuilding.json", "null", "SweetBuilding.json: expected a list of records"},
    {"JsonData/SweetStaff.json", "[1]", "SweetStaff.json: record 0: expected an object"},
    {"JsonData/SweetTask.json", "[\"x\"]", "SweetTask.json: record 0: expected an object"},
    {"JsonData/Task.json", "[]", "Task.json: the table has no records"},
    {"JsonData/SweetBuilding.json", "[{\"ID\": \"金库\", \"BuildTime\": \"soon\"}]", "field BuildTime"},
    {"JsonData/DailyReward.json", std::string("[]\0", 3), "DailyReward.json:1:3: a NUL byte"},
    {"JsonData/Localization.json", "[{\"Key\": \"a\", \"English\": 3}]", "field English: expected a text"},
    {"UI/UIPage_Loading.json", "{\"name\": \"L\", \"active\": \"yes\"}", "\"active\" must be true or false"},
    {"UI/UIPage_Loading.json", "{}", "a template needs a \"name\""},
    {"Prefabs/MoneyModel.json", "{\"name\": \"M\", \"components\": [{\"type\": 5}]}", "text \"type\""},
    {"Prefabs/MoneyModel.json", "{\"name\": \"M\", \"children\": [7]}", "a node must be a JSON object"},
    {"BehaviorTrees/搬运工人.json", "{\"name\": \"x\"}", "needs a \"root\" node"},
    {"Atlases/UIAtlas.json", "[]", "an atlas is"},
    {"Configs/GameConfig.json", "[1] trailing", "GameConfig.json:1:7: syntax error"},
};

}  // namespace

TEST(DamagedAssets, EachStopsTheStartWithOneMessageAndNoSave) {
  for (const Damage& d : kDamages) {
    // A fresh copy for each case, so that one damaged file at a time is behind the message.
    TempDir assets, save;
    fs::copy(SW_SOURCE_ASSETS, assets.path, fs::copy_options::recursive);
    // binary writes the bytes as given, and the temporary stream closes here, before the game
    // reads the file.
    std::ofstream(assets.path / d.file, std::ios::binary | std::ios::trunc) << d.text;
    std::string out, err;
    const std::vector<std::string> game{"--headless", "--save", save.path.string(), "--assets",
                                        assets.path.string(), "--script", "-"};
    // EXPECT rather than ASSERT, so one failing case does not hide the ones after it.
    EXPECT_EQ(RunGame(game, "advance 1\n", out, err), 2) << d.file << " " << d.text << "\n" << err;
    EXPECT_NE(err.find(d.says), std::string::npos) << d.file << "\n" << err;
    EXPECT_FALSE(fs::exists(save.path / "save.db")) << d.file << ": the save was touched";

    // The check runs on the same damaged copy and has to give the same text as the start, but with
    // status 1 instead of 2.
    EXPECT_EQ(RunGame({"--check-data", "--assets", assets.path.string()}, "", out, err), 1) << d.file;
    EXPECT_NE(err.find(d.says), std::string::npos) << d.file << "\n" << err;
  }
}
