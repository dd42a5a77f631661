// Records are found by ID through an index; whatever happens to the table, the answer must be
// the one a walk over the table gives, and the same through a caller's hint as without.
#include <gtest/gtest.h>

#include <map>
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
  std::map<std::string, TableHint> hints;  // one per ID, kept across everything below
  // Asked through the ID's hint first (before a plain question could place the records anew).
  auto find = [&](const std::string& id) {
    Record* hinted = index.Find(id, table, hints[id]);
    EXPECT_EQ(hinted, index.Find(id, table)) << id;
    return hinted;
  };
  ASSERT_NE(find("巧克力工厂"), nullptr);
  EXPECT_EQ(find("巧克力工厂")->value, 2);
  EXPECT_EQ(find("可可果工厂")->value, 1) << "the first of two alike";
  EXPECT_EQ(find("金库"), nullptr);

  // The table grows (and moves): new records are found, old ones still point into it.
  for (int i = 0; i < 100; ++i) table.push_back({"record" + std::to_string(i), 10 + i});
  EXPECT_EQ(find("record99")->value, 109);
  EXPECT_EQ(find("巧克力工厂"), &table[1]);

  // A record renamed where it stands, the table's size unchanged.
  table[1].ID = "金库";
  EXPECT_EQ(find("金库"), &table[1]);
  EXPECT_EQ(find("巧克力工厂"), nullptr);

  // Shrunk where it stands: a hint to a place beyond the end is not trusted.
  table.resize(3);
  EXPECT_EQ(find("record99"), nullptr);
  EXPECT_EQ(find("金库"), &table[1]);

  // Emptied and refilled with other records.
  table.clear();
  EXPECT_EQ(find("金库"), nullptr);
  table = {{"冰块工厂", 7}};
  EXPECT_EQ(find("冰块工厂")->value, 7);
}

}  // namespace
