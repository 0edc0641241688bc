#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class TextLabel;
class Image;
}  // namespace engine

namespace game {

// The in-race panel of places: keeps its three labels showing the names `a`, `b` and `c`.
class InGame : public engine::Component {
public:
    std::vector<engine::Ref<engine::TextLabel>> namesTxt;
    engine::Ref<engine::Image> thirdPlaceImg;
    std::string a, b, c;

    static void Register(engine::Registry& registry);

    void Update() override;
};

}  // namespace game
