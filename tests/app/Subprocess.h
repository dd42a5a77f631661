#pragma once
// Runs the game binary as a child process with pipes, for the end-to-end tests.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

class Subprocess {
 public:
  explicit Subprocess(std::vector<std::string> argv);
  ~Subprocess();
  Subprocess(const Subprocess&) = delete;
  Subprocess& operator=(const Subprocess&) = delete;

  void Write(const std::string& text);
  void CloseInput();
  // One line of standard output without its newline; false at the end of the output.
  bool ReadLine(std::string& line);
  void Kill(int signal = SIGKILL);
  // Waits for the end; answers the exit status, or 128 + signal.
  int Wait();
  // Everything left on standard error (after Wait).
  std::string ReadAllErr();

 private:
  pid_t pid_ = -1;
  int in_ = -1, out_ = -1, err_ = -1;
  std::string pending_;
  std::string errText_;
  bool errOpen_ = true;
  int status_ = -1;
};

// Runs the binary to its end with the given standard input; answers the status and fills
// the outputs.
int RunGame(const std::vector<std::string>& args, const std::string& input, std::string& out, std::string& err);
