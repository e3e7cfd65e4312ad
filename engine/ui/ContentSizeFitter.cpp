/*
 * Copies the preferred size of the layout group into the rectangle for the axes that ask for it,
 * and does nothing when either component is absent.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace rb {

void ContentSizeFitter::Fit() {
    auto* rect = GetComponent<RectTransform>();
    const auto* group = GetComponent<LayoutGroup>();
    if (!rect || !group) return;
    // Measured once before either axis is written, so a height that depends on the width is the
    // one for the old width.
    Vec2 preferred = group->PreferredSize();
    if (horizontalFit == FitMode::PreferredSize)
        rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, preferred.x);
    if (verticalFit == FitMode::PreferredSize)
        rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, preferred.y);
}

} // namespace rb
