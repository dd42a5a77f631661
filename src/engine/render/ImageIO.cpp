// PNG reading and writing through SDL_image (surfaces only; no rendering here).
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/log/Log.h"
#include "engine/render/Image.h"

namespace engine {

// Decodes the file into a surface, then copies it into a tightly packed Image. On either failure
// out keeps its old contents, since it is assigned only after both steps succeed.
bool LoadPng(const std::string& path, Image& out) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) {
    Log::Error("image " + path + " cannot be read: " + IMG_GetError());
    return false;
  }
  // ABGR8888 names a packed 32-bit value, so on a little-endian machine its bytes lie as R, G, B,
  // A, the order Image keeps.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    Log::Error("image " + path + " cannot be converted: " + SDL_GetError());
    return false;
  }
  out = Image(rgba->w, rgba->h);
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    // Rows are copied one by one because a surface's pitch may be wider than width * 4, while
    // Image has no padding.
    std::memcpy(out.pixel(0, y), static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch,
                static_cast<std::size_t>(rgba->w) * 4);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return true;
}

bool SavePng(const std::string& path, const Image& image) {
  if (image.empty()) {
    Log::Error("image " + path + " not written: the image is empty");
    return false;
  }
  // The surface borrows the image's pixels instead of copying them, so the image must outlive it;
  // freeing the surface leaves them alone.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint8_t*>(image.rgba.data()), image.width, image.height, 32, image.width * 4,
      SDL_PIXELFORMAT_ABGR8888);
  if (!surface) {
    Log::Error("image " + path + " not written: " + SDL_GetError());
    return false;
  }
  bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
  if (!ok) Log::Error("image " + path + " not written: " + IMG_GetError());
  SDL_FreeSurface(surface);
  return ok;
}

ImageDifference CompareImages(const Image& a, const Image& b, int threshold) {
  ImageDifference d;
  // Two empty images also count as different sizes, which keeps the divisions below away from zero
  // pixels.
  d.sameSize = a.width == b.width && a.height == b.height && !a.empty();
  if (!d.sameSize) {
    d.maxChannelDelta = 255;
    d.meanChannelDelta = 255;
    d.differingFraction = 1;
    return d;
  }
  std::uint64_t sum = 0, differing = 0;
  std::size_t pixels = static_cast<std::size_t>(a.width) * a.height;
  for (std::size_t p = 0; p < pixels; ++p) {
    int worst = 0;
    for (int c = 0; c < 4; ++c) {
      int delta = std::abs(int(a.rgba[p * 4 + c]) - int(b.rgba[p * 4 + c]));
      worst = std::max(worst, delta);
      sum += static_cast<std::uint64_t>(delta);
    }
    d.maxChannelDelta = std::max(d.maxChannelDelta, worst);
    // A pixel counts once, by its worst channel, and a delta equal to the threshold still passes.
    if (worst > threshold) ++differing;
  }
  d.meanChannelDelta = static_cast<double>(sum) / static_cast<double>(pixels * 4);
  d.differingFraction = static_cast<double>(differing) / static_cast<double>(pixels);
  return d;
}

}  // namespace engine
