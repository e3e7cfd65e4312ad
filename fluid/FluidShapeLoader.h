#pragma once

#include "engine/assets/ByteAsset.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

#include <memory>

namespace rb {

class Fluid;

// Places a stored fluid shape at its own position when the level starts, with springs that hold the
// shape together, then hides its own renderer (it only marks the spot in the editor).
class FluidShapeLoader : public Component {
public:
    std::shared_ptr<const ByteAsset> shape;
    Handle<Fluid> fluid;
    bool loadSringLinks = true;

    void Start() override;
};

} // namespace rb
