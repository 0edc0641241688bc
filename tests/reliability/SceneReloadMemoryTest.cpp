// Reloading a shipped scene over and over keeps memory flat: whatever a scene holds goes with it.
// Measured after a warm-up (caches, the allocator's pools and the store's pages fill first), as
// the live heap bytes (sanitize build) and the resident size, less the run's transcript and
// console, which keep their latest lines by design.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>

#include "app/QuietSession.h"
#include "engine/runtime/Engine.h"
#include "support/CaseName.h"
#include "support/MemoryUse.h"

namespace {

using testing_support::Measure;
using testing_support::MemoryUse;
using testing_support::RecordBytes;

constexpr int kWarmUpReloads = 20;
constexpr int kReloads = 200;
constexpr int kFramesAfterReload = 5;
// A leak of 100 bytes per reload is over the heap's slack after 180 reloads; the resident size
// moves by whole pages and with the allocator's bookkeeping, so it gets more.
constexpr long long kHeapSlack = 16 * 1024;
constexpr long long kResidentSlack = 1024 * 1024;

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
    if (testing_support::kHeapMeasured) {
        const long long heapGrowth = last.heap - warm.heap;
        std::cout << "  live heap " << heapGrowth << " bytes more\n";
        EXPECT_LE(heapGrowth, kHeapSlack);
    }
    if (testing_support::ResidentSizeIsMeaningful())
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
