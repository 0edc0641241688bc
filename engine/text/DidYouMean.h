#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The end of an error line about a name nobody knows: `; did you mean "levelCount"?`, naming
// the known names nearest to `unknown` by edit distance (letter case not counting; up to three
// when they tie), or empty when none is near enough to be a slip of the keyboard.
std::string DidYouMean(std::string_view unknown, const std::vector<std::string>& known);

}  // namespace engine
