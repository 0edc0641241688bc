#pragma once

#include <string>

namespace engine {

class Registry;
struct TypeInfo;

// The reference of component types for level makers, in Markdown: per type its scene fields
// (type and default), its state (what only the game writes) and its bindable methods.
std::string DescribeTypes(const Registry& registry);
std::string DescribeType(const Registry& registry, const TypeInfo& type);

}  // namespace engine
