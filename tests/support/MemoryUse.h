#pragma once

// The memory a long test watches: the live heap bytes (in the sanitize build) and the resident
// size, less what the run's transcript and console hold, which keep their recent lines by design.
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

#include "engine/runtime/Engine.h"

#if defined(__SANITIZE_ADDRESS__)
#define ARCADE_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ARCADE_ASAN 1
#endif
#endif
#ifdef ARCADE_ASAN
// From the sanitizer runtime's allocator interface (GCC installs no header for it).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace testing_support {

// Whether this build can count the live heap.
#ifdef ARCADE_ASAN
constexpr bool kHeapMeasured = true;
#else
constexpr bool kHeapMeasured = false;
#endif

// Heap bytes a string holds beyond itself (none while it is short enough to live inside it).
inline long long HeapBytes(const std::string& text) {
    const char* data = text.data();
    const char* self = reinterpret_cast<const char*>(&text);
    std::less<const char*> before;
    bool inside = !before(data, self) && before(data, self + sizeof text);
    return inside ? 0 : static_cast<long long>(text.capacity() + 1);
}

// What the transcript and the console hold.
inline long long RecordBytes(engine::Engine& engine) {
    const auto& lines = engine.transcript.lines();
    long long bytes = static_cast<long long>(lines.capacity() * sizeof(engine::Transcript::Line));
    for (const engine::Transcript::Line& line : lines)
        bytes += HeapBytes(line.kind) + HeapBytes(line.text);
    const auto& console = engine.console.lines();
    bytes += static_cast<long long>(console.capacity() * sizeof(std::string));
    for (const std::string& line : console) bytes += HeapBytes(line);
    return bytes;
}

inline long long ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    long long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// ASan's quarantine keeps freed memory resident on purpose, so the resident size only means
// something without it (ctest runs the memory tests so).
inline bool ResidentSizeIsMeaningful() {
#ifdef ARCADE_ASAN
    const char* options = std::getenv("ASAN_OPTIONS");
    return options && std::string(options).find("quarantine_size_mb=0") != std::string::npos;
#else
    return true;
#endif
}

struct MemoryUse {
    long long resident = 0;
    long long heap = 0;  // live heap bytes; only measured in the sanitize build
};

inline MemoryUse Measure(engine::Engine& engine) {
    MemoryUse use;
    long long record = RecordBytes(engine);
    use.resident = ResidentBytes() - record;
#ifdef ARCADE_ASAN
    use.heap = static_cast<long long>(__sanitizer_get_current_allocated_bytes()) - record;
#endif
    return use;
}

}  // namespace testing_support
