#pragma once
// The one UI font (a CJK-capable face, "WenQuanYi Micro Hei" by default) opened at the sizes
// asked for, with glyph advances cached. Used for measuring and laying out text, headless too
// (SDL_ttf needs no window); the SDL renderer rasterises with the same faces.
//
// The font file comes from, in order: the path given to the constructor, the SW_FONT
// environment variable, fontconfig's best match for the family (lang zh). If none opens, an
// error is logged once and text is measured with fixed stand-in metrics (half the size per
// narrow character, the full size per wide one), so layout still works and stays stable.

#include <memory>
#include <string>
#include <string_view>

struct _TTF_Font;  // SDL_ttf's font handle

namespace engine {

class FontLibrary {
 public:
  static constexpr const char* kDefaultFamily = "WenQuanYi Micro Hei";

  // fontPath empty: SW_FONT, then fontconfig.
  explicit FontLibrary(std::string fontPath = {}, int faceIndex = 0);
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // The file fontconfig picks for a family (best match, Chinese coverage preferred), with its
  // face index inside a collection; empty when fontconfig has nothing.
  static std::string FindFontFile(std::string_view family, int* faceIndex);

  bool available() const;          // a real font is open
  const std::string& path() const;

  // Metrics at a pixel size (sizes are rounded to whole pixels, at least 1).
  float Advance(char32_t cp, int size);
  float LineHeight(int size);  // distance between baselines
  float Ascent(int size);

  // The face at a size, for the renderer; null when no font is available.
  _TTF_Font* Face(int size);

  static int PixelSize(float size);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
