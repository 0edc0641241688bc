#pragma once

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace testing_support {

// A whole number above 0 from the environment variable `name`, or `fallback` when it is unset:
// long runs by hand ask for more than CI's counts. A value that is no such number stops the
// test that asks, naming the variable.
inline long long CountFromEnv(const char* name, long long fallback) {
    const char* text = std::getenv(name);
    if (!text || !*text) return fallback;
    char* end = nullptr;
    long long value = std::strtoll(text, &end, 10);
    if (*end != '\0' || value <= 0)
        throw std::invalid_argument(std::string(name) + " must be a whole number above 0, not \"" +
                                    text + "\"");
    return value;
}

}  // namespace testing_support
