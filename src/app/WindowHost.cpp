/*
 * Opens a window session, steps it until a frame answers false or a quit is requested, then quits
 * it.
 */
#include "app/WindowHost.h"

#include <iostream>

#include "app/HeadlessHost.h"
#include "app/WindowSession.h"

int RunWindow(const GameOptions& options, int fps) {
  std::string error;
  auto session = WindowSession::Open(options, fps, error);
  if (!session) {
    std::cerr << "sugarworks: " << error << std::endl;
    return 2;
  }
  while (session->Frame() && !QuitRequested()) {
  }
  session->Quit();
  return 0;
}
