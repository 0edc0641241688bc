#pragma once

#include <span>

#include <nlohmann/json.hpp>

#include "engine/reflect/LoadContext.h"

namespace engine {

// Scene files name enumeration values ("sphere", "floating") rather than numbering them:
// the index of `value` among `names`, or a load failure that lists them.
int ReadEnumName(const nlohmann::json& value, std::span<const char* const> names, LoadContext& context);

}  // namespace engine
