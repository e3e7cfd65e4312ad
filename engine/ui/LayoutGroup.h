#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/text/TextAlignment.h"
#include "engine/ui/RectOffset.h"

#include <vector>

namespace rb {

class RectTransform;

// Places the active children of its object every frame while enabled, in the layout pass (after
// LateUpdate, before end-of-frame routines), so positions set by code on those children do not
// last. Disabled, it leaves them where they are. childAlignment places the block of children inside
// the padded rectangle when it is smaller.
class LayoutGroup : public Component {
public:
    RectOffset padding;
    TextAlignment childAlignment = TextAlignment::TopLeft;

    virtual void ArrangeChildren() = 0;
    // The size the children need, padding included.
    virtual Vec2 PreferredSize() const = 0;

protected:
    // The active children with a RectTransform, in order; the list is valid until the next call.
    const std::vector<RectTransform*>& LaidOutChildren() const;
    // The share (0 left/top .. 1 right/bottom) of spare room put before the block.
    float AlignmentShareX() const { return static_cast<int>(childAlignment) % 3 * 0.5f; }
    float AlignmentShareY() const { return static_cast<int>(childAlignment) / 3 * 0.5f; }
    // The rectangle the children are placed in: this object's own.
    Rect OwnRect() const;

private:
    mutable std::vector<RectTransform*> laidOut;
};

} // namespace rb
