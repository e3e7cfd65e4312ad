#pragma once

#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/scene/Component.h"

#include <memory>

namespace rb {

class Renderer;
class Texture;

// Feeds a picture, a tint and a vibrance to its renderer's shader every frame
// ("_TextureSample0", "_Color", "_Vibrance"). Its colour also tells whether a level is dark.
class VibranceMesh : public Component {
public:
    std::shared_ptr<Texture> texture;
    Color color = Color::White();
    float vibrance = 1;

    void Update() override;

private:
    Handle<Renderer> _renderer;
    MaterialPropertyBlock _propBlock;
};

} // namespace rb
