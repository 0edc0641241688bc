#pragma once

#include <array>

namespace game {

// The bots' display names.
struct Names {
    static constexpr std::array<const char*, 5> BotNames = {"Tobrin", "Kelvo", "Marel", "Doruv",
                                                            "Selwyn"};
};

}  // namespace game
