/*
 * Forks and executes a program with its three standard streams on pipes, then lets the caller feed
 * it, read it, signal it and reap it. The usual order is Write, CloseInput, ReadLine until it
 * answers false, Wait and ReadAllErr, as RunGame does. ReadLine also collects standard error into
 * errText_, which ReadAllErr later hands over together with what is still in the pipe.
 */
#include "app/Subprocess.h"

#include <fcntl.h>
#include <poll.h>

#include <cstring>
#include <utility>

Subprocess::Subprocess(std::vector<std::string> argv) {
  int in[2], out[2], err[2];
  if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) return;
  pid_ = fork();
  if (pid_ == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    dup2(err[1], 2);
    // The child must drop its own copy of in[1], or its standard input would never reach an end
    // after CloseInput.
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) close(fd);
    std::vector<char*> args;
    for (auto& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    execv(args[0], args.data());
    // Reached only when execv fails; Wait then answers 127. _exit skips the exit handlers and
    // stream buffers inherited from the test process.
    _exit(127);
  }
  close(in[0]);
  close(out[1]);
  close(err[1]);
  in_ = in[1];
  out_ = out[0];
  err_ = err[0];
  // Lets ReadAllErr stop at an empty pipe instead of blocking while the child still runs.
  fcntl(err_, F_SETFL, O_NONBLOCK);
  // Writing to a child that has died now fails with an error, which ends Write, instead of killing
  // the test process.
  signal(SIGPIPE, SIG_IGN);
}

Subprocess::~Subprocess() {
  if (status_ < 0 && pid_ > 0) {
    kill(pid_, SIGKILL);
    Wait();
  }
  for (int fd : {in_, out_, err_})
    if (fd >= 0) close(fd);
}

void Subprocess::Write(const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    ssize_t n = write(in_, text.data() + done, text.size() - done);
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

void Subprocess::CloseInput() {
  if (in_ >= 0) close(in_);
  in_ = -1;
}

bool Subprocess::ReadLine(std::string& line) {
  for (;;) {
    auto nl = pending_.find('\n');
    if (nl != std::string::npos) {
      line = pending_.substr(0, nl);
      pending_.erase(0, nl + 1);
      return true;
    }
    // Wait on both pipes, so that a chatty standard error never blocks the child.
    pollfd fds[2] = {{out_, POLLIN, 0}, {errOpen_ ? err_ : -1, POLLIN, 0}};
    if (poll(fds, 2, -1) < 0) return false;
    char buf[4096];
    if (fds[1].revents & (POLLIN | POLLHUP)) {
      ssize_t n = read(err_, buf, sizeof buf);
      if (n > 0) {
        errText_.append(buf, static_cast<std::size_t>(n));
      } else if (n == 0) {
        // From here on poll gets -1 for this pipe and ignores it; a closed pipe would otherwise
        // wake every call at once.
        errOpen_ = false;
      }
    }
    if (fds[0].revents & (POLLIN | POLLHUP)) {
      ssize_t n = read(out_, buf, sizeof buf);
      if (n <= 0) return false;
      pending_.append(buf, static_cast<std::size_t>(n));
    }
  }
}

void Subprocess::Kill(int sig) {
  if (pid_ > 0) kill(pid_, sig);
}

int Subprocess::Wait() {
  // A child can be reaped only once, so later calls answer the stored status. Death by SIGKILL
  // gives 128 + 9 = 137.
  if (status_ >= 0) return status_;
  int st = 0;
  waitpid(pid_, &st, 0);
  status_ = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
  return status_;
}

std::string Subprocess::ReadAllErr() {
  std::string all = std::exchange(errText_, {});
  char buf[4096];
  for (;;) {
    ssize_t n = read(err_, buf, sizeof buf);
    if (n <= 0) break;
    all.append(buf, static_cast<std::size_t>(n));
  }
  return all;
}

int RunGame(const std::vector<std::string>& args, const std::string& input, std::string& out, std::string& err) {
  std::vector<std::string> argv{SW_GAME_BINARY};
  argv.insert(argv.end(), args.begin(), args.end());
  Subprocess p(argv);
  p.Write(input);
  p.CloseInput();
  out.clear();
  err.clear();
  // Drain both pipes as the game writes so that neither fills up.
  std::string line;
  while (p.ReadLine(line)) {
    out += line + "\n";
    err += p.ReadAllErr();
  }
  int status = p.Wait();
  err += p.ReadAllErr();
  return status;
}
