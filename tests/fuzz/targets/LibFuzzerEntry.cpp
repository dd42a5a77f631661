// The libFuzzer entry point of one target, chosen when the campaign is built
// (SW_FUZZ_TARGET_INDEX is the target's place in fuzz::kTargets).
#include "FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzz::kTargets[SW_FUZZ_TARGET_INDEX].run(data, size);
}
