/*
 * Turns a texture name into pixels: the name is checked first, and only then does the source, by
 * default a folder of PNG files, get to load it. A separate helper makes grey copies.
 */
#include "engine/render/TextureNames.h"

#include <cmath>
#include <cstdint>

#include "engine/log/Log.h"

namespace engine {

namespace {

bool SafeTextureName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos) return false;
  std::size_t start = 0;
  // Compares whole parts between slashes: "a/../b" is refused while "a..b" passes.
  while (start <= name.size()) {
    std::size_t end = name.find('/', start);
    if (end == std::string_view::npos) end = name.size();
    if (name.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

}  // namespace

TextureSource TextureFolderSource(std::string root) {
  return [root = std::move(root)](std::string_view name, Image& out) {
    // With an empty root the path would begin at the file system's root.
    if (root.empty()) return false;
    std::string path = root + "/" + std::string(name);
    if (name.find('.') == std::string_view::npos) path += ".png";
    return LoadPng(path, out);
  };
}

bool LoadNamedTexture(const TextureSource& source, const std::string& name, Image& out) {
  if (!SafeTextureName(name)) {
    Log::Error("texture \"" + name + "\" refused: a texture name stays inside the assets");
    return false;
  }
  // The order matters: calling an empty std::function throws. A source that reports success but
  // leaves the image empty counts as not found.
  if (!source || !source(name, out) || out.empty()) {
    Log::Error("texture \"" + name + "\" not found; images using it are not drawn");
    return false;
  }
  return true;
}

Image Greyscale(const Image& src) {
  Image out = src;
  for (std::size_t i = 0; i + 3 < out.rgba.size(); i += 4) {
    // The weights add up to 1, so white stays 255, and pure red becomes 76. Alpha is left as it
    // was.
    auto l = static_cast<std::uint8_t>(std::lround(0.299 * out.rgba[i] + 0.587 * out.rgba[i + 1] +
                                                   0.114 * out.rgba[i + 2]));
    out.rgba[i] = out.rgba[i + 1] = out.rgba[i + 2] = l;
  }
  return out;
}

}  // namespace engine
