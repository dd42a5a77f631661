#pragma once
// Facts about the machine that the device performance rating reads, taken from /proc and
// /sys. What the machine does not tell stays at its "unknown" value: 0 or "".

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

struct DeviceInfo {
  int processorCount = 0;
  std::string processorType;       // "AMD Ryzen 7 5800X 8-Core Processor"
  int processorFrequencyMHz = 0;   // the highest the processor runs at, when known
  int systemMemoryMB = 0;
  int graphicsDeviceVendorID = 0;  // PCI vendor id: 0x8086 (32902) is Intel
  int graphicsDeviceID = 0;        // PCI device id
  std::string graphicsDeviceVendor;
  std::string graphicsDeviceName;
  int graphicsMemoryMB = 0;        // dedicated video memory
};

// Reads the facts below root ("/" for this machine; tests pass a folder laid out alike).
DeviceInfo ReadDeviceInfo(const std::filesystem::path& root = "/");

// The parts of ReadDeviceInfo that read file contents.
int MemTotalMB(std::string_view meminfo);
struct CpuInfoFacts {
  int processors = 0;
  std::string name;
  int mhz = 0;
};
CpuInfoFacts ParseCpuInfo(std::string_view cpuinfo);

// "Intel", "NVIDIA", ... for a PCI vendor id; "" when unknown.
std::string_view GraphicsVendorName(int vendorId);

}  // namespace engine
