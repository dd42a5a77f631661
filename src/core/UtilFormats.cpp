// The money and duration texts shown to the player.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/Util.h"

// Divides by 1000 at most three times, so 2500000 gives 2.5M and larger amounts stay in B.
// Negative amounts never get a suffix.
std::string Util::Num2String(double num) {
  const char* suffix = "";
  if (num >= 1000) {
    num /= 1000;
    suffix = "K";
    if (num >= 1000) {
      num /= 1000;
      suffix = "M";
      if (num >= 1000) {
        num /= 1000;
        suffix = "B";
      }
    }
  }
  // Cut, never round up: 1999.999 shows 1.99K.
  num = std::floor(num * 100) / 100;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.2f", num);
  std::string text = buffer;
  // Trims 1.50 to 1.5 and 2.00 to 2.
  if (const auto dot = text.find('.'); dot != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  if (text == "-0") text = "0";
  return text + suffix;
}

// Leaves out parts that are zero: 3605 gives 1h5s. Zero or less gives an empty text.
std::string Util::Second2Times(int second) {
  const int hours = second / 3600;
  const int minutes = second / 60 - hours * 60;
  const int seconds = second % 60;
  std::string text;
  if (second >= 3600) text += std::to_string(hours) + "h";
  if (minutes > 0) text += std::to_string(minutes) + "m";
  if (seconds > 0) text += std::to_string(seconds) + "s";
  return text;
}

namespace {
// Widened before abs, since the smallest int has no positive counterpart. The sign goes before the
// padding: -5 gives -05.
std::string TwoDigits(int value) {
  std::string digits = std::to_string(std::abs(static_cast<long long>(value)));
  if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
  return value < 0 ? "-" + digits : digits;
}
}  // namespace

// Keeps all three parts, so 3605 gives 01h00m05s.
std::string Util::Second2TimesFull(int second) {
  const int hours = second / 3600;
  const int minutes = second / 60 - hours * 60;
  const int seconds = second % 60;
  return TwoDigits(hours) + "h" + TwoDigits(minutes) + "m" + TwoDigits(seconds) + "s";
}

// A started minute costs a whole diamond: 60 gives 1, 61 gives 2, 0 gives 0.
int Util::Second2Diamond(int seconds) {
  // The division is single precision, as the price has always been computed.
  return static_cast<int>(std::ceil(static_cast<float>(seconds) / 60.0f));
}
