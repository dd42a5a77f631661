// The consistency check of the balance tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "data/CheckData.h"

namespace {

// Compares whole messages. After a change of wording, a positive check fails, but an EXPECT_FALSE
// on the old text passes without testing anything.
bool Has(const std::vector<std::string>& problems, const std::string& text) {
  return std::find(problems.begin(), problems.end(), text) != problems.end();
}

TEST(CheckDataTest, FindsMissingMembersBrokenReferencesAndShortLists) {
  const auto fixture = std::filesystem::path(SW_TEST_FIXTURES) / "data" / "assets";
  const auto dir = std::filesystem::temp_directory_path() / "sw_check_data_test";
  // A folder left by an interrupted run would mix old tables into the copy.
  std::filesystem::remove_all(dir);
  std::filesystem::copy(fixture, dir, std::filesystem::copy_options::recursive);
  {
    // The inner block closes the stream, so the text is on disk before CheckData reads it.
    std::ofstream staff(dir / "JsonData" / "SweetStaff.json", std::ios::trunc);
    // This table plants one duplicate ID, one unknown ID and a missing 巧克力工厂精灵. Two prices make
    // level 2 the highest, so a buff list needs entries for levels 0, 1 and 2, but RevenueBuff has
    // only two.
    staff << R"([{"ID": "可可果工厂精灵", "RevenueBuff": [0, 1], "WorkSpeedBuff": [0, 0, 0], "LevelUpBuff": [0, 0, 0], "Price": [1, 2]},
                 {"ID": "可可果工厂精灵", "Price": []}, {"ID": "金库精灵"}])";
  }
  const auto problems = CheckData(dir);
  // The problems are already held as strings, so the folder can go before the checks and a failing
  // one leaves nothing behind.
  std::filesystem::remove_all(dir);

  EXPECT_TRUE(Has(problems, "JsonData/SweetBuilding.json: 鸡蛋农场: missing: the game needs a record for every member"));
  EXPECT_TRUE(Has(problems, "JsonData/SweetStaff.json: 可可果工厂精灵: ID appears more than once"));
  EXPECT_TRUE(Has(problems, "JsonData/SweetStaff.json: 金库精灵: ID is no member of SweetStaffID"));
  EXPECT_TRUE(Has(problems, "JsonData/SweetBuilding.json: 巧克力工厂: StaffID \"巧克力工厂精灵\" is no SweetStaff ID"));
  EXPECT_TRUE(Has(problems,
                  "JsonData/SweetStaff.json: 可可果工厂精灵: RevenueBuff has 2 entries, needs 3 (one per level from 0 to the maximum)"));
  // Step 3 takes the order size of the last record below it.
  EXPECT_FALSE(Has(problems, "JsonData/SweetOrder.json: no order size for task step 3"));
  // What is consistent in the fixture is not reported.
  for (const auto& p : problems) {
    EXPECT_EQ(p.find("SweetBuildingItem.json"), std::string::npos) << p;
    EXPECT_EQ(p.find("Configs/"), std::string::npos) << p;
  }
}

TEST(CheckDataTest, UnreadableFolderReportsEveryFile) {
  // A missing folder gives a report for each file instead of an exception.
  const auto problems = CheckData("/nonexistent-sugarworks-assets");
  EXPECT_TRUE(Has(problems, "JsonData/SweetBuilding.json: cannot be read"));
  EXPECT_TRUE(Has(problems, "Configs/TestConfig.json: cannot be read"));
}

}  // namespace
