// The whole headless run of each game mode's main shipped script, as the `arcade` command plays
// it: options read, store opened, mode and scenes loaded (navigation meshes, first physics steps),
// every frame of the script, the dump at the end. Only the process start is left out.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/Arcade.h"

namespace {

struct ShippedScript {
    const char* mode;
    int scene;
    const char* script;
};

// The scripts the window test plays for each mode.
constexpr ShippedScript kScripts[] = {
    {"runner", 3, "destructibles-run.json"}, {"rings", 0, "rings-win.json"},
    {"squad", 0, "battle-win.json"},         {"shooter", 0, "shooter-win.json"},
    {"rescue", 0, "rescue-win.json"},        {"race", 0, "race-win.json"},
    {"colorstack", 0, "level1-run.json"},
};

void BM_ShippedScriptRun(benchmark::State& state) {
    const ShippedScript& shipped = kScripts[state.range(0)];
    arcade::ArcadeOptions options;
    options.mode = shipped.mode;
    options.scene = shipped.scene;
    options.store = ":memory:";
    options.script =
        std::string(ARCADE_ASSETS_DIR) + "/" + shipped.mode + "/inputs/" + shipped.script;
    options.quiet = true;
    options.dump = "-";  // tells how many frames ran: a script may quit before its last
    std::ostringstream out, err;
    for (auto _ : state) {
        out.str({});
        if (arcade::RunArcade(options, out, err) != 0) {
            state.SkipWithError(err.str().c_str());
            return;
        }
    }
    state.counters["frames"] = nlohmann::json::parse(out.str())["frames"].get<double>();
    state.SetLabel(std::string(shipped.mode) + " " + shipped.script);
}
BENCHMARK(BM_ShippedScriptRun)
    ->DenseRange(0, static_cast<int>(std::size(kScripts)) - 1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
