// Money and duration texts.
#include <gtest/gtest.h>

#include "core/Util.h"

namespace {

TEST(FormatsTest, MoneyIsCutToTwoDecimalsWithUnitLetters) {
  struct Case {
    double num;
    const char* text;
  };
  // Digits are cut, never rounded up: 1999.999 gives 1.99K, and 999999 stays at 999.99K instead of
  // becoming 1M. Trailing zeros are dropped, and B goes on past a thousand, as 2500B shows.
  for (const Case& c : {Case{0, "0"}, Case{0.005, "0"}, Case{999, "999"}, Case{1000, "1K"},
                        Case{1234, "1.23K"}, Case{1999.999, "1.99K"}, Case{999999, "999.99K"},
                        Case{1500000, "1.5M"}, Case{2500000000000.0, "2500B"}, Case{12.5, "12.5"}}) {
    EXPECT_EQ(Util::Num2String(c.num), c.text) << c.num;
  }
}

TEST(FormatsTest, Durations) {
  struct Case {
    int second;
    const char* compact;
    const char* full;
  };
  // The compact form leaves out parts that are zero, so 0 seconds gives an empty text. Hours do
  // not turn into days: 90000 s is 25h.
  for (const Case& c : {Case{3725, "1h2m5s", "01h02m05s"}, Case{3600, "1h", "01h00m00s"},
                        Case{65, "1m5s", "00h01m05s"}, Case{59, "59s", "00h00m59s"},
                        Case{7200, "2h", "02h00m00s"}, Case{0, "", "00h00m00s"},
                        Case{90000, "25h", "25h00m00s"}}) {
    EXPECT_EQ(Util::Second2Times(c.second), c.compact) << c.second;
    EXPECT_EQ(Util::Second2TimesFull(c.second), c.full) << c.second;
  }
}

TEST(FormatsTest, FinishingCostsOneDiamondPerStartedMinute) {
  // Second 61 starts a second minute and costs 2, while exactly 60 still costs 1 and nothing left
  // costs nothing.
  for (auto [seconds, diamonds] : {std::pair{0, 0}, {1, 1}, {60, 1}, {61, 2}, {3600, 60}}) {
    EXPECT_EQ(Util::Second2Diamond(seconds), diamonds) << seconds;
  }
}

}  // namespace
