#include "engine/platform/OpenUrl.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/log/Log.h"

extern char** environ;

namespace engine {

namespace {

// Openers started earlier; reaped here rather than by a thread of their own.
std::vector<pid_t>& Started() {
  static std::vector<pid_t> pids;
  return pids;
}

void ReapFinished() {
  auto& pids = Started();
  std::erase_if(pids, [](pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; });
}

}  // namespace

bool OpenUrl(std::string_view url) {
  ReapFinished();
  bool control = std::any_of(url.begin(), url.end(), [](char c) {
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
  });
  // A leading '-' would be read as an option of the opener.
  if (url.empty() || url.front() == '-' || control) {
    std::string shown(url);
    std::replace_if(shown.begin(), shown.end(), [](char c) {
      return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
    }, '?');
    Log::Error("OpenUrl: refused the address \"" + shown + "\"");
    return false;
  }
  std::string opener = "xdg-open", address(url);
  char* argv[] = {opener.data(), address.data(), nullptr};
  pid_t pid = 0;
  int rc = ::posix_spawnp(&pid, opener.c_str(), nullptr, nullptr, argv, environ);
  if (rc != 0) {
    Log::Error("OpenUrl: cannot start xdg-open: " + std::string(std::strerror(rc)));
    return false;
  }
  Started().push_back(pid);
  return true;
}

}  // namespace engine
