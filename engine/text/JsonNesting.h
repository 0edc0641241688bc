#pragma once

#include <string_view>

namespace engine {

// Deeper than any data file needs (the shipped ones nest 15 levels), shallow enough that the
// code walking a document, which recurses, never runs out of stack.
inline constexpr int kMaxJsonNesting = 100;

// Whether the JSON text has more than `limit` objects and arrays inside one another. Brackets
// inside strings do not count; the text need not be valid JSON.
bool NestsDeeperThan(std::string_view text, int limit);

}  // namespace engine
