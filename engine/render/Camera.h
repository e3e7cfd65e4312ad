#pragma once

#include "engine/events/Event.h"
#include "engine/events/Subscription.h"
#include "engine/math/Color.h"
#include "engine/math/Mat4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldCodec.h"

#include <functional>
#include <list>
#include <memory>

namespace rb {

class RenderTexture;

enum class CameraClearFlags { SolidColor, Depth, Nothing };
template <> struct EnumNames<CameraClearFlags> {
    static constexpr std::pair<const char*, CameraClearFlags> values[] = {
        {"SolidColor", CameraClearFlags::SolidColor},
        {"Depth", CameraClearFlags::Depth},
        {"Nothing", CameraClearFlags::Nothing}};
};

// Depth: the camera draws into a texture with a depth buffer, which image effects (and anything
// drawn after this camera) read as the global texture "_CameraDepthTexture".
enum class DepthTextureMode { None, Depth };
template <> struct EnumNames<DepthTextureMode> {
    static constexpr std::pair<const char*, DepthTextureMode> values[] = {{"None", DepthTextureMode::None},
                                                                          {"Depth", DepthTextureMode::Depth}};
};

// An orthographic camera looking along its object's forward axis (+z): smaller z is nearer.
// Screen points are pixels from the lower-left corner of the window (or target texture); viewport
// points are 0..1 over the camera's rectangle; in both, z is the distance in front of the camera.
class Camera : public Component {
public:
    float orthographicSize = 284; // half the visible height, world units
    Color backgroundColor{0.1f, 0.1f, 0.12f, 1};
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    float depth = 0;                    // cameras draw in increasing depth
    unsigned cullingMask = 0xFFFFFFFFu; // object layers drawn
    Rect viewportRect{0, 0, 1, 1};
    std::shared_ptr<RenderTexture> targetTexture; // null: the screen
    DepthTextureMode depthTextureMode = DepthTextureMode::None;

    // The enabled camera on an object tagged "MainCamera", else the first enabled camera; null if none.
    static Camera* Main();
    // The camera drawing right now (inside its hooks), else null.
    static Camera* Current();

    int PixelWidth() const;
    int PixelHeight() const;
    Rect PixelRect() const;
    float Aspect() const;

    Mat4 WorldToCameraMatrix() const;
    Mat4 ProjectionMatrix() const;
    Mat4 ViewProjectionMatrix() const { return ProjectionMatrix() * WorldToCameraMatrix(); }

    Vec3 ScreenToViewportPoint(const Vec3& screen) const;
    Vec3 ViewportToScreenPoint(const Vec3& viewport) const;
    Vec3 ViewportToWorldPoint(const Vec3& viewport) const;
    Vec3 WorldToViewportPoint(const Vec3& world) const;
    Vec3 ScreenToWorldPoint(const Vec3& screen) const {
        return ViewportToWorldPoint(ScreenToViewportPoint(screen));
    }
    Vec3 WorldToScreenPoint(const Vec3& world) const {
        return ViewportToScreenPoint(WorldToViewportPoint(world));
    }

    // Raised after the clear, before any renderer draws (extra targets, global textures).
    Event<Camera&>& BeforeOpaque() { return beforeOpaque; }
    // Raised after the "Geometry" renderers drew and before the "Transparent" ones (sprites,
    // texts, lines): what is drawn here lies over the opaque scene and under everything see-through.
    Event<Camera&>& AfterOpaque() { return afterOpaque; }
    // Raised after the renderers drew, with this camera still current: immediate-mode drawing.
    Event<Camera&>& AfterRender() { return afterRender; }

    // With image effects the camera draws into a temporary texture and the effects run in the
    // order they were added, each making its destination from its source (e.g. with Render::Blit):
    // the first reads the camera's picture, the last writes the camera's destination (null: the
    // screen), the ones between get temporary textures of the same size. The effect stays until
    // the subscription is reset.
    using ImageEffect = std::function<void(const std::shared_ptr<RenderTexture>& source,
                                           const std::shared_ptr<RenderTexture>& destination)>;
    [[nodiscard]] Subscription AddImageEffect(ImageEffect effect);
    bool HasImageEffects() const;
    // Renderer side: makes destination from the camera's picture in source through the effects
    // (a plain copy without any). Effects removed during the run are skipped from then on.
    void ApplyImageEffects(const std::shared_ptr<RenderTexture>& source,
                           const std::shared_ptr<RenderTexture>& destination);

    void OnEnable() override;
    void OnDisable() override;

private:
    struct EffectEntry {
        int id;
        ImageEffect effect;
        bool removed = false;
    };
    Event<Camera&> beforeOpaque;
    Event<Camera&> afterOpaque;
    Event<Camera&> afterRender;
    // A list: an effect may add or remove effects while it runs.
    std::list<EffectEntry> imageEffects;
    int nextEffectId = 0;
    bool applyingEffects = false;
};

} // namespace rb
