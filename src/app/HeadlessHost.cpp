/*
 * Owns at most one game and drives it in steps of 1/60 s, back to back or paced by the steady
 * clock. Advance and RunUntilQuit both go through Frame, which closes the game when the game
 * itself asks to quit. A signal merely ends their loops; closing is then left to Quit or the
 * destructor.
 */
#include "app/HeadlessHost.h"

#include <chrono>
#include <csignal>
#include <cmath>
#include <thread>

namespace {

// A signal handler may portably write this type, so it just sets the flag and the loops poll it.
volatile std::sig_atomic_t quitSignal = 0;

void OnQuitSignal(int) { quitSignal = 1; }

constexpr double kFrame = 1.0 / 60.0;

}  // namespace

bool QuitRequested() { return quitSignal != 0; }

void InstallQuitSignals() {
  struct sigaction sa {};
  sa.sa_handler = OnQuitSignal;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);
}

HeadlessHost::HeadlessHost(GameOptions options, bool realtime, engine::MemoryLogSink& log)
    : options_(std::move(options)), realtime_(realtime), log_(log) {}

HeadlessHost::~HeadlessHost() { Quit(); }

bool HeadlessHost::Start(std::string& error) {
  game_ = Game::Start(options_, error);
  return game_ != nullptr;
}

void HeadlessHost::Frame(double seconds) {
  if (!game_) return;
  auto begin = std::chrono::steady_clock::now();
  game_->Step(seconds);
  if (game_->QuitRequested()) {
    Quit();
    return;
  }
  if (realtime_) std::this_thread::sleep_until(begin + std::chrono::duration<double>(seconds));
}

void HeadlessHost::Advance(double seconds) {
  // Rounds to whole frames: 0.5 s gives 30, 0.005 s gives none.
  const long frames = std::lround(seconds / kFrame);
  for (long i = 0; i < frames && game_ && !QuitRequested(); ++i) Frame(kFrame);
}

void HeadlessHost::RunUntilQuit() {
  while (game_ && !QuitRequested()) Frame(kFrame);
}

bool HeadlessHost::Restart(std::string& error) {
  if (game_) {
    // The wall clock goes on from where it is: the new start is later, not earlier.
    options_.runtime.clockStart = game_->runtime().clock().GetNow();
  }
  // Closes the old game only after its clock was read; if the start then fails, no game is left.
  Quit();
  return Start(error);
}

void HeadlessHost::Quit() {
  if (!game_) return;
  game_->Quit();
  game_.reset();
}

bool HeadlessHost::LoggedSincePrevious(std::string_view level, std::string_view text) const {
  engine::LogLevel l;
  if (level == "info") {
    l = engine::LogLevel::Info;
  } else if (level == "warning") {
    l = engine::LogLevel::Warning;
  } else if (level == "error") {
    l = engine::LogLevel::Error;
  } else {
    return false;
  }
  return log_.Contains(previousMark_, l, text);
}
