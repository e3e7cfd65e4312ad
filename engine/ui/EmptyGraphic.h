#pragma once

#include "engine/ui/Graphic.h"

namespace rb {

// Takes pointer hits over its rectangle and draws nothing: an invisible touch zone.
class EmptyGraphic : public Graphic {
public:
    void PopulateMesh(UiMesh&) override {}
};

} // namespace rb
