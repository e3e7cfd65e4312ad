#pragma once

#include "engine/events/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Mat4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldCodec.h"

#include <functional>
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
    // Raised after the renderers drew, with this camera still current: immediate-mode drawing.
    Event<Camera&>& AfterRender() { return afterRender; }
    // When set, the camera draws into a temporary texture and the effect must produce the final
    // image from it into the destination (null destination: the screen), e.g. with Render::Blit.
    using ImageEffect = std::function<void(const std::shared_ptr<RenderTexture>& source,
                                           const std::shared_ptr<RenderTexture>& destination)>;
    void SetImageEffect(ImageEffect effect) { imageEffect = std::move(effect); }
    const ImageEffect& GetImageEffect() const { return imageEffect; }

    void OnEnable() override;
    void OnDisable() override;

private:
    Event<Camera&> beforeOpaque;
    Event<Camera&> afterRender;
    ImageEffect imageEffect;
};

} // namespace rb
