#include "engine/render/GlDeviceInfo.h"

// Before the X headers: their macros (None, ...) would break the window's own names.
#include "engine/render/SdlWindowImpl.h"

#include <epoxy/gl.h>
#include <epoxy/glx.h>

#include <SDL.h>

#include <string_view>

namespace engine {

namespace {

// Ids Mesa answers when it has none (a software driver).
int KnownId(unsigned v) { return v == 0xffffffffu ? 0 : static_cast<int>(v); }

void ReadVideoMemory(GlDeviceInfo& info) {
  const char* driver = SDL_GetCurrentVideoDriver();
  const bool glx = driver && std::string_view(driver) == "x11";
  if (Display* display = glx ? glXGetCurrentDisplay() : nullptr) {
    const int screen = DefaultScreen(display);
    if (epoxy_has_glx_extension(display, screen, "GLX_MESA_query_renderer")) {
      unsigned value[1] = {0};
      // A software rasteriser (llvmpipe) answers the system's memory: it has no graphics memory.
      const bool accelerated = glXQueryCurrentRendererIntegerMESA(GLX_RENDERER_ACCELERATED_MESA, value) && value[0];
      info.accelerated = accelerated;
      if (accelerated && glXQueryCurrentRendererIntegerMESA(GLX_RENDERER_VIDEO_MEMORY_MESA, value))
        info.videoMemoryMB = static_cast<int>(value[0]);
      if (glXQueryCurrentRendererIntegerMESA(GLX_RENDERER_VENDOR_ID_MESA, value)) info.vendorID = KnownId(value[0]);
      if (glXQueryCurrentRendererIntegerMESA(GLX_RENDERER_DEVICE_ID_MESA, value)) info.deviceID = KnownId(value[0]);
      return;
    }
  }
  if (epoxy_has_gl_extension("GL_NVX_gpu_memory_info")) {
    GLint kb = 0;
    glGetIntegerv(GL_GPU_MEMORY_INFO_DEDICATED_VIDMEM_NVX, &kb);
    info.videoMemoryMB = kb / 1024;
  }
}

}  // namespace

std::optional<GlDeviceInfo> ReadGlDeviceInfo() {
  RequestGlDriverThread();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return std::nullopt;
  std::optional<GlDeviceInfo> out;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
  if (SDL_Window* window = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN)) {
    if (SDL_GLContext gl = SDL_GL_CreateContext(window)) {
      GlDeviceInfo info;
      if (const auto* s = glGetString(GL_RENDERER)) info.renderer = reinterpret_cast<const char*>(s);
      if (const auto* s = glGetString(GL_VERSION)) info.version = reinterpret_cast<const char*>(s);
      glGetIntegerv(GL_MAX_DRAW_BUFFERS, &info.maxDrawBuffers);
      glGetIntegerv(GL_MAX_SAMPLES, &info.maxSamples);
      info.computeShaders = epoxy_gl_version() >= 43 || epoxy_has_gl_extension("GL_ARB_compute_shader");
      ReadVideoMemory(info);
      out = info;
      SDL_GL_DeleteContext(gl);
    }
    SDL_DestroyWindow(window);
  }
  // Video stays initialised for the window that follows: closing the display's last connection
  // would make a bare X server (Xvfb) reset and refuse that window for a moment.
  return out;
}

}  // namespace engine
