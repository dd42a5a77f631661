#pragma once
// What the OpenGL driver tells of the graphics card, for the device rating: read through a
// hidden window of its own (before the game window exists, so the rating can choose its
// anti-aliasing). Unknown numbers stay 0, unknown texts empty.

#include <optional>
#include <string>

namespace engine {

struct GlDeviceInfo {
  std::string renderer;      // GL_RENDERER: "llvmpipe (LLVM 15.0.6, 256 bits)"
  std::string version;       // GL_VERSION
  int vendorID = 0;          // PCI ids, where GLX_MESA_query_renderer gives real ones
  int deviceID = 0;
  int videoMemoryMB = 0;     // GLX_MESA_query_renderer, GL_NVX_gpu_memory_info; 0 for software
  bool accelerated = true;   // false: a software rasteriser (Mesa's llvmpipe)
  int maxDrawBuffers = 0;    // render targets at once
  bool computeShaders = false;
  int maxSamples = 0;
};

// Nothing when no OpenGL 3.3 core context can be made (no display, no driver).
std::optional<GlDeviceInfo> ReadGlDeviceInfo();

}  // namespace engine
