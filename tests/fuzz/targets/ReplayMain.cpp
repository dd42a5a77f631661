// Replays fuzz inputs through a target: sugarworks_fuzz_replay TARGET FILE|FOLDER...
// Exit status 0 when every input ran; a crash is the sanitizer's report.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FuzzTargets.h"

// Looks up the target by name, gathers the input paths and runs the target on the full bytes of
// each one in this process. Bad usage, an unknown target or an empty input list returns 2, so a
// replay that ran nothing cannot pass as a success.
int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s TARGET FILE|FOLDER...\n", argv[0]);
    return 2;
  }
  fuzz::Target target = nullptr;
  for (const auto& t : fuzz::kTargets)
    if (t.name == argv[1]) target = t.run;
  if (!target) {
    std::fprintf(stderr, "%s: no fuzz target \"%s\"\n", argv[0], argv[1]);
    return 2;
  }
  std::vector<std::filesystem::path> inputs;
  for (int i = 2; i < argc; ++i) {
    const std::filesystem::path p = argv[i];
    if (std::filesystem::is_directory(p)) {
      // Only regular files directly inside the folder are taken. Subfolders are not searched, and
      // the order is whatever the file system gives.
      for (const auto& e : std::filesystem::directory_iterator(p))
        if (e.is_regular_file()) inputs.push_back(e.path());
    } else {
      inputs.push_back(p);
    }
  }
  if (inputs.empty()) {
    std::fprintf(stderr, "%s: no inputs\n", argv[0]);
    return 2;
  }
  for (const auto& path : inputs) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    target(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  }
  std::printf("%s: %zu inputs replayed\n", argv[1], inputs.size());
  return 0;
}
