#pragma once

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace rb {

class Object;
class TextRenderer;

// Keeps two lamp icons at either end of a text, `padding` beyond its rendered width.
class TextHint : public Component {
public:
    Handle<TextRenderer> txt;
    Handle<Object> lamp1; // right of the text
    Handle<Object> lamp2; // left of it
    float padding = 40;

    void Update() override;
};

} // namespace rb
