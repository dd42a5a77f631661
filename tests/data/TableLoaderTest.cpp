// Loading the balance tables and looking records up.
#include "data/DataTestGame.h"
#include "data/TableParser.h"

using engine::LogLevel;

namespace {

using TableLoaderTest = DataTestGame;

// The typed lookup turns the number into the name of the enumeration's member and searches the ID
// column for that text. So 3 finds the record called 糖浆工厂, whatever its position in the table.
TEST_F(TableLoaderTest, LookupByEnumerationValueUsesTheMemberName) {
  auto* syrup = data->GetSweetBuildingData(static_cast<SweetBuildingID>(3));
  ASSERT_NE(syrup, nullptr);
  EXPECT_EQ(syrup->ID, "糖浆工厂");
  EXPECT_EQ(data->GetAllSweetBuildingData().front().ID, "可可果工厂");  // file order
}

// Both kinds of miss give null and a warning that carries the ID searched for. A number with no
// member, such as 99, has no name to use, so its digits become the ID in the message.
TEST_F(TableLoaderTest, MissLogsTheRecordTypeAndAnswersNull) {
  EXPECT_EQ(data->GetSweetStaffData("金库精灵"), nullptr);
  EXPECT_TRUE(Logged(LogLevel::Warning, "找不到ID为<color=red>金库精灵</color>的SweetStaffData数据"));
  EXPECT_EQ(data->GetSweetStaffData(static_cast<SweetStaffID>(99)), nullptr);
  EXPECT_TRUE(Logged(LogLevel::Warning, "找不到ID为<color=red>99</color>的SweetStaffData数据"));
}

// Several records can belong to one step. The lookup answers the first of them, and null for a
// step that has none.
TEST_F(TableLoaderTest, OrderSizeByTaskStep) {
  ASSERT_NE(data->GetSweetOrderNumber(2), nullptr);
  EXPECT_EQ(data->GetSweetOrderNumber(2)->SweetNumber, 3);  // the first of step 2
  EXPECT_EQ(data->GetSweetOrderNumber(5), nullptr);
}

TEST_F(TableLoaderTest, MissingFieldsKeepTheirDefaults) {
  auto& chocolate = *data->GetSweetBuildingData(SweetBuildingID::巧克力工厂);
  EXPECT_FLOAT_EQ(chocolate.factoryProduceFactor, 0.3f);
  EXPECT_FLOAT_EQ(chocolate.zzCarryFactor, 0.3f);
  EXPECT_EQ(data->GetSweetBuildingData(SweetBuildingID::可可果工厂)->factoryProduceFactor, 0.5f);
  EXPECT_EQ(data->GetAllSweetTaskData().size(), 7u);
  EXPECT_EQ(data->GetAllDailyRewardData().size(), 7u);
  EXPECT_EQ(data->GetAllSweetChangeData().front().ProduceTime, 2.5f);
}

// Trouble in one field doesn't cost the record, and a bad record doesn't cost the table. In Price,
// "x" and 2.5 are not whole numbers, so each leaves a 0 in its place and the list keeps its
// length. The 5 is no object, yet it still takes up a place in staff, which keeps record numbers
// and positions equal.
TEST(TableParserTest, ReportsWhatDoesNotFitAndKeepsTheRest) {
  std::vector<SweetStaffData> staff;
  std::vector<std::string> problems;
  ASSERT_TRUE(ParseTable(R"([{"ID": "a", "Price": [1, "x", 2.5], "Name": 3, "Extra": true}, 5])",
                         "JsonData/SweetStaff.json", staff, problems));
  ASSERT_EQ(staff.size(), 2u);
  EXPECT_EQ(staff[0].ID, "a");
  EXPECT_EQ(staff[0].Price, (std::vector<int>{1, 0, 0}));
  ASSERT_EQ(problems.size(), 4u);
  // Name is reported ahead of Price although Price is written first, so problems don't follow the
  // order of the text.
  EXPECT_EQ(problems[0], "JsonData/SweetStaff.json: record 0 (a), field Name: expected a text, got 3");
  EXPECT_EQ(problems[1], "JsonData/SweetStaff.json: record 0 (a), field Price[1]: expected a whole number, got \"x\"");
  EXPECT_EQ(problems[3], "JsonData/SweetStaff.json: record 1: expected an object, got 5");
}

// The first text breaks off and the second is valid JSON but not a list. Each adds one problem to
// the same vector, so problems[1] belongs to the second call.
TEST(TableParserTest, MalformedTextIsNoTable) {
  std::vector<SweetOrderData> orders;
  std::vector<std::string> problems;
  EXPECT_FALSE(ParseTable("[{\"ID\": ", "JsonData/SweetOrder.json", orders, problems));
  EXPECT_FALSE(ParseTable("{}", "JsonData/SweetOrder.json", orders, problems));
  EXPECT_TRUE(orders.empty());
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_EQ(problems[1], "JsonData/SweetOrder.json: expected a list of records");
}

}  // namespace
