#pragma once

#include "core/ObjectWithCompleteState.h"
#include "engine/math/Bounds.h"
#include "engine/scene/EventList.h"

#include <vector>

namespace rb {

class Renderer;
class TextRenderer;

// Completed once finders (CanFindObjects) cover enough of it in one frame: the covered area summed
// over the finders that worked in that frame, against its area times both tolerances.
class CanBeFound : public ObjectWithCompleteState {
public:
    // Every enabled instance.
    static const std::vector<Handle<CanBeFound>>& AllKnown() { return allKnown; }

    Handle<Object> foundMark; // hidden at start, shown when found
    float overlapArea = 0;    // covered in the current frame; finders reset it late in the frame
    EventList OnFound;
    float Tolerance = 1; // factor on the share of its area that must be covered

    bool IsCompleted() const override { return _found; }
    void Found();
    bool IsText() const;
    // Centred on its position with the text's rendered size, depth 0.
    Bounds TextBounds() const;
    // Its text's bounds for a text, else its renderer's; none (zero size) without either.
    Bounds FindBounds() const;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Handle<TextRenderer> _text;
    Handle<Renderer> r;
    bool _found = false;
    static inline std::vector<Handle<CanBeFound>> allKnown;
};

} // namespace rb
