#pragma once
// An X display for the window tests: the one in DISPLAY when it answers, else an Xvfb started
// for this test program (and ended with it). Mesa draws OpenGL there in software.

#include <SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace test_support {

// Mesa keeps a few allocations of the GL driver it loads (and JIT-compiles for) for the life of
// the process and unloads the driver before the leak check, which then cannot name the module:
// what is allocated while a GL test runs is not checked (the same code is, in the other tests).
struct IgnoreGlDriverLeaks {
#if defined(__SANITIZE_ADDRESS__)
  IgnoreGlDriverLeaks() { __lsan_disable(); }
  ~IgnoreGlDriverLeaks() { __lsan_enable(); }
#endif
};

// True when SDL's X11 driver opens the display in DISPLAY.
inline bool XDisplayAnswers() {
  if (!std::getenv("DISPLAY")) return false;
  const char* before = std::getenv("SDL_VIDEODRIVER");
  std::string saved = before ? before : "";
  setenv("SDL_VIDEODRIVER", "x11", 1);
  const bool ok = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  if (ok) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  if (before) setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
  else unsetenv("SDL_VIDEODRIVER");
  return ok;
}

class Xvfb {
 public:
  ~Xvfb() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  // Starts Xvfb on a free display and points DISPLAY at it; false (with why) when it cannot.
  // Test programs run side by side start their own servers: each tries numbers of its own
  // (from its process id), so that two never race for one display. -noreset: a server that
  // resets when its last client leaves refuses the next one for a moment.
  bool Start(std::string& why) {
    for (int k = 0; k < 10; ++k) {
      const int display = 200 + static_cast<int>(getpid() % 500) + 509 * k;
      if (access(("/tmp/.X" + std::to_string(display) + "-lock").c_str(), F_OK) == 0) continue;
      if (StartOn(display, why)) return true;
    }
    if (why.empty()) why = "no free display for Xvfb";
    return false;
  }

 private:
  bool StartOn(int display, std::string& why) {
    int fds[2];
    if (pipe(fds) != 0) return why = "no pipe", false;
    pid_ = fork();
    if (pid_ == 0) {
      // Xvfb writes the display's number to fd 3 (which may be the pipe's read end here).
      if (fds[0] != 3) close(fds[0]);
      dup2(fds[1], 3);
      if (fds[1] != 3) close(fds[1]);
      int null = open("/dev/null", O_WRONLY);
      dup2(null, 2);
      const std::string name = ":" + std::to_string(display);
      execlp("Xvfb", "Xvfb", name.c_str(), "-displayfd", "3", "-screen", "0", "1280x2000x24", "-nolisten", "tcp", "-noreset",
             nullptr);
      _exit(127);
    }
    close(fds[1]);
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (pid_ < 0 || number.empty()) {
      if (pid_ > 0) waitpid(pid_, nullptr, 0);
      pid_ = -1;
      why = "Xvfb did not start (is xvfb installed?)";
      return false;
    }
    setenv("DISPLAY", (":" + number).c_str(), 1);
    return true;
  }

  pid_t pid_ = -1;
};

// A display for windows, started once per test program; empty when there is none, else why not.
inline std::string EnsureXDisplay() {
  static std::string result = [] {
    if (XDisplayAnswers()) return std::string();
    static Xvfb server;
    std::string why;
    if (!server.Start(why)) return why;
    return XDisplayAnswers() ? std::string() : std::string("the started Xvfb does not answer");
  }();
  return result;
}

}  // namespace test_support
