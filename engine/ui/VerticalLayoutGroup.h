#pragma once

#include "engine/ui/LayoutGroup.h"

namespace rb {

// Stacks children top to bottom, spacing apart, each keeping its own height. With
// childControlWidth each is stretched to the padded width; otherwise it keeps its width and
// childAlignment places it across.
class VerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = true;

    void ArrangeChildren() override;
    Vec2 PreferredSize() const override;
};

} // namespace rb
