// libFuzzer target: template files. A refusal by the reader's own error is a good outcome; a crash,
// a sanitizer report, a hang or any other exception is a finding.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/ReaderHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::TemplateReader reader;
    reader.Read(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
