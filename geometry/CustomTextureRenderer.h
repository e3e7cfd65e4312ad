#pragma once

#include "engine/events/Subscription.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldCodec.h"

#include <memory>
#include <string>
#include <vector>

namespace rb {

class Camera;
class RenderTexture;

// Owns the screen-size painted texture. Whenever a camera is about to draw this object, the
// marked objects are drawn into the texture before that camera's opaque pass, and the texture is
// published to every shader as RenderTextureName. With AccumulateRendering what was drawn stays
// (trails); ClearNextTime wipes it once.
class CustomTextureRenderer : public Component {
public:
    std::string RenderTextureName = "_BloomTex";
    bool AccumulateRendering = false;
    bool ClearNextTime = true;
    TextureFormat format = TextureFormat::RGBA8;
    bool useDepth = true;
    std::shared_ptr<RenderTexture> renderTexture; // made when the scene starts, screen size

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend void RegisterDrawingComponents();
    // A camera that carries the drawing: its opaque-stage hook, live while it is listed.
    struct CameraBuffer {
        Handle<Camera> camera;
        Subscription beforeOpaque;
    };

    void Cleanup();
    void OnWillRender(Camera& camera);
    void Record(Camera& camera);

    std::vector<CameraBuffer> m_Cameras;
    Subscription willRender;
};

} // namespace rb
