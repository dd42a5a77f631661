// Records are found by ID through an index; whatever happens to the table, the answer must be
// the one a walk over the table gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/TableIndex.h"

namespace {

struct Record {
  std::string ID;
  int value = 0;
};

TEST(TableIndex, AnswersWhatAWalkOverTheTableAnswers) {
  std::vector<Record> table = {{"可可果工厂", 1}, {"巧克力工厂", 2}, {"可可果工厂", 3}};
  TableIndex<Record> index;
  ASSERT_NE(index.Find("巧克力工厂", table), nullptr);
  EXPECT_EQ(index.Find("巧克力工厂", table)->value, 2);
  EXPECT_EQ(index.Find("可可果工厂", table)->value, 1) << "the first of two alike";
  EXPECT_EQ(index.Find("金库", table), nullptr);

  // The table grows (and moves): new records are found, old ones still point into it.
  for (int i = 0; i < 100; ++i) table.push_back({"record" + std::to_string(i), 10 + i});
  EXPECT_EQ(index.Find("record99", table)->value, 109);
  EXPECT_EQ(index.Find("巧克力工厂", table), &table[1]);

  // A record renamed where it stands, the table's size unchanged.
  table[1].ID = "金库";
  EXPECT_EQ(index.Find("金库", table), &table[1]);
  EXPECT_EQ(index.Find("巧克力工厂", table), nullptr);

  // Emptied and refilled with other records.
  table.clear();
  EXPECT_EQ(index.Find("金库", table), nullptr);
  table = {{"冰块工厂", 7}};
  EXPECT_EQ(index.Find("冰块工厂", table)->value, 7);
}

}  // namespace
