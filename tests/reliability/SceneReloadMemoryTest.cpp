// Reloading a shipped scene over and over keeps memory flat: whatever a scene holds goes with it.
// Measured after a warm-up (caches, the allocator's pools and the store's pages fill first), as
// the live heap bytes (sanitize build) and the resident size, less the run's transcript and
// console, which keep every line by design.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>

#include "app/QuietSession.h"
#include "engine/runtime/Engine.h"
#include "support/CaseName.h"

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

namespace {

constexpr int kWarmUpReloads = 20;
constexpr int kReloads = 200;
constexpr int kFramesAfterReload = 5;
// A leak of 100 bytes per reload is over the heap's slack after 180 reloads; the resident size
// moves by whole pages and with the allocator's bookkeeping, so it gets more.
constexpr long long kHeapSlack = 16 * 1024;
constexpr long long kResidentSlack = 1024 * 1024;

// Heap bytes a string holds beyond itself (none while it is short enough to live inside it).
long long HeapBytes(const std::string& text) {
    const char* data = text.data();
    const char* self = reinterpret_cast<const char*>(&text);
    std::less<const char*> before;
    bool inside = !before(data, self) && before(data, self + sizeof text);
    return inside ? 0 : static_cast<long long>(text.capacity() + 1);
}

// What the transcript and the console hold: they keep every line of the run.
long long RecordBytes(engine::Engine& engine) {
    const auto& lines = engine.transcript.lines();
    long long bytes = static_cast<long long>(lines.capacity() * sizeof(engine::Transcript::Line));
    for (const engine::Transcript::Line& line : lines)
        bytes += HeapBytes(line.kind) + HeapBytes(line.text);
    const auto& console = engine.console.lines();
    bytes += static_cast<long long>(console.capacity() * sizeof(std::string));
    for (const std::string& line : console) bytes += HeapBytes(line);
    return bytes;
}

long long ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    long long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// ASan's quarantine keeps freed memory resident on purpose, so the resident size only means
// something without it (ctest runs this test so).
bool ResidentSizeIsMeaningful() {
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

MemoryUse Measure(engine::Engine& engine) {
    MemoryUse use;
    long long record = RecordBytes(engine);
    use.resident = ResidentBytes() - record;
#ifdef ARCADE_ASAN
    use.heap = static_cast<long long>(__sanitizer_get_current_allocated_bytes()) - record;
#endif
    return use;
}

struct ReloadCase {
    const char* name;
    int buildIndex;
};

class SceneReloadMemory : public testing::TestWithParam<ReloadCase> {};

TEST_P(SceneReloadMemory, StaysFlatOverTwoHundredReloads) {
    const ReloadCase& c = GetParam();
    app_tests::QuietSession run(c.buildIndex);
    engine::Engine& engine = run.session.engine();

    MemoryUse warm;
    for (int reload = 1; reload <= kReloads; ++reload) {
        engine.scenes.ReloadActiveScene();
        for (int frame = 0; frame < kFramesAfterReload; ++frame) run.Step();
        if (reload == kWarmUpReloads) warm = Measure(engine);
    }
    const MemoryUse last = Measure(engine);
    EXPECT_EQ(engine.errorCount(), 0);
    const auto& lines = engine.transcript.lines();
    EXPECT_EQ(
        std::count_if(lines.begin(), lines.end(),
                      [](const engine::Transcript::Line& line) { return line.kind == "scene"; }),
        kReloads + 1);

    const long long residentGrowth = last.resident - warm.resident;
    std::cout << c.name << ", reloads " << kWarmUpReloads << " to " << kReloads << ": resident "
              << residentGrowth << " bytes more; the record holds " << RecordBytes(engine)
              << " bytes in all\n";
#ifdef ARCADE_ASAN
    const long long heapGrowth = last.heap - warm.heap;
    std::cout << "  live heap " << heapGrowth << " bytes more\n";
    EXPECT_LE(heapGrowth, kHeapSlack);
#endif
    if (ResidentSizeIsMeaningful())
        EXPECT_LE(residentGrowth, kResidentSlack);
    else
        std::cout << "resident size not checked: ASan's quarantine is on (set "
                     "ASAN_OPTIONS=quarantine_size_mb=0)\n";
}

INSTANTIATE_TEST_SUITE_P(ShippedRunner, SceneReloadMemory,
                         testing::Values(ReloadCase{"Levels", 0}, ReloadCase{"TestLevel", 1},
                                         ReloadCase{"Spine", 2}, ReloadCase{"Destructibles", 3},
                                         ReloadCase{"RayTool", 4}),
                         testing_support::CaseName());

}  // namespace
