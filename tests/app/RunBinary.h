#pragma once

#include <string>
#include <vector>

#include "support/ScratchFolder.h"

namespace app_tests {

struct BinaryResult {
    int exitCode = -1;
    std::string out, err;
};

// Runs the built `arcade` with `args` (and `env` in front, e.g. "ARCADE_ASSETS=/x"; and the
// `launcher` command in front of the binary, e.g. {"setpriv", ...}); its output goes through
// files in `folder`.
BinaryResult RunArcadeBinary(const std::vector<std::string>& args,
                             const support::ScratchFolder& folder, const std::string& env = "",
                             const std::vector<std::string>& launcher = {});

std::vector<std::string> Lines(const std::string& text);
// Single-quoted for a POSIX shell.
std::string ShellQuote(const std::string& text);

}  // namespace app_tests
