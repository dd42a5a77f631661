/*
 * Checks that ParseJson reports a bad text by line, column and message while leaving the output
 * untouched, and that it reads good text with or without a byte order mark. The last test covers
 * the form of the error that omits the parser's message.
 */
#include "engine/res/JsonText.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

// The position is where reading stopped: the end of the offending token.
struct BadText {
  std::string text;
  std::size_t line, column;
  std::string what;  // a part of the message
};

TEST(JsonText, RefusesBadTextWithItsPosition) {
  // Columns count bytes from 1, and the byte order mark takes three of them, so a text holding
  // only the mark fails at column 4. Strings with a NUL need an explicit length, or they would end
  // at it.
  const std::vector<BadText> cases = {
      {"[1e400]", 1, 6, "number overflow"},
      {"{\"a\": -1e999999}", 1, 15, "number overflow"},
      {std::string("[1]\0", 4), 1, 4, "NUL"},
      {std::string("\xEF\xBB\xBF[1]\0junk", 10), 1, 7, "NUL"},
      {"[1] x", 1, 5, "syntax error"},
      {"{\n  \"a\": tru\n}", 2, 11, "syntax error"},
      {"", 1, 1, "syntax error"},
      {"\xEF\xBB\xBF", 1, 4, "syntax error"},
      {"[\"\xFF\"]", 1, 3, "syntax error"},
  };
  for (const BadText& c : cases) {
    nlohmann::json doc = 7;
    engine::JsonError error;
    EXPECT_FALSE(engine::ParseJson(c.text, doc, error)) << c.text;
    EXPECT_EQ(error.line, c.line) << c.text;
    EXPECT_EQ(error.column, c.column) << c.text;
    EXPECT_NE(error.what.find(c.what), std::string::npos) << c.text << " -> " << error.what;
    EXPECT_EQ(doc, 7) << "a refused text leaves the output alone";
    // rfind with position 0 matches only at the start, so this demands the prefix.
    EXPECT_EQ(error.Format("f.json").rfind("f.json:" + std::to_string(c.line) + ":", 0), 0u);
  }
}

TEST(JsonText, ReadsGoodTextWithOrWithoutByteOrderMark) {
  for (const std::string text : {"{\"a\": [1, 2.5, \"x\"]}", "\xEF\xBB\xBF{\"a\": [1, 2.5, \"x\"]}"}) {
    nlohmann::json doc;
    engine::JsonError error;
    ASSERT_TRUE(engine::ParseJson(text, doc, error)) << error.what;
    EXPECT_EQ(doc["a"][1], 2.5);
    EXPECT_EQ(doc["a"][2], "x");
  }
}

TEST(JsonText, PositionWithoutTextKeepsSecretsOut) {
  nlohmann::json doc;
  engine::JsonError error;
  // The stray x is the 18th byte.
  ASSERT_FALSE(engine::ParseJson("{\"key\": \"s3cret\" x}", doc, error));
  EXPECT_EQ(error.FormatWithoutText("Settings.json"), "Settings.json:1:18: malformed JSON");
}

}  // namespace
