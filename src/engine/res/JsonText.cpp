#include "engine/res/JsonText.h"

#include <nlohmann/json.hpp>

namespace engine {

namespace {

using json = nlohmann::json;

// Builds the document as the library does, but keeps the first error (with its byte offset)
// instead of throwing it: number overflow is reported here too, which plain parsing throws
// as an exception of another kind.
struct RecordingSax : nlohmann::detail::json_sax_dom_parser<json> {
  explicit RecordingSax(json& root) : json_sax_dom_parser(root, false) {}

  template <class Exception>
  bool parse_error(std::size_t position, const std::string& /*lastToken*/, const Exception& ex) {
    if (!failed) {
      failed = true;
      offset = position;
      message = ex.what();
    }
    return false;
  }

  bool failed = false;
  std::size_t offset = 0;
  std::string message;
};

// "[json.exception.parse_error.101] parse error at line 1, column 2: syntax error ..." ->
// "syntax error ..."; the position is given in our own form.
std::string PlainMessage(std::string message) {
  if (message.starts_with("[json.exception.")) {
    if (auto close = message.find("] "); close != std::string::npos) message.erase(0, close + 2);
  }
  if (message.starts_with("parse error at line ")) {
    if (auto colon = message.find(": "); colon != std::string::npos) message.erase(0, colon + 2);
  } else if (message.starts_with("parse error: ")) {
    message.erase(0, 13);
  }
  return message;
}

}  // namespace

std::string JsonError::Format(std::string_view label) const {
  return std::string(label) + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + what;
}

std::string JsonError::FormatWithoutText(std::string_view label) const {
  return std::string(label) + ":" + std::to_string(line) + ":" + std::to_string(column) + ": malformed JSON";
}

void LineColumnOf(std::string_view text, std::size_t offset, std::size_t& line, std::size_t& column) {
  line = 1;
  column = 1;
  for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
}

bool ParseJson(std::string_view text, json& out, JsonError& error) {
  std::size_t start = 0;
  if (text.starts_with("\xEF\xBB\xBF")) start = 3;
  if (auto nul = text.find('\0', start); nul != std::string_view::npos) {
    LineColumnOf(text, nul, error.line, error.column);
    error.what = "a NUL byte (the file is not JSON text)";
    return false;
  }
  const std::string_view body = text.substr(start);
  json doc;
  RecordingSax sax(doc);
  bool ok = false;
  try {
    ok = json::sax_parse(body.begin(), body.end(), &sax, nlohmann::detail::input_format_t::json, true) &&
         !sax.failed;
  } catch (const json::exception& e) {  // the library's own checks outside the parser
    sax.failed = true;
    sax.message = e.what();
  }
  if (!ok) {
    // The library counts the offending character as read; point at it, not after it.
    const std::size_t at = start + (sax.offset > 0 ? sax.offset - 1 : 0);
    LineColumnOf(text, at, error.line, error.column);
    error.what = sax.message.empty() ? "malformed JSON" : PlainMessage(sax.message);
    return false;
  }
  out = std::move(doc);
  return true;
}

}  // namespace engine
