#pragma once
// Rich-text tags inside a text: "<color=red>", "<color=#RRGGBB>", "<color=#RRGGBBAA>" and
// "</color>" change the colour (nested tags stack); <b>, <i>, <size=..>, <material=..> and their
// closings are recognised and hidden but change nothing. A tag that is not understood (or a
// colour that does not parse) stays in the text as written.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/RenderTypes.h"

namespace engine {

struct TextSpan {
  std::string text;
  std::optional<Color> color;  // none: the text's own colour
  bool operator==(const TextSpan&) const = default;
};

// Consecutive spans never share a colour; empty spans are left out.
std::vector<TextSpan> ParseRichText(std::string_view text);

// Decodes one UTF-8 code point at text[i] and advances i; bad bytes decode as U+FFFD.
char32_t DecodeUtf8(std::string_view text, std::size_t& i);
void AppendUtf8(std::string& out, char32_t cp);

}  // namespace engine
