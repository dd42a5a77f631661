#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <thread>

#include "engine/platform/DeviceInfo.h"
#include "engine/platform/NetworkReachability.h"
#include "engine/platform/OpenUrl.h"

namespace fs = std::filesystem;

namespace {

// Owns a fresh directory for one test and deletes it with everything inside when the object goes
// out of scope, also when an ASSERT leaves the test early.
class TempTree {
 public:
  TempTree() {
    // mkdtemp overwrites the X characters in place, so this has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/sw-platform-XXXXXX";
    root_ = ::mkdtemp(pattern);
  }
  ~TempTree() { fs::remove_all(root_); }
  const fs::path& root() const { return root_; }
  void Write(const std::string& relative, const std::string& text) const {
    fs::path path = root_ / relative;
    fs::create_directories(path.parent_path());
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // code under test reads it.
    std::ofstream(path) << text;
  }

 private:
  fs::path root_;
};

// A file that can't be opened reads as an empty string, which then shows up as a failed comparison
// in the caller.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

constexpr const char* kX86CpuInfo =
    "processor\t: 0\nvendor_id\t: GenuineIntel\nmodel name\t: Intel(R) Core(TM) i5-8250U CPU @ 1.60GHz\n"
    "cpu MHz\t\t: 1799.712\n\nprocessor\t: 1\nmodel name\t: Intel(R) Core(TM) i5-8250U CPU @ 1.60GHz\n"
    "cpu MHz\t\t: 900.001\n";
constexpr const char* kArmCpuInfo =
    "processor\t: 0\nBogoMIPS\t: 38.40\n\nprocessor\t: 1\nBogoMIPS\t: 38.40\n\n"
    "Hardware\t: Qualcomm Technologies, Inc SM8150\n";

}  // namespace

TEST(DeviceInfo, ParsesProcFiles) {
  auto x86 = engine::ParseCpuInfo(kX86CpuInfo);
  EXPECT_EQ(x86.processors, 2);
  EXPECT_EQ(x86.name, "Intel(R) Core(TM) i5-8250U CPU @ 1.60GHz");
  // 1799.712 is rounded to the nearest MHz, not cut to 1799, and the second processor's 900.001
  // doesn't replace it.
  EXPECT_EQ(x86.mhz, 1800);
  auto arm = engine::ParseCpuInfo(kArmCpuInfo);
  EXPECT_EQ(arm.processors, 2);
  EXPECT_EQ(arm.name, "Qualcomm Technologies, Inc SM8150");
  EXPECT_EQ(arm.mhz, 0);
  // The kernel gives kB: 16318480 / 1024 is 15936.02, and the fraction is dropped.
  EXPECT_EQ(engine::MemTotalMB("MemTotal:       16318480 kB\nMemFree:  1 kB\n"), 15936);
  EXPECT_EQ(engine::MemTotalMB("garbage"), 0);
}

TEST(DeviceInfo, ReadsTheBootGraphicsCardAndPrefersTheRatedClock) {
  TempTree tree;
  tree.Write("proc/cpuinfo", kX86CpuInfo);
  tree.Write("proc/meminfo", "MemTotal:        8388608 kB\n");
  // This value is in kHz, so 3400000 becomes 3400 MHz and must win over the 1800 that cpuinfo
  // alone would give.
  tree.Write("sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq", "3400000\n");
  // card0 is an extra card; card1 drove the boot screen. Connector entries are no cards.
  tree.Write("sys/class/drm/card0/device/vendor", "0x8086\n");
  tree.Write("sys/class/drm/card0/device/boot_vga", "0\n");
  tree.Write("sys/class/drm/card1/device/vendor", "0x1002\n");
  tree.Write("sys/class/drm/card1/device/device", "0x73bf\n");
  tree.Write("sys/class/drm/card1/device/boot_vga", "1\n");
  tree.Write("sys/class/drm/card1/device/mem_info_vram_total", "17163091968\n");
  tree.Write("sys/class/drm/card1/device/uevent", "DRIVER=amdgpu\nPCI_ID=1002:73BF\n");
  tree.Write("sys/class/drm/card1-DP-1/status", "connected\n");

  auto info = engine::ReadDeviceInfo(tree.root());
  EXPECT_EQ(info.processorCount, 2);
  EXPECT_EQ(info.processorFrequencyMHz, 3400);
  EXPECT_EQ(info.systemMemoryMB, 8192);
  EXPECT_EQ(info.graphicsDeviceVendorID, 0x1002);
  EXPECT_EQ(info.graphicsDeviceID, 0x73bf);
  EXPECT_EQ(info.graphicsDeviceVendor, "AMD");
  EXPECT_EQ(info.graphicsDeviceName, "AMD (amdgpu)");
  // 17163091968 bytes / 1048576 is exactly 16368 MB.
  EXPECT_EQ(info.graphicsMemoryMB, 16368);
}

// Only cpuinfo exists in this tree, so each missing source must leave its own field at zero or
// empty without spoiling the processor count.
TEST(DeviceInfo, UnreadableFactsStayUnknown) {
  TempTree tree;
  tree.Write("proc/cpuinfo", kArmCpuInfo);
  auto info = engine::ReadDeviceInfo(tree.root());
  EXPECT_EQ(info.processorCount, 2);
  EXPECT_EQ(info.processorFrequencyMHz, 0);
  EXPECT_EQ(info.systemMemoryMB, 0);
  EXPECT_EQ(info.graphicsDeviceVendorID, 0);
  EXPECT_EQ(info.graphicsDeviceName, "");
  EXPECT_EQ(info.graphicsMemoryMB, 0);

  // This machine answers at least for its processors and memory.
  auto real = engine::ReadDeviceInfo();
  EXPECT_GT(real.processorCount, 0);
  EXPECT_GT(real.systemMemoryMB, 0);
}

TEST(NetworkReachability, ClassifiesInterfaces) {
  using engine::NetworkReachability;
  using F = engine::NetworkInterfaceFacts;
  // Marked as having a routable address on purpose, so that only the loopback flag can rule it
  // out.
  const F lo{"lo", true, true, true, true};
  const F eth{"eth0", true, true, false, true};
  const F wifi{"wlp2s0", true, true, false, true};
  const F modem{"wwan0", true, true, false, true};
  // This one and the next two each lack something a usable interface needs, while the flags they
  // do have set must not be enough.
  const F down{"eth1", false, false, false, true};
  const F noLink{"docker0", true, false, false, true};
  const F linkLocalOnly{"eth2", true, true, false, false};
  struct Case {
    std::vector<F> interfaces;
    NetworkReachability expected;
  };
  // The last case lists the modem first, which shows that a local network wins by kind and not by
  // position.
  const Case cases[] = {
      {{}, NetworkReachability::NotReachable},
      {{lo}, NetworkReachability::NotReachable},
      {{lo, down, noLink, linkLocalOnly}, NetworkReachability::NotReachable},
      {{lo, eth}, NetworkReachability::ViaLocalArea},
      {{lo, wifi}, NetworkReachability::ViaLocalArea},
      {{lo, modem}, NetworkReachability::ViaCarrierData},
      {{modem, wifi}, NetworkReachability::ViaLocalArea},
  };
  for (const auto& c : cases) {
    std::string names;
    for (const auto& i : c.interfaces) names += i.name + " ";
    EXPECT_EQ(engine::ClassifyReachability(c.interfaces), c.expected) << names;
  }
  // The loopback is always listed and never counts.
  auto mine = engine::ReadNetworkInterfaces();
  auto lo0 = std::find_if(mine.begin(), mine.end(), [](const F& f) { return f.loopback; });
  // ASSERT stops the test here, because the next line would otherwise dereference the end
  // iterator.
  ASSERT_NE(lo0, mine.end());
  EXPECT_FALSE(lo0->routableAddress);
}

TEST(OpenUrl, PassesTheAddressAsOneArgumentWithoutAShell) {
  TempTree tree;
  const fs::path opener = tree.root() / "xdg-open";
  const fs::path seen = tree.root() / "args";
  {
    // The inner scope closes the script before it is run; Linux refuses to execute a file that is
    // still open for writing.
    std::ofstream script(opener);
    // The script records its argument count and first argument under a side name, then renames the
    // file, so the waiting loop can't see it half written. mv needs its full path because PATH
    // will hold only the temporary directory.
    script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << seen.string() << ".part'\n"
           << "/bin/mv '" << seen.string() << ".part' '" << seen.string() << "'\n";
  }
  ::chmod(opener.c_str(), 0755);
  const char* oldPath = std::getenv("PATH");
  // Copied because setenv may invalidate the pointer that getenv returned.
  std::optional<std::string> saved = oldPath ? std::optional<std::string>(oldPath) : std::nullopt;
  ::setenv("PATH", tree.root().c_str(), 1);

  // Spaces, separators, substitutions and a pipe would be split or executed by a shell; the
  // recorded count of 1 and the unchanged text prove that none took part.
  const std::string url = "https://example.com/a b?x=1&y=$(touch /tmp/pwned);`id`|x";
  EXPECT_TRUE(engine::OpenUrl(url));
  // The opener may still be running when OpenUrl returns, so this polls for up to about two
  // seconds.
  for (int i = 0; i < 200 && !fs::exists(seen); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(ReadFile(seen), "1\n" + url + "\n");

  // Refused are an empty address, one that the opener would take for an option, and one containing
  // a line break.
  EXPECT_FALSE(engine::OpenUrl(""));
  EXPECT_FALSE(engine::OpenUrl("--help"));
  EXPECT_FALSE(engine::OpenUrl("https://x/\n--manual"));
  fs::remove(opener);
  EXPECT_FALSE(engine::OpenUrl("https://example.com"));  // no opener installed

  // The checks above are EXPECT and not ASSERT, so a failed one still reaches this restore and
  // later tests get their PATH back.
  if (saved) ::setenv("PATH", saved->c_str(), 1);
  else ::unsetenv("PATH");
}
