/*
 * Splits tagged text into coloured spans and converts between UTF-8 and code points. ParseRichText
 * works on bytes in one forward scan, keeping a stack of open colours whose top colours the next
 * piece; the UTF-8 helpers work apart from it.
 */
#include "engine/render/RichText.h"

namespace engine {

namespace {

bool StartsWith(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

// Strips the quotes only when both ends carry the same one, so a lone or mismatched quote stays
// and the colour then fails to parse.
std::string_view Unquote(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    return v.substr(1, v.size() - 2);
  return v;
}

// Tags that are hidden without effect.
bool IsSilentTag(std::string_view tag) {
  static constexpr std::string_view kPlain[] = {"b", "/b", "i", "/i", "/size", "/material"};
  for (auto t : kPlain)
    if (tag == t) return true;
  return StartsWith(tag, "size=") || StartsWith(tag, "material=");
}

}  // namespace

// Needs i < text.size(). It moves i on by at least one byte even for bad input, so a decoding loop
// always ends. The bytes E2 82 AC give 0x2, then 0x82, then 0x20AC.
char32_t DecodeUtf8(std::string_view text, std::size_t& i) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  unsigned char c = byte(i);
  if (c < 0x80) {
    ++i;
    return c;
  }
  int extra = (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xe ? 2 : (c >> 3) == 0x1e ? 3 : -1;
  if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size()) {
    ++i;
    return U'\uFFFD';
  }
  char32_t cp = c & (0x3f >> extra);
  for (int k = 1; k <= extra; ++k) {
    unsigned char cc = byte(i + static_cast<std::size_t>(k));
    if ((cc >> 6) != 0x2) {
      // Stops at the byte that broke the sequence, so that byte is decoded afresh as the start of
      // the next character.
      i += static_cast<std::size_t>(k);
      return U'\uFFFD';
    }
    cp = (cp << 6) | (cc & 0x3f);
  }
  i += static_cast<std::size_t>(extra) + 1;
  return cp;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xc0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3f)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xe0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3f)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3f)));
  } else {
    out.push_back(static_cast<char>(0xf0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3f)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3f)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3f)));
  }
}

std::vector<TextSpan> ParseRichText(std::string_view text) {
  std::vector<TextSpan> spans;
  std::vector<Color> stack;
  auto current = [&]() -> std::optional<Color> {
    if (stack.empty()) return std::nullopt;
    return stack.back();
  };
  auto append = [&](std::string_view piece) {
    if (piece.empty()) return;
    auto color = current();
    // Hidden tags cut the text into pieces; joining equal colours here keeps neighbouring spans
    // distinct.
    if (!spans.empty() && spans.back().color == color) {
      spans.back().text += piece;
    } else {
      spans.push_back({std::string(piece), color});
    }
  };

  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t open = text.find('<', i);
    if (open == std::string_view::npos) {
      append(text.substr(i));
      break;
    }
    append(text.substr(i, open - i));
    std::size_t close = text.find('>', open + 1);
    if (close == std::string_view::npos) {
      append(text.substr(open));
      break;
    }
    std::string_view tag = text.substr(open + 1, close - open - 1);
    bool understood = true;
    if (StartsWith(tag, "color=")) {
      if (auto c = ParseColor(Unquote(tag.substr(6)))) {
        stack.push_back(*c);
      } else {
        understood = false;
      }
    } else if (tag == "/color") {
      // A closing tag with no colour open is still hidden.
      if (!stack.empty()) stack.pop_back();
    } else if (!IsSilentTag(tag)) {
      understood = false;
    }
    if (understood) {
      i = close + 1;
    } else {
      append("<");  // shown as written; the rest is scanned again
      // Resuming just after the '<' lets a real tag further on be found. In "a < b <color=red>c",
      // the first tag read is " b <color=red", which fails; the rescan then finds the colour tag,
      // giving "a < b " and a red "c".
      i = open + 1;
    }
  }
  return spans;
}

}  // namespace engine
