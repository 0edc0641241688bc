#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/RunBinary.h"
#include "support/ScratchFolder.h"
#include "support/Text.h"

namespace app_tests {

// End to end: the built `arcade` plays a shipped game mode, most often one of its input
// scripts, on a fresh store; the test reads the transcript and the dump of the objects it
// inspected.
class ShippedPlay : public ::testing::Test {
protected:
    explicit ShippedPlay(std::string mode) : mode_(std::move(mode)), folder_("shipped-" + mode_) {}

    // Runs the mode with `args` (the store in the scratch folder unless they name one; every
    // kind of transcript line unless they pick with --log) and returns the transcript lines;
    // fills `dump`. The run must end with `exitCode`, and with nothing on the error stream when
    // that is 0.
    std::vector<std::string> RunLines(std::vector<std::string> args, int exitCode = 0) {
        std::string dumpFile = folder_ / "dump.json";
        args.insert(args.end(), {"--mode", mode_, "--dump", dumpFile});
        if (std::find(args.begin(), args.end(), "--store") == args.end())
            args.insert(args.end(), {"--store", store()});
        if (std::find(args.begin(), args.end(), "--log") == args.end())
            args.insert(args.end(), {"--log", "all"});
        BinaryResult r = RunArcadeBinary(args, folder_);
        EXPECT_EQ(r.exitCode, exitCode) << r.err;
        if (exitCode == 0) {
            EXPECT_EQ(r.err, "");
        }
        dump = nlohmann::json::parse(testing_support::ReadText(dumpFile));
        return Lines(r.out);
    }

    // The same, returning the transcript without frame numbers.
    std::vector<std::string> Run(std::vector<std::string> args) {
        return Texts(RunLines(std::move(args)));
    }

    // Plays build index `scene` with a shipped script (none: the run idles) and returns the
    // transcript lines. `more` adds options.
    std::vector<std::string> Play(const std::string& script, int scene,
                                  const std::vector<std::string>& inspect,
                                  const std::vector<std::string>& more = {}) {
        std::vector<std::string> args = {"--scene", std::to_string(scene)};
        if (!script.empty()) args.insert(args.end(), {"--script", Script(script)});
        args.insert(args.end(), more.begin(), more.end());
        return RunLines(WithInspected(args, inspect));
    }

    static std::vector<std::string> WithInspected(std::vector<std::string> args,
                                                  const std::vector<std::string>& inspect) {
        for (const std::string& path : inspect) args.insert(args.end(), {"--inspect", path});
        return args;
    }

    std::string Script(const std::string& name) const {
        return std::string(ARCADE_ASSETS_DIR) + "/" + mode_ + "/inputs/" + name;
    }
    std::string store() const { return folder_ / "progress.sqlite"; }

    // The transcript without frame numbers, so the test reads as the path of the run.
    static std::vector<std::string> Texts(const std::vector<std::string>& lines) {
        std::vector<std::string> texts;
        for (const std::string& line : lines) texts.push_back(line.substr(line.find("] ") + 2));
        return texts;
    }

    static void ExpectInOrder(const std::vector<std::string>& texts,
                              const std::vector<std::string>& expected) {
        auto at = texts.begin();
        for (const std::string& line : expected) {
            at = std::find(at, texts.end(), line);
            ASSERT_NE(at, texts.end()) << "missing, or out of order: " << line;
            ++at;
        }
    }

    static long Count(const std::vector<std::string>& texts, const std::string& line) {
        return std::count(texts.begin(), texts.end(), line);
    }

    // An inspected object's component, as the dump has it.
    nlohmann::json Component(const std::string& path, const std::string& type) {
        for (const nlohmann::json& component : dump["objects"][path]["components"])
            if (component["type"] == type) return component;
        ADD_FAILURE() << path << " has no " << type;
        return nullptr;
    }

    // A reflected field of an inspected object's component.
    nlohmann::json Field(const std::string& path, const std::string& type,
                         const std::string& field) {
        nlohmann::json component = Component(path, type);
        return component.is_null() ? nullptr : component[field];
    }

    nlohmann::json dump;
    const std::string mode_;
    support::ScratchFolder folder_;
};

}  // namespace app_tests
