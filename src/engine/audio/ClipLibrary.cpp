/*
 * Answers clips by name, asking the loader on the first request and remembering the outcome, good
 * or bad. Get checks the name before it becomes part of a path, then looks in the map, and logs
 * each time it has no clip to give.
 */
#include "engine/audio/ClipLibrary.h"

#include <filesystem>

#include "engine/log/Log.h"

namespace engine {

ClipLibrary::ClipLibrary(int sampleRate) : sampleRate_(sampleRate), loader_(FolderLoader(DefaultFolder())) {}

void ClipLibrary::Add(std::shared_ptr<const AudioClip> clip) {
  if (!clip) return;
  // Copied because the assignment below moves clip away, and its right side is evaluated before
  // the subscript. An entry already under this name is replaced, a remembered failure included.
  std::string name = clip->name;
  clips_[name] = Entry{std::move(clip), {}};
}

bool ClipLibrary::IsLoaded(std::string_view name) const {
  auto it = clips_.find(name);
  return it != clips_.end() && it->second.clip;
}

std::shared_ptr<const AudioClip> ClipLibrary::Get(std::string_view name) {
  if (!IsSafeName(name)) {
    Log::Error("Audio clip name refused (it must name a file inside the sounds folder): \"" + std::string(name) +
               "\"");
    return nullptr;
  }
  auto it = clips_.find(name);
  if (it == clips_.end()) {
    Entry entry;
    if (loader_) entry.clip = loader_(name, sampleRate_, entry.error);
    // Failures are stored too, so a missing clip costs one load attempt; it stays missing until
    // Add replaces the entry or Clear drops it.
    it = clips_.emplace(std::string(name), std::move(entry)).first;
  }
  const Entry& entry = it->second;
  if (!entry.clip) {
    if (entry.error.empty())
      Log::Error("Audio clip not found: \"" + std::string(name) + "\"");
    else
      Log::Error("Audio clip \"" + std::string(name) + "\" cannot be loaded: " + entry.error);
  }
  return entry.clip;
}

ClipLibrary::Loader ClipLibrary::FolderLoader(std::string folder) {
  return [folder = std::move(folder)](std::string_view name, int sampleRate,
                                      std::string& error) -> std::shared_ptr<const AudioClip> {
    std::string path = folder + "/" + std::string(name) + ".wav";
    std::error_code ec;
    // error stays empty here, which makes Get report "not found" instead of a failed load.
    if (!std::filesystem::is_regular_file(path, ec)) return nullptr;
    return AudioClip::FromWavFile(std::string(name), path, sampleRate, &error);
  };
}

std::string ClipLibrary::DefaultFolder() { return std::string(SW_SOURCE_ASSETS) + "/Sounds"; }

bool ClipLibrary::IsSafeName(std::string_view name) {
  return !name.empty() && name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos &&
         name.find("..") == std::string_view::npos;
}

}  // namespace engine
