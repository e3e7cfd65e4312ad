/*
 * Stacks children downwards as one block: PreferredSize measures the block and ArrangeChildren
 * places it, both measuring the children with RectIn.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace rb {

Vec2 VerticalLayoutGroup::PreferredSize() const {
    const std::vector<RectTransform*>& children = LaidOutChildren();
    Rect area = OwnRect();
    float width = 0, height = 0;
    for (const RectTransform* child : children) {
        Vec2 size = child->RectIn(area).Size();
        width = std::max(width, size.x);
        height += size.y;
    }
    // Skipped when empty because the unsigned size() - 1 would wrap round to a huge gap count.
    if (!children.empty()) height += spacing * static_cast<float>(children.size() - 1);
    return {padding.Horizontal() + width, padding.Vertical() + height};
}

void VerticalLayoutGroup::ArrangeChildren() {
    const auto* self = GetComponent<RectTransform>();
    if (!self) return;
    Rect area = self->GetRect();
    float innerWidth = area.width - padding.Horizontal();
    float blockHeight = PreferredSize().y - padding.Vertical();
    // The height left over is shared out by alignment: 200 high with 10 of padding at each end and
    // a block of 100 leaves 80, so a share of 0.5 starts at 10 + 40 = 50.
    float y = padding.top + (area.height - padding.Vertical() - blockHeight) * AlignmentShareY();
    for (RectTransform* child : LaidOutChildren()) {
        Vec2 size = child->RectIn(area).Size();
        if (childControlWidth) size.x = innerWidth;
        float x = padding.left + (innerWidth - size.x) * AlignmentShareX();
        child->PlaceFromTopLeftIn(area, x, y, size);
        y += size.y + spacing;
    }
}

} // namespace rb
