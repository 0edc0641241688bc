#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace game {

// A checkpoint's number in the racing order, from 1; CheckPoints adds it.
class CurrentCheckPoint : public engine::Component {
public:
    int currenctCheckNumber = 0;

    static void Register(engine::Registry& registry);
};

// The name a numbered checkpoint goes by: "CheckPoint" and its number.
std::string CheckPointName(int number);

}  // namespace game
