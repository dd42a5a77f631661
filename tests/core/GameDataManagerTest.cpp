// The player-state store facade: encodings, defaults, round trips and deletion.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/GameDataManager.h"
#include "core/GameDataObject.h"
#include "core/GameEntry.h"
#include "core/UserData.h"
#include "data/DataManager.h"
#include "engine/store/KeyValueStore.h"
#include "support/GameFixture.h"

using engine::DateTime;
using engine::LogLevel;

namespace {

// Drives the typed getters and setters through a started game, then looks at the result from two
// sides: the value read back, and often the raw form underneath through Store() or GetString. The
// fixture starts a game, clears the log so that error counts belong to the test body, and fetches
// the facade from GameEntry. Defaults passed to the getters differ from the stored values, so a
// failed read shows up as a wrong value instead of passing by luck. The later tests reach further:
// a restart without a quit, the answers kept by StoredAnswer, and the literal text of some keys.
struct Saved {
  int level = 0;
  std::string name;
  std::vector<double> values;
};
// Generates the JSON conversions that SetObject and GetObject need for this type. It has to stand
// in the same namespace as Saved, because the JSON library finds the functions by
// argument-dependent lookup. Reading demands that all three fields be present; a missing one
// throws inside the conversion.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Saved, level, name, values)

enum class Lang { English = 10, Chinese = 6 };

class GameDataManagerTest : public GameFixture {
 protected:
  void SetUp() override {
    StartGame();
    logs.Clear();  // only what the test does counts
    data = GameEntry::GameData();
    // A fatal failure in SetUp keeps the test body from running, so the tests can use data without
    // a null check.
    ASSERT_NE(data, nullptr);
  }
  // Belongs to the game that SetUp started. A test that restarts the game has to ask
  // GameEntry::GameData() again instead of using this pointer.
  GameDataManager* data = nullptr;
};

TEST_F(GameDataManagerTest, DoublesReadBackToTheLastBit) {
  // The hard cases for a text encoding: the sign of zero, fractions without a finite binary form,
  // the smallest and largest magnitudes, and infinity. NaN could not join the list, since it never
  // equals itself and the comparison below would fail.
  const double cases[] = {0.0, -0.0, 0.1, 1.0 / 3.0, 500, 2500000000000.0, 1e-300,
                          std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::max(),
                          -123456.789012345678, std::numeric_limits<double>::infinity()};
  for (double value : cases) {
    data->SetDouble(UserData::Money, value);
    // The default 7 is not among the cases, so a value that cannot be read back is noticed.
    const double back = data->GetDouble(UserData::Money, 7);
    // Needed beside the equality check because -0.0 == 0.0 is true; a lost sign would otherwise go
    // unseen.
    EXPECT_EQ(std::signbit(back), std::signbit(value)) << value;
    EXPECT_EQ(back, value) << GameDataManager::FormatDouble(value);
  }
  // Stored as text, as the store shows it.
  data->SetDouble(UserData::Diamond, 0.1);
  // The text is the short form that still parses to the same double, not the long expansion
  // 0.1000000000000000055.
  EXPECT_EQ(data->Store()->GetString(UserData::Diamond), "0.1");
}

TEST_F(GameDataManagerTest, DateTimesAreOleAutomationDates) {
  const DateTime when = DateTime::FromParts(2026, 3, 10, 18, 30, 15, 250);
  data->SetDateTime(UserData::BuildDate + std::string("BD_001"), when);
  EXPECT_EQ(data->GetDateTime(UserData::BuildDate + std::string("BD_001")), when);
  const auto text = data->Store()->GetString("BuildDate" + std::string("BD_001"));
  ASSERT_TRUE(text);
  // The stored text is a day count with the time as its fraction. Here that is about 46091.771:
  // 46091 days since 30 December 1899, and 18:30:15.250 is 66615.25 of 86400 seconds. Comparing
  // the parsed number avoids fixing the exact digits.
  EXPECT_EQ(GameDataManager::ParseDouble(*text), when.ToOADate());
  // Whole milliseconds only: the form keeps no finer time.
  const DateTime fine(when.Ticks() + 1234);
  data->SetDateTime(UserData::SweetRainDate, fine);
  EXPECT_EQ(data->GetDateTime(UserData::SweetRainDate), when);
}

TEST_F(GameDataManagerTest, AbsentValuesReadTheirDefaults) {
  EXPECT_EQ(data->GetDouble(UserData::Money, 500), 500);
  EXPECT_EQ(data->GetInt(UserData::TaskStateID, 1), 1);
  // Without a default argument an absent int reads as 0.
  EXPECT_EQ(data->GetInt(UserData::BuildingLevel + std::string("BD_001")), 0);
  EXPECT_EQ(data->GetFloat("f", 2.5f), 2.5f);
  EXPECT_EQ(data->GetString("s", "dflt"), "dflt");
  EXPECT_TRUE(data->GetBool(UserData::Vibrate, true));
  // An absent date-time is now, so no time has passed since it.
  EXPECT_EQ(data->GetDateTime(UserData::ExitGameTime), engine::Clock::Now());
  // Moving the clock between the two reads shows that the default is worked out at the time of the
  // read and not frozen at the first one.
  game().runtime().clock().Advance(5);
  EXPECT_EQ(data->GetDateTime(UserData::ExitGameTime), engine::Clock::Now());
  EXPECT_EQ(data->GetObject<Saved>("none", Saved{3, "x", {}}).level, 3);
}

TEST_F(GameDataManagerTest, BoolsAreOneOrZeroAndOnlyOneIsTrue) {
  data->SetBool(UserData::InSweetRaining, true);
  EXPECT_EQ(data->Store()->GetInt(UserData::InSweetRaining), 1);
  data->SetBool(UserData::InSweetRaining, false);
  EXPECT_EQ(data->Store()->GetInt(UserData::InSweetRaining), 0);
  // The key exists, so the default true is not used; the stored 2 is compared with one and gives
  // false. A plain non-zero test would give true here.
  data->SetInt(UserData::InSweetRaining, 2);
  EXPECT_FALSE(data->GetBool(UserData::InSweetRaining, true));
}

TEST_F(GameDataManagerTest, AValueOfAnotherKindReadsAsAbsent) {
  // The store keeps the kind with the value: an int 4 is not converted to "4" or 4.0, and the
  // getters of other kinds give their defaults.
  data->SetInt("k", 4);
  EXPECT_EQ(data->GetString("k", "d"), "d");
  EXPECT_EQ(data->GetDouble("k", 9), 9);
  data->SetString("t", "not a number");
  EXPECT_EQ(data->GetDouble("t", 9), 9);
  EXPECT_EQ(data->GetDateTime("t", DateTime::FromParts(2000, 1, 1)), DateTime::FromParts(2000, 1, 1));
  // Text of the right kind can still fail, here as malformed JSON. The whole default object comes
  // back, not a half-filled one.
  data->SetString("o", "{broken");
  EXPECT_EQ(data->GetObject<Saved>("o", Saved{5, "", {}}).level, 5);
  // Five reads above fall back to their defaults, yet three errors are expected. That fits the
  // three texts that do not parse, while a mere difference of kind stays silent.
  EXPECT_EQ(logs.Errors(), 3);
}

TEST_F(GameDataManagerTest, ObjectsListsAndDictionariesRoundTrip) {
  // The name is outside ASCII and 0.1 has no exact binary form, so both the text encoding and the
  // number format are put to the test inside JSON.
  data->SetObject("saved", Saved{4, "巧克力工厂", {0.1, 2.5}});
  const Saved back = data->GetObject<Saved>("saved");
  EXPECT_EQ(back.level, 4);
  EXPECT_EQ(back.name, "巧克力工厂");
  EXPECT_EQ(back.values, (std::vector<double>{0.1, 2.5}));

  // An enum without a mapping of its own goes through the JSON library as its underlying integer,
  // here 6. Renaming an enumerator is harmless to saved values; renumbering it is not.
  data->SetObject(UserData::Language, Lang::Chinese);
  EXPECT_EQ(data->GetObject<Lang>(UserData::Language, Lang::English), Lang::Chinese);

  Serialization<std::string> list(std::vector<std::string>{"a", "b"});
  data->SetObject("list", list);
  // Compared as literal text, so the wrapper key "Data" and the spacing are part of what is
  // checked, which a round trip alone would not notice.
  EXPECT_EQ(data->GetString("list"), std::string(R"({"Data":["a","b"]})"));
  EXPECT_EQ(data->GetObject<Serialization<std::string>>("list").ToList(), list.Data);

  using Dict = Serialization<std::string, int>;
  Dict dict(std::map<std::string, int>{{"x", 1}, {"y", 2}});
  data->SetObject("dict", dict);
  // A dictionary is two parallel arrays, matched by position. The order is fixed because std::map
  // iterates in key order.
  EXPECT_EQ(data->GetString("dict"), std::string(R"({"keys":["x","y"],"values":[1,2]})"));
  EXPECT_EQ(data->GetObject<Dict>("dict").ToDictionary(), dict.Data);
  // Pairs beyond the shorter list are dropped.
  data->SetString("dict", R"({"keys":["x","y","z"],"values":[1,2]})");
  EXPECT_EQ(data->GetObject<Dict>("dict").ToDictionary().size(), 2u);
}

TEST_F(GameDataManagerTest, DeletingAndEmptying) {
  data->SetInt("a", 1);
  EXPECT_TRUE(data->HasKey("a"));
  data->DeleteKey("a");
  EXPECT_FALSE(data->HasKey("a"));
  // Deleting a key that is already gone is not fatal; it leaves an error naming the key.
  data->DeleteKey("a");
  EXPECT_TRUE(logs.Has(LogLevel::Error, "不存在数据:a,删除失败"));
  data->SetDouble(UserData::Money, 12);
  data->SetBool(UserData::EnableOfflineMode, true);
  data->DeleteAll();
  // The defaults are the opposite of what was stored, 500 against 12 and false against true, so a
  // value that outlived DeleteAll would be seen.
  EXPECT_EQ(data->GetDouble(UserData::Money, 500), 500);
  EXPECT_FALSE(data->GetBool(UserData::EnableOfflineMode, false));
}

TEST_F(GameDataManagerTest, ValuesSurviveARestartAndACrash) {
  data->SetDouble(UserData::Money, 1234.5);
  // With no quit notification there is no last chance to save, so the value must have reached the
  // store before this call.
  ASSERT_TRUE(test.Restart(false));  // no quit notification
  EXPECT_EQ(GameEntry::GameData()->GetDouble(UserData::Money, 500), 1234.5);
}

// A kept answer must forget whatever could change it. The play time and the money are set
// all the time, so an answer that never read them is kept through their sets; one that read
// them, itself or through the money's own memo, is not.
TEST_F(GameDataManagerTest, AKeptAnswerForgetsWhatCouldChangeIt) {
  DataManager* economy = GameEntry::Data();
  ASSERT_NE(economy, nullptr);
  // The three ways in which the computation below can depend on the store: a key that rarely
  // changes, the money key directly, and the money through a memo that may not touch the store at
  // all.
  enum class Reads { ColdKey, MoneyKey, MoneyMemo };
  struct Case {
    Reads reads;
    const char* setKey;
    bool mustForget;
  };
  // The table shows how coarse the tracking is. Setting "Other" drops an answer that read just
  // "Level", so the rarely changed keys count as one group. "OnlineTimes" drops an answer that
  // read the money, so the two busy keys share a group as well. An answer that read neither busy
  // key survives their sets.
  const Case cases[] = {
      {Reads::ColdKey, "OnlineTimes", false}, {Reads::ColdKey, "Money", false},
      {Reads::ColdKey, "Level", true},        {Reads::ColdKey, "Other", true},
      {Reads::MoneyKey, "Money", true},       {Reads::MoneyKey, "OnlineTimes", true},
      {Reads::MoneyMemo, "Money", true},      {Reads::MoneyMemo, "Level", true},
  };
  // Grows with each case, so the set below writes a value different from the one stored at the top
  // of the loop; in the second case the money goes from 100 to 102.
  int value = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.setKey) + " after reads " + std::to_string(static_cast<int>(c.reads)));
    data->SetInt("Level", 3);
    data->SetDouble(UserData::Money, 100);
    // Without this warm-up the MoneyMemo cases would read the store themselves and only repeat the
    // MoneyKey ones.
    economy->Money();  // the money's memo now answers without reading the store
    int computed = 0;
    auto compute = [&] {
      ++computed;
      double read = 0;
      if (c.reads == Reads::ColdKey) read = data->GetInt("Level");
      if (c.reads == Reads::MoneyKey) read = data->GetDouble(UserData::Money);
      if (c.reads == Reads::MoneyMemo) read = economy->Money();
      return read;
    };
    StoredAnswer<double> answer;
    const double first = answer.Of(*data, compute);
    // Nothing was set since the first call, so the kept value must answer and the counter stays at
    // 1.
    EXPECT_EQ(answer.Of(*data, compute), first);
    EXPECT_EQ(computed, 1);
    ++value;
    // The money has to be written as a double: an int under this key would read as absent through
    // GetDouble.
    if (std::string(c.setKey) == UserData::Money) data->SetDouble(UserData::Money, 100 + value);
    else data->SetInt(c.setKey, 3 + value);
    // The direct call to compute supplies the true value, so a stale answer fails here. It also
    // raises the counter by one.
    EXPECT_EQ(answer.Of(*data, compute), compute());
    // One run for the first answer, one for the direct call above, and one more if the answer was
    // forgotten: 3 when it must forget, 2 when it may stay.
    EXPECT_EQ(computed, c.mustForget ? 3 : 2);
  }
}

TEST(UserDataTest, KeysThatDifferFromTheirNames) {
  // The constant's text says Staff where its name says Research. Values are stored under the text,
  // so bringing it in line with the name would leave existing saves unread.
  EXPECT_EQ(std::string(UserData::RevenueBuffByResearch) + "糖浆工厂", "RevenueBuffByStaff糖浆工厂");
  EXPECT_EQ(std::string(UserData::BuildingItemLevel), "BuildingItemLevel");
  EXPECT_EQ(std::string(UserData::CompeletAdData), "CompeletAdData");
}

}  // namespace
