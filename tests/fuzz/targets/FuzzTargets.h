#pragma once
// The fuzz targets: each takes any bytes as the content of one kind of input file and must
// neither crash, hang nor leak, whatever it is given. They are replayed over their corpora
// (tests/fuzz/<target>/) in the sanitizer build and run as libFuzzer campaigns by
// scripts/fuzz.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace fuzz {

using Target = int (*)(const std::uint8_t* data, std::size_t size);

struct NamedTarget {
  std::string_view name;
  Target run;
};

int Tables(const std::uint8_t* data, std::size_t size);
int Templates(const std::uint8_t* data, std::size_t size);
int Pages(const std::uint8_t* data, std::size_t size);
int BehaviorTrees(const std::uint8_t* data, std::size_t size);
int SdkSettings(const std::uint8_t* data, std::size_t size);
int Scenarios(const std::uint8_t* data, std::size_t size);
int Store(const std::uint8_t* data, std::size_t size);

inline constexpr NamedTarget kTargets[] = {
    {"tables", Tables},        {"templates", Templates},      {"pages", Pages},  {"trees", BehaviorTrees},
    {"sdk_settings", SdkSettings}, {"scenarios", Scenarios}, {"store", Store},
};

}  // namespace fuzz
