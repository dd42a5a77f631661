/*
 * Wraps a few POSIX file steps whose outcome the caller gets as a return value: making a folder
 * private, flushing a path and finding a name that is still free. The name search relies on the
 * existence test here, and the timestamp follows the machine's clock, not the game's.
 */
#include "engine/store/SaveFiles.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/time/DateTime.h"

namespace engine::savefiles {

namespace fs = std::filesystem;

bool MakePrivateDir(const fs::path& dir, std::string& error) {
  std::error_code ec;
  if (fs::is_directory(dir, ec)) return true;
  // Missing parents get the default mode; only the folder itself becomes 0700.
  if (dir.has_parent_path() && dir.parent_path() != dir) {
    fs::create_directories(dir.parent_path(), ec);
    if (ec) {
      error = "cannot create folder " + dir.parent_path().string() + ": " + ec.message();
      return false;
    }
  }
  // EEXIST passes because the folder may have appeared since the first check; the last check
  // catches a plain file of that name.
  if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
    error = "cannot create folder " + dir.string() + ": " + std::strerror(errno);
    return false;
  }
  // mkdir's mode is narrowed by the umask; the folder must end up exactly private.
  ::chmod(dir.c_str(), 0700);
  if (!fs::is_directory(dir, ec)) {
    error = dir.string() + " exists and is not a folder";
    return false;
  }
  return true;
}

bool SyncPath(const fs::path& path, bool isDir) {
  // A folder cannot be opened for writing, so it is opened read-only.
  int fd = ::open(path.c_str(), (isDir ? O_RDONLY | O_DIRECTORY : O_RDWR) | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

std::string TimestampForFileName() {
  DateTime now = DateTime::SystemNow();
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d%02d%02d-%02d%02d%02d-%03d", now.Year(), now.Month(),
                now.Day(), now.Hour(), now.Minute(), now.Second(), now.Millisecond());
  return buf;
}

bool Exists(const fs::path& path) {
  // lstat does not follow links, so a dangling link also counts as taken.
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

fs::path UnusedPath(const fs::path& base, const std::string& suffix) {
  fs::path candidate = base.string() + suffix;
  for (int n = 1; Exists(candidate); ++n)
    candidate = base.string() + "-" + std::to_string(n) + suffix;
  return candidate;
}

}  // namespace engine::savefiles
