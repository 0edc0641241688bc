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

// End to end: the built `arcade` plays one of a shipped game mode's input scripts on a fresh
// store; the test reads the transcript and the dump of the objects it inspected.
class ShippedPlay : public ::testing::Test {
protected:
    explicit ShippedPlay(std::string mode) : mode_(std::move(mode)), folder_("shipped-" + mode_) {}

    // Returns the transcript lines and fills `dump`. Without a script the run idles; `more`
    // adds options.
    std::vector<std::string> Play(const std::string& script, int scene,
                                  const std::vector<std::string>& inspect,
                                  const std::vector<std::string>& more = {}) {
        std::string dumpFile = folder_ / "dump.json";
        std::vector<std::string> args = {"--mode",  mode_,
                                         "--store", folder_ / "progress.sqlite",
                                         "--scene", std::to_string(scene),
                                         "--dump",  dumpFile};
        if (!script.empty()) {
            args.push_back("--script");
            args.push_back(script_folder() + script);
        }
        args.insert(args.end(), more.begin(), more.end());
        for (const std::string& path : inspect) {
            args.push_back("--inspect");
            args.push_back(path);
        }
        BinaryResult r = RunArcadeBinary(args, folder_);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.err, "");
        dump = nlohmann::json::parse(testing_support::ReadText(dumpFile));
        return Lines(r.out);
    }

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

    // A reflected field of an inspected object's component.
    nlohmann::json Field(const std::string& path, const std::string& type,
                         const std::string& field) {
        for (const nlohmann::json& component : dump["objects"][path]["components"])
            if (component["type"] == type) return component[field];
        ADD_FAILURE() << path << " has no " << type;
        return nullptr;
    }

    nlohmann::json dump;

private:
    std::string script_folder() const {
        return std::string(ARCADE_ASSETS_DIR) + "/" + mode_ + "/inputs/";
    }

    std::string mode_;
    support::ScratchFolder folder_;
};

}  // namespace app_tests
