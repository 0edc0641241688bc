#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace arcade {

// A file the run writes, and the option that named it (for messages).
struct OutputFile {
    std::string path;
    const char* option;
};

// Before anything runs: each output must be a regular file that can be written, or a new file
// in a folder that can take it, and no two may be one file (links followed), else BadInput.
// Nothing is created. An empty path is skipped.
void CheckOutputFiles(const std::vector<OutputFile>& outputs);

// Whether two paths name one file, through symbolic and hard links.
bool SameFile(const std::string& a, const std::string& b);

// Writes the whole of an output at once, so a failed write leaves no partial or empty file;
// BadInput naming the option when it cannot.
void WriteOutputFile(const OutputFile& output, std::string_view bytes);

}  // namespace arcade
