/*
 * Orders two version texts, giving -1, 0 or 1. Each is split into a dotted base and a beta mark;
 * equal bases are settled by the mark, others part by part as numbers.
 */
#include "sdk/Tracking.h"

#include <charconv>
#include <string>
#include <vector>

namespace {

// A whole non-negative number, or 0 for anything else (as a failed parse gives).
long long NumberOrZero(std::string_view text) {
  long long value = 0;
  const auto* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end ? value : 0;
}

struct Split {
  std::string_view base;
  bool beta = false;
  long long betaNumber = 0;
};

Split SplitBeta(std::string_view v) {
  const auto at = v.find("-beta");
  if (at == std::string_view::npos) return {v, false, 0};
  // 5 is the length of "-beta": "1.2.0-beta3" gives base "1.2.0" and number 3; a bare "-beta"
  // gives 0.
  return {v.substr(0, at), true, NumberOrZero(v.substr(at + 5))};
}

std::vector<long long> Parts(std::string_view v) {
  std::vector<long long> parts;
  std::size_t start = 0;
  for (;;) {
    const auto dot = v.find('.', start);
    parts.push_back(NumberOrZero(v.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start)));
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  return parts;
}

}  // namespace

int Tracking::CompareVersions(std::string_view versionA, std::string_view versionB) {
  if (versionA == versionB) return 0;
  const Split a = SplitBeta(versionA), b = SplitBeta(versionB);
  if (a.base == b.base) {
    // A beta comes before the release of the same base: 1.2.0-beta3 against 1.2.0 gives -1.
    if (a.beta != b.beta) return a.beta ? -1 : 1;
    if (a.beta && b.beta && a.betaNumber != b.betaNumber) return a.betaNumber < b.betaNumber ? -1 : 1;
  }
  const auto pa = Parts(a.base), pb = Parts(b.base);
  const std::size_t n = std::max(pa.size(), pb.size());
  for (std::size_t i = 0; i < n; ++i) {
    // A missing part counts as 0, so 1.2 equals 1.2.0; compared as numbers, 1.10 comes after 1.9.
    const long long x = i < pa.size() ? pa[i] : 0;
    const long long y = i < pb.size() ? pb[i] : 0;
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}
