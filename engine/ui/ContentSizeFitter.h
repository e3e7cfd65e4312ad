#pragma once

#include "engine/scene/Component.h"

namespace rb {

// Sizes its rectangle to the preferred size of the layout group on the same object, per axis, in
// the layout pass before that group arranges its children (a scroll view's content).
class ContentSizeFitter : public Component {
public:
    enum class FitMode { Unconstrained, PreferredSize };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void Fit();
};

} // namespace rb
