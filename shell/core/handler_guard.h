// Runs one event handler of the program. An error escaping it is reported on
// standard error as one line, so that the caller can end the program with a
// failure status.
#pragma once

#include <cstdio>
#include <exception>
#include <functional>

namespace volleon::core {

// True when the handler ran to its end.
inline bool runGuarded(const std::function<void()>& handler) {
    try {
        handler();
        return true;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "volleon: %s\n", error.what());
    } catch (...) {
        std::fputs("volleon: unknown error\n", stderr);
    }
    // Out at once, whatever buffering a C runtime gives standard error when
    // it goes to a file or a pipe: the program may be ended before the
    // runtime would flush it.
    std::fflush(stderr);
    return false;
}

}  // namespace volleon::core
