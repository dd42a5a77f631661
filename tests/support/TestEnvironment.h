#pragma once
// The environment every test runs in, whatever the machine's: the plain C.UTF-8 locale (the
// game reads English, and a locale without a territory needs no advertising consent form)
// and UTC. The test program sets it before the first test (TestMain.cpp), so tests and the
// game binaries they start see the same; scripts/test-environment states the same for the
// scenarios. A test about the locale or the time zone sets what it is about with
// ScopedEnvironment:
//
//   ScopedEnvironment env{{"LC_ALL", "de_DE.UTF-8"}, {"LANGUAGE", std::nullopt}};  // until env goes

#include <stdlib.h>
#include <time.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Sets (a value) or unsets (nullopt) environment variables, and puts back what was there.
class ScopedEnvironment {
 public:
  using Setting = std::pair<const char*, std::optional<std::string>>;

  ScopedEnvironment(std::initializer_list<Setting> settings) {
    for (const auto& [name, value] : settings) {
      const char* old = ::getenv(name);
      saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
      Apply(name, value);
    }
    ::tzset();
  }
  ~ScopedEnvironment() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) Apply(it->first, it->second);
    ::tzset();
  }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  static void Apply(const std::string& name, const std::optional<std::string>& value) {
    if (value) ::setenv(name.c_str(), value->c_str(), 1);
    else ::unsetenv(name.c_str());
  }
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// The fixed environment of the tests: every variable the game reads its language, consent
// region or local time from.
inline ScopedEnvironment UseTestEnvironment() {
  return ScopedEnvironment{{"LANGUAGE", std::nullopt}, {"LC_ALL", "C.UTF-8"}, {"LC_MESSAGES", std::nullopt},
                           {"LANG", "C.UTF-8"},        {"TZ", "UTC"}};
}
