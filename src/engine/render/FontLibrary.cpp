/*
 * Opens one font file at whatever pixel sizes are asked for and answers glyph and line metrics
 * from it. The constructor settles the path, starts SDL_ttf and proves the font with a trial
 * opening; after that the metric methods and Face go through Impl::Open, which keeps faces by
 * size. When Open gives null, the metric methods fall back to fixed proportions of the size, so
 * layout goes on without a font.
 */
#include "engine/render/FontLibrary.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <cmath>
#include <cstdlib>
#include <unordered_map>

#include "engine/log/Log.h"

namespace engine {

namespace {
constexpr std::size_t kMaxFaces = 48;
constexpr std::size_t kMaxAdvances = 1 << 16;
}  // namespace

struct FontLibrary::Impl {
  std::string path;
  int faceIndex = 0;
  // Kept apart from available, because SDL_ttf must be shut down even when no font was usable.
  bool ttfReady = false;
  bool available = false;
  std::unordered_map<int, TTF_Font*> faces;
  std::unordered_map<std::uint64_t, float> advances;  // size << 32 | code point

  // The map owns the returned face. It stays valid only until a new size arrives with 48 faces
  // held, when all are closed, so callers should fetch it afresh for each use.
  TTF_Font* Open(int size) {
    if (!available) return nullptr;
    auto it = faces.find(size);
    if (it != faces.end()) return it->second;
    // Animated scales can ask for a new size every frame: keep the open faces bounded.
    if (faces.size() >= kMaxFaces) {
      for (auto& [s, f] : faces)
        if (f) TTF_CloseFont(f);
      faces.clear();
    }
    TTF_Font* font = TTF_OpenFontIndex(path.c_str(), size, faceIndex);
    if (font) {
      // Layout sums glyph advances; rendering must not move glyphs closer than that.
      TTF_SetFontKerning(font, 0);
    } else {
      Log::Error("font " + path + " does not open at size " + std::to_string(size) + ": " +
                 TTF_GetError());
    }
    // A failed size is stored as null too, so it is neither retried nor logged again while the
    // entry lasts.
    faces.emplace(size, font);
    return font;
  }
};

FontLibrary::FontLibrary(std::string fontPath, int faceIndex) : impl_(std::make_unique<Impl>()) {
  if (fontPath.empty()) {
    if (const char* env = std::getenv("SW_FONT"); env && *env) {
      fontPath = env;
      // SW_FONT names only a file, so its first face is used.
      faceIndex = 0;
    } else {
      fontPath = FindFontFile(kDefaultFamily, &faceIndex);
    }
  }
  impl_->path = fontPath;
  impl_->faceIndex = faceIndex;
  impl_->ttfReady = TTF_Init() == 0;
  if (!impl_->ttfReady) {
    Log::Error(std::string("SDL_ttf does not start: ") + TTF_GetError());
    return;
  }
  if (fontPath.empty()) {
    Log::Error("no font found for \"" + std::string(kDefaultFamily) +
               "\": install fonts-wqy-microhei or set SW_FONT to a .ttf/.ttc file; text is "
               "measured with stand-in metrics and not drawn");
    return;
  }
  // Open refuses while this is false, so it must be set before the trial.
  impl_->available = true;
  if (!impl_->Open(32)) {
    impl_->available = false;
    Log::Error("font " + fontPath + " cannot be used: set SW_FONT to a .ttf/.ttc file");
  }
}

FontLibrary::~FontLibrary() {
  // Fonts have to be closed before TTF_Quit.
  for (auto& [size, font] : impl_->faces)
    if (font) TTF_CloseFont(font);
  if (impl_->ttfReady) TTF_Quit();
}

std::string FontLibrary::FindFontFile(std::string_view family, int* faceIndex) {
  std::string result;
  if (!FcInit()) return result;
  FcPattern* pattern = FcPatternCreate();
  std::string fam(family);
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(fam.c_str()));
  FcLangSet* langs = FcLangSetCreate();
  FcLangSetAdd(langs, reinterpret_cast<const FcChar8*>("zh-cn"));
  FcPatternAddLangSet(pattern, FC_LANG, langs);
  FcLangSetDestroy(langs);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult res = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &res);
  if (match) {
    FcChar8* file = nullptr;
    int index = 0;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
      // Copied here because the string belongs to match, which is destroyed below.
      result = reinterpret_cast<const char*>(file);
      if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
      if (faceIndex) *faceIndex = index;
    }
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return result;
}

bool FontLibrary::available() const { return impl_->available; }
const std::string& FontLibrary::path() const { return impl_->path; }

int FontLibrary::PixelSize(float size) {
  // 22.4 becomes 22, and 0.3 becomes 1.
  long px = std::lround(size);
  return px < 1 ? 1 : static_cast<int>(px);
}

float FontLibrary::Advance(char32_t cp, int size) {
  std::uint64_t key = static_cast<std::uint64_t>(size) << 32 | cp;
  auto it = impl_->advances.find(key);
  if (it != impl_->advances.end()) return it->second;
  float advance;
  TTF_Font* font = impl_->Open(size);
  int adv = 0;
  if (font && TTF_GlyphMetrics32(font, static_cast<Uint32>(cp), nullptr, nullptr, nullptr,
                                 nullptr, &adv) == 0) {
    advance = static_cast<float>(adv);
  } else {
    // At size 20, a Latin letter gets 10 and a CJK ideograph 20; the estimate is cached like a
    // real advance.
    bool wide = cp >= 0x1100;
    advance = static_cast<float>(size) * (wide ? 1.0f : 0.5f);
  }
  if (impl_->advances.size() >= kMaxAdvances) impl_->advances.clear();
  impl_->advances.emplace(key, advance);
  return advance;
}

float FontLibrary::LineHeight(int size) {
  if (TTF_Font* font = impl_->Open(size)) return static_cast<float>(TTF_FontLineSkip(font));
  // Size 32 gives 38.4, rounded to 38.
  return std::round(static_cast<float>(size) * 1.2f);
}

float FontLibrary::Ascent(int size) {
  if (TTF_Font* font = impl_->Open(size)) return static_cast<float>(TTF_FontAscent(font));
  return std::round(static_cast<float>(size) * 0.9f);
}

_TTF_Font* FontLibrary::Face(int size) { return impl_->Open(size); }

}  // namespace engine
