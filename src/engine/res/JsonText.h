#pragma once
// The one way to read the text of a JSON file. A UTF-8 byte-order mark is skipped; a NUL
// byte, trailing text after the value, malformed JSON and numbers too large for a double
// are refused with the line and column where they start. Never throws.
//
//   nlohmann::json doc;
//   engine::JsonError error;
//   if (!engine::ParseJson(text, doc, error)) Log::Error(error.Format("JsonData/Task.json"));

#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace engine {

struct JsonError {
  std::size_t line = 0;    // 1-based
  std::size_t column = 0;  // 1-based, in bytes
  std::string what;        // what is wrong, without the position

  // "label:line:col: what"
  std::string Format(std::string_view label) const;
  // "label:line:col: malformed JSON" — for files whose text must not be repeated (secrets).
  std::string FormatWithoutText(std::string_view label) const;
};

bool ParseJson(std::string_view text, nlohmann::json& out, JsonError& error);

// The 1-based line and column of a byte offset of text.
void LineColumnOf(std::string_view text, std::size_t offset, std::size_t& line, std::size_t& column);

}  // namespace engine
