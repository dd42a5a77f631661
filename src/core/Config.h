#pragma once
// The configuration objects read from "Configs/" + type name + ".json". Config lists them,
// one field per type, in the order they are loaded.

// The game's own settings; no fields yet.
class GameConfig {};

// Test switches.
class TestConfig {
 public:
  bool ShowTestButton = false;  // the GM button and its tools
  bool AdOpen = false;          // real advertisements; false grants rewards at once
  bool ShowFPS = false;         // with ShowTestButton: frame-rate display at start
  bool ShowConsole = false;     // with ShowTestButton: log console at start
};

class Config {
 public:
  ::GameConfig GameConfig;
  ::TestConfig TestConfig;
};
