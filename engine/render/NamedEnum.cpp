/*
 * Turns a JSON string into its position in a list of names by a linear, case-sensitive search,
 * where the first match wins.
 */
#include "engine/render/NamedEnum.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/reflect/FieldCodec.h"

namespace engine {

int ReadEnumName(const nlohmann::json& value, std::span<const char* const> names, LoadContext& context) {
    if (value.is_string())
        for (size_t i = 0; i < names.size(); ++i)
            if (value.get<std::string>() == names[i]) return static_cast<int>(i);
    // No return follows, so this relies on Fail not coming back.
    context.Fail(fmt::format("expected one of {}, found {}", fmt::join(names, ", "),
                             value.is_string() ? "\"" + value.get<std::string>() + "\"" : JsonTypeName(value)));
}

}  // namespace engine
