#pragma once
// An RGBA image in memory (8 bits a channel, rows top to bottom), PNG files, and the comparison
// the screenshot tests use.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4

  Image() = default;
  Image(int w, int h) : width(w), height(h), rgba(static_cast<std::size_t>(w) * h * 4, 0) {}
  bool empty() const { return width <= 0 || height <= 0; }
  std::uint8_t* pixel(int x, int y) { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
  const std::uint8_t* pixel(int x, int y) const {
    return &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
  }
};

// False (with an error log naming the file) when the file cannot be read or written.
bool LoadPng(const std::string& path, Image& out);
bool SavePng(const std::string& path, const Image& image);

struct ImageDifference {
  bool sameSize = false;
  int maxChannelDelta = 0;       // over all pixels and channels
  double meanChannelDelta = 0;   // averaged over every channel of every pixel
  double differingFraction = 0;  // pixels with some channel off by more than the threshold
};

ImageDifference CompareImages(const Image& a, const Image& b, int threshold = 32);

}  // namespace engine
