#pragma once
// Opens an address in the desktop's browser or handler (xdg-open), without a shell.

#include <string_view>

namespace engine {

// Starts the opener with the address as its one argument and does not wait for it.
// Answers false, after an error log, when there is no opener or the address is unsafe to
// pass on (empty, starting with '-', or holding control characters).
bool OpenUrl(std::string_view url);

}  // namespace engine
