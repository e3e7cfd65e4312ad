/*
 * Reads and writes an object's colour through the first drawing component found. Both functions
 * test the component types in the same order, so a write changes the component that a read
 * reports.
 */
#include "engine/ui/ObjectColor.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/Object.h"
#include "engine/ui/Graphic.h"

namespace rb {

std::optional<Color> ReadObjectColor(const Object& o) {
    if (auto* sprite = o.GetComponent<SpriteRenderer>()) return sprite->color;
    if (auto* text = o.GetComponent<TextRenderer>()) return text->GetColor();
    if (auto* graphic = o.GetComponent<Graphic>()) return graphic->color;
    // An empty optional keeps "nothing draws" apart from every real colour, black and fully
    // transparent included.
    return std::nullopt;
}

bool WriteObjectColor(Object& o, const Color& color) {
    if (auto* sprite = o.GetComponent<SpriteRenderer>()) {
        sprite->color = color;
    } else if (auto* text = o.GetComponent<TextRenderer>()) {
        text->SetColor(color);
    } else if (auto* graphic = o.GetComponent<Graphic>()) {
        graphic->SetColor(color);
    } else {
        return false;
    }
    return true;
}

} // namespace rb
