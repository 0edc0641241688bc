/*
 * Vets the paths a run will write to before it starts, then writes each one by replacing the whole
 * file. CheckOutputFiles puts each path through CheckOne and compares it with the earlier ones
 * through SameFile. The check reserves nothing, so WriteOutputFile can still fail later and
 * reports that as BadInput too.
 */
#include "app/OutputFiles.h"

#include <fmt/format.h>
#include <unistd.h>

#include <filesystem>
#include <limits>

#include "app/BadInput.h"
#include "engine/platform/Files.h"

namespace arcade {

namespace fs = std::filesystem;

namespace {

BadInput CannotWrite(const OutputFile& output, const std::string& why = {}) {
    return BadInput(fmt::format("{}: cannot write to {}{}", output.option, output.path,
                                why.empty() ? "" : " (" + why + ")"));
}

void CheckOne(const OutputFile& output) {
    std::error_code ec;
    if (fs::exists(output.path, ec)) {
        // A rename over it would replace a device, and a folder cannot be written.
        if (auto problem =
                engine::CheckRegularFile(output.path, std::numeric_limits<std::uintmax_t>::max()))
            throw BadInput(fmt::format("{}: {} {}", output.option, output.path, *problem));
        // Replacing a file by rename needs only a writable folder, so without this test a
        // read-only file would be overwritten.
        if (access(output.path.c_str(), W_OK) != 0) throw CannotWrite(output);
    }
    // The file is written beside itself and renamed, so its folder must take a new file.
    fs::path folder = fs::path(output.path).parent_path();
    // A bare name such as "out.json" has no parent part and means the current folder.
    if (folder.empty()) folder = ".";
    if (!fs::is_directory(folder, ec) || access(folder.c_str(), W_OK) != 0)
        throw CannotWrite(output);
}

}  // namespace

// Files that exist are compared by identity. If that finds no match, the normalized paths decide,
// which also covers files not made yet: "/tmp/a/../x.json" equals "/tmp/x.json" when /tmp/a does
// not exist. A path that cannot be resolved counts as different.
bool SameFile(const std::string& a, const std::string& b) {
    std::error_code ec;
    if (fs::equivalent(a, b, ec)) return true;
    fs::path first = fs::weakly_canonical(a, ec);
    if (ec) return false;
    fs::path second = fs::weakly_canonical(b, ec);
    return !ec && first == second;
}

void CheckOutputFiles(const std::vector<OutputFile>& outputs) {
    for (size_t i = 0; i < outputs.size(); ++i) {
        if (outputs[i].path.empty()) continue;
        CheckOne(outputs[i]);
        // Looking only at earlier entries tests each pair once: the third output is compared with
        // the first and second.
        for (size_t j = 0; j < i; ++j)
            if (!outputs[j].path.empty() && SameFile(outputs[i].path, outputs[j].path))
                throw BadInput(fmt::format("{} and {} both name {}; each needs a file of its own",
                                           outputs[j].option, outputs[i].option, outputs[i].path));
    }
}

void WriteOutputFile(const OutputFile& output, std::string_view bytes) {
    try {
        engine::ReplaceFile(output.path, bytes);
    } catch (const engine::FileError& e) {
        throw CannotWrite(output, e.what());
    }
}

}  // namespace arcade
