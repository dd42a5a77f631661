/*
 * Gathers processor, memory and graphics card facts from small text files below a root folder.
 * ReadDeviceInfo loads each file whole and hands the text to parsers that work on views into it. A
 * missing file reads as empty text, which parses to 0 or an empty name, so unknown facts need no
 * error path of their own. For graphics it settles on one card folder and, if the card gives no
 * product name, builds one from vendor and driver.
 */
#include "engine/platform/DeviceInfo.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

namespace engine {

namespace fs = std::filesystem;

namespace {

// Reads to the end of the stream rather than asking for the size first, since files in /proc
// report a size of 0.
std::string ReadSmallFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::string text;
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return text;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// Calls fn(key, value) for each "key : value" line.
template <typename Fn>
void ForEachField(std::string_view text, Fn fn) {
  while (!text.empty()) {
    // On a last line without a newline, end is npos: substr then takes all that is left, and text
    // becomes empty, which ends the loop.
    auto end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // Only the first colon splits the line, so a value may contain colons itself.
    auto colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    fn(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
  }
}

// Parses leading digits and ignores what follows. No digits or an overflow give 0, so callers
// cannot tell a failure from a real 0.
long long ParseInteger(std::string_view s, int base = 10) {
  s = Trim(s);
  // from_chars does not accept a 0x prefix, and would stop after the 0 and return that.
  if (base == 16 && (s.starts_with("0x") || s.starts_with("0X"))) s.remove_prefix(2);
  long long v = 0;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v, base);
  return ec == std::errc() && ptr != s.data() ? v : 0;
}

// Accepts "card0" but not a connector entry such as "card0-HDMI-A-1", nor a bare "card".
bool IsCardName(const std::string& name) {
  return name.size() > 4 && name.starts_with("card") &&
         std::all_of(name.begin() + 4, name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

int MemTotalMB(std::string_view meminfo) {
  int mb = 0;
  ForEachField(meminfo, [&](std::string_view key, std::string_view value) {
    // The value is in kB: "16384000 kB" is cut at the space and gives 16384000 / 1024 = 16000.
    if (key == "MemTotal") mb = static_cast<int>(ParseInteger(value.substr(0, value.find(' '))) / 1024);
  });
  return mb;
}

CpuInfoFacts ParseCpuInfo(std::string_view cpuinfo) {
  CpuInfoFacts facts;
  std::string fallbackName;
  ForEachField(cpuinfo, [&](std::string_view key, std::string_view value) {
    // There is one such line per logical processor. Keys are case-sensitive: "Processor" with a
    // capital is a name, handled below.
    if (key == "processor") {
      ++facts.processors;
    } else if (key == "model name" && facts.name.empty()) {
      facts.name = value;
    } else if ((key == "Hardware" || key == "Processor") && fallbackName.empty()) {
      fallbackName = value;  // ARM kernels name the chip here instead
    } else if (key == "cpu MHz" && facts.mhz == 0) {
      // strtod needs a terminated string, which a view does not promise, hence the copy. A value
      // of 3599.998 rounds to 3600.
      facts.mhz = static_cast<int>(std::lround(std::strtod(std::string(value).c_str(), nullptr)));
    }
  });
  if (facts.name.empty()) facts.name = fallbackName;
  return facts;
}

// The views point at string literals, so they stay valid for the whole run.
std::string_view GraphicsVendorName(int vendorId) {
  switch (vendorId) {
    case 0x8086: return "Intel";
    case 0x10de: return "NVIDIA";
    case 0x1002: return "AMD";
    case 0x13b5: return "ARM";
    case 0x5143: return "Qualcomm";
    case 0x1af4: return "Red Hat (virtio)";
    case 0x15ad: return "VMware";
    case 0x1234: return "QEMU";
    case 0x1a03: return "ASPEED";
    default: return "";
  }
}

DeviceInfo ReadDeviceInfo(const fs::path& root) {
  DeviceInfo info;
  CpuInfoFacts cpu = ParseCpuInfo(ReadSmallFile(root / "proc/cpuinfo"));
  info.processorCount = cpu.processors;
  // This machine's thread count is asked for only at the real root; a test folder without cpuinfo
  // keeps 0.
  if (info.processorCount == 0 && root == "/")
    info.processorCount = static_cast<int>(std::thread::hardware_concurrency());
  info.processorType = cpu.name;
  // "cpu MHz" is the clock of the moment; the rated maximum says more about the machine.
  long long maxKHz =
      ParseInteger(ReadSmallFile(root / "sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq"));
  // The file gives kHz, so 3600000 becomes 3600 MHz. Without it the clock from cpuinfo is used.
  info.processorFrequencyMHz = maxKHz > 0 ? static_cast<int>(maxKHz / 1000) : cpu.mhz;
  info.systemMemoryMB = MemTotalMB(ReadSmallFile(root / "proc/meminfo"));

  // The card the firmware booted on is the one the game draws with.
  std::vector<fs::path> cards;
  std::error_code ec;
  // With the error code, a missing folder gives an empty loop instead of an exception.
  for (const auto& entry : fs::directory_iterator(root / "sys/class/drm", ec))
    if (IsCardName(entry.path().filename().string())) cards.push_back(entry.path() / "device");
  // Directory order is unspecified, so sorting makes the choice repeatable. The order is by text,
  // which puts card10 before card2.
  std::sort(cards.begin(), cards.end());
  auto boot = std::find_if(cards.begin(), cards.end(), [](const fs::path& device) {
    return Trim(ReadSmallFile(device / "boot_vga")) == "1";
  });
  // When no card is marked as the boot card, the first in sorted order stands in.
  if (boot == cards.end() && !cards.empty()) boot = cards.begin();
  if (boot != cards.end()) {
    const fs::path& device = *boot;
    info.graphicsDeviceVendorID = static_cast<int>(ParseInteger(ReadSmallFile(device / "vendor"), 16));
    info.graphicsDeviceID = static_cast<int>(ParseInteger(ReadSmallFile(device / "device"), 16));
    info.graphicsDeviceVendor = GraphicsVendorName(info.graphicsDeviceVendorID);
    // The file counts bytes: 8589934592 becomes 8192 MB. A card without this file reports 0.
    info.graphicsMemoryMB =
        static_cast<int>(ParseInteger(ReadSmallFile(device / "mem_info_vram_total")) / (1024 * 1024));
    std::string name(Trim(ReadSmallFile(device / "product_name")));
    if (name.empty()) {
      std::string driver;
      std::string uevent = ReadSmallFile(device / "uevent");
      // These lines have the form KEY=value, so ForEachField, which splits at colons, cannot read
      // them. The views in rest point into uevent, which must outlive the loop.
      for (std::string_view rest = uevent; !rest.empty();) {
        auto end = rest.find('\n');
        auto line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (line.starts_with("DRIVER=")) driver = line.substr(7);
      }
      name = info.graphicsDeviceVendor;
      // Gives "Intel (i915)" for a known vendor, just "i915" for an unknown one, and the vendor
      // alone when there is no driver line.
      if (!driver.empty()) name += name.empty() ? driver : " (" + driver + ")";
    }
    info.graphicsDeviceName = name;
  }
  return info;
}

}  // namespace engine
