#pragma once
// Clips by name, loaded on first use through a loader and kept for the life of the library.
// The default loader reads "<folder>/<name>.wav"; the game points the library at its resource
// loader instead. A name that is unknown, or that tries to leave the asset folder, is logged
// with the name and answers null, every time it is asked for.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace engine {

class ClipLibrary {
 public:
  // Answers the clip in the mixer's format at sampleRate, or null. A loader that finds the
  // asset but cannot use it says why in error; empty error with null means "no such clip".
  using Loader = std::function<std::shared_ptr<const AudioClip>(std::string_view name, int sampleRate,
                                                                std::string& error)>;

  explicit ClipLibrary(int sampleRate);

  int sampleRate() const { return sampleRate_; }
  // Replaces the loader; clips loaded so far stay.
  void SetLoader(Loader loader) { loader_ = std::move(loader); }
  // Puts a clip under its name (made in code, or by a caller that loads its own way).
  void Add(std::shared_ptr<const AudioClip> clip);
  // Forgets every clip (playing voices keep theirs).
  void Clear() { clips_.clear(); }

  std::shared_ptr<const AudioClip> Get(std::string_view name);
  bool IsLoaded(std::string_view name) const;

  // Reads "<folder>/<name>.wav".
  static Loader FolderLoader(std::string folder);
  // The sounds folder of the source tree, where the game's clips are shipped.
  static std::string DefaultFolder();
  // A name that stays inside the asset folder: not empty, no path separator, no "..".
  static bool IsSafeName(std::string_view name);

 private:
  int sampleRate_;
  Loader loader_;
  struct Entry {
    std::shared_ptr<const AudioClip> clip;  // null: known to be missing or unusable
    std::string error;
  };
  std::map<std::string, Entry, std::less<>> clips_;
};

}  // namespace engine
