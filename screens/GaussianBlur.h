#pragma once

#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"
#include "screens/DownSampleMode.h"

#include <memory>
#include <string>

namespace rb {

class Material;
class RenderTexture;

// A full-screen blur of its camera's picture, composited with the sharp picture through a
// depth-of-field material. It switches itself off in every update, so each enabling that comes
// after the update step blurs one frame.
class GaussianBlur : public Component {
public:
    float dofIllum = 1.5f;
    float dofOffset = 0;
    std::string shader = "Hidden/GaussianBlur";   // passes: 0 quarter-size copy, 1 and 2 the blur
    std::string opShader = "Hidden/DepthOfField"; // reads the blurred "_A" and the sharp "_B"
    DownSampleMode _downSampleMode = DownSampleMode::Quarter;
    int iteration = 4;

    struct Size {
        int width = 0, height = 0;
    };
    // The size the blur works at for a picture of width x height.
    static Size WorkingSize(DownSampleMode mode, int width, int height);
    void RenderImage(const std::shared_ptr<RenderTexture>& source,
                     const std::shared_ptr<RenderTexture>& destination);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    std::shared_ptr<Material> material;   // made on first use, not saved with the scene
    std::shared_ptr<Material> opMaterial; // made at each enabling
    Subscription effect;
};

} // namespace rb
