#pragma once

#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/ui/RichText.h"

namespace engine {

// Anything drawn with a colour; fades change only the alpha.
class Graphic : public Component {
public:
    static void Register(Registry& registry);

    Color color;
};

// Plain canvas text.
class TextLabel : public Graphic {
public:
    static void Register(Registry& registry);

    std::string text;
    float fontSize = 32;
};

// Canvas text that understands <size=..> and inline <sprite=N> tags.
class RichTextLabel : public Graphic {
public:
    static void Register(Registry& registry);

    std::string text;
    float fontSize = 32;
    // The text parsed for drawing (see ParseRichText).
    std::vector<RichTextRun> Runs() const;
};

// Text placed in the world.
class TextLabel3D : public Graphic {
public:
    static void Register(Registry& registry);

    std::string text;
    float fontSize = 8;
    // Drawn a tenth of its font size tall, in world units.
    float worldSize() const { return fontSize * 0.1f; }
};

// An image with a sprite and a fill amount from 0 (empty) to 1 (full).
class Image : public Graphic {
public:
    static void Register(Registry& registry);

    std::string sprite;
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);

private:
    float fillAmount_ = 1;
};

}  // namespace engine
