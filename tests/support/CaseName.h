#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <string_view>

namespace testing_support {

// Names each case of a parameterised test after its `name` field.
struct CaseName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return std::string(info.param.name);
    }
};

// Names each case of screen sizes as "540x960", after its `width` and `height`.
struct SizeCaseName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
    }
};

// A case name made of a text the case holds (a script, an input): its words and numbers run
// together, each word capitalised, `{"frame": 1, "key": "Lft"}` as "Frame1KeyLft".
inline std::string NameFromText(std::string_view text) {
    constexpr size_t kLongest = 64;
    std::string name;
    bool wordStarts = true;
    for (char c : text) {
        if (name.size() == kLongest) break;
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            wordStarts = true;
            continue;
        }
        name += wordStarts ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        wordStarts = false;
    }
    return name.empty() ? "Empty" : name;
}

// Names each case after its text, `Text` a member of the case or a function of it, behind its
// place in the table: two texts may differ only in their punctuation.
template <auto Text>
struct TextCaseName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return std::to_string(info.index) + "_" + NameFromText(std::invoke(Text, info.param));
    }
};

}  // namespace testing_support
