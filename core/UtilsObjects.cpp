// The Utils helpers that work on scene objects, meshes, textures and UI rectangles.
#include "core/Utils.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/tween/ObjectTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace rb {

// Stops at the first hit, so at most one object is switched off per call, and scenes that are not
// live are passed over.
void Utils::DeactivateFirstFound(const std::function<const Component*(const Object& root)>& find) {
    SceneManager& scenes = Engine::Instance().Scenes();
    for (int i = 0; i < scenes.SceneCount(); ++i) {
        const Scene& scene = *scenes.GetSceneAt(i);
        if (!scene.IsLive()) continue;
        for (int r = 0; r < scene.RootCount(); ++r) {
            if (const Component* found = find(*scene.GetRoot(r))) {
                // The object carrying the component, which may lie deep below the root that was
                // searched.
                found->GetObject().SetActive(false);
                return;
            }
        }
    }
}

void Utils::DrawBoundsGizmo(const Bounds& bb, const Color& color) {
    // The corners run from the minimum through (max x, min y) around the rectangle; z is ignored.
    const Vec3 min = bb.Min(), max = bb.Max();
    Log::Info("gizmo: rectangle ({}, {}) - ({}, {}) - ({}, {}) - ({}, {}) in rgba({}, {}, {}, {})", min.x,
              min.y, max.x, min.y, max.x, max.y, min.x, max.y, color.r, color.g, color.b, color.a);
}

void Utils::ShowAndScaleWithAnimation(Object& object, const Vec3& scaleFrom, const Vec3& scaleTo, float dur) {
    object.SetActive(true);
    // ScaleTo is given only the target, so the starting scale has to be on the transform before it
    // is called.
    object.GetTransform().SetLocalScale(scaleFrom);
    ScaleTo(object, scaleTo, dur);
}

Routine Utils::FadeTo(Handle<Image> image, float a, float duration) {
    // The coroutine is a lambda's, as clang 14 fails on a free or static coroutine built with both its
    // function sanitizer and coverage ("Cannot represent a difference across sections"). It captures
    // nothing, so it outlives the lambda safely.
    return [](Handle<Image> image, float a, float duration) -> Routine {
        Image* start = image.Get();
        if (!start) co_return;
        // Read once, so each step is measured from the starting alpha, not from the previous
        // step's result. From 1 to 0 over 2 seconds, 0.5 seconds elapsed gives t = 0.25 and alpha
        // 0.75.
        float from = start->color.a;
        float elapsed = 0;
        while (true) {
            co_await EndOfFrame();
            // The handle is resolved again after each wait because the image may have gone in the
            // meantime; the fade then just ends.
            Image* current = image.Get();
            if (!current) co_return;
            elapsed += Time::DeltaTime();
            // A duration of zero or less skips the division and reaches the target at the first
            // frame end. The clamp keeps a long last frame from overshooting.
            float t = duration > 0 ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
            current->color.a = from + (a - from) * t;
            if (elapsed >= duration) co_return;
        }
    }(image, a, duration);
}

MeshRenderer* Utils::CreateNewMeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> mat) {
    Scene* scene = Engine::Instance().Scenes().ActiveScene();
    // With no active scene, one is made so that the new object has somewhere to live.
    if (!scene) scene = Engine::Instance().Scenes().CreateScene("Untitled");
    auto* renderer = scene->CreateObject("Mesh")->AddComponent<MeshRenderer>();
    renderer->SetMesh(std::move(mesh));
    renderer->sharedMaterial = std::move(mat);
    return renderer;
}

std::shared_ptr<Mesh> Utils::CloneMesh(const Mesh& src) {
    auto copy = std::make_shared<Mesh>(src);
    // Works the bounds out from the copied mesh instead of relying on those that came with src.
    copy->RecalculateBounds();
    return copy;
}

Vec2 Utils::GetMeshAveragePosition(const Mesh& m) {
    const std::vector<Vec3>& positions = m.Positions();
    // Guards the division by the vertex count below.
    if (positions.empty()) return {0, 0};
    Vec2 sum;
    for (const Vec3& p : positions)
        sum += p.XY();
    // A plain mean over vertices, not weighted by triangle area, so a position listed twice counts
    // twice.
    return sum / static_cast<float>(positions.size());
}

std::shared_ptr<Texture> Utils::LoadTexture(const std::string& path) {
    std::string error;
    // The error text is dropped here; callers learn of a failure only from the null result.
    return Texture::Load(path, error);
}

std::shared_ptr<Texture> Utils::ScaleTexture(const Texture& source, int w, int h) {
    // Created at the clamped size, so the overload below finds matching dimensions and fills it
    // without replacing its pixels.
    auto result = Texture::Create(std::max(1, w), std::max(1, h), source.Format());
    ScaleTexture(*result, source, w, h);
    return result;
}

// Source and result must be different textures, as pixels are written while later ones are still
// being sampled.
void Utils::ScaleTexture(Texture& result, const Texture& source, int w, int h) {
    w = std::max(1, w);
    h = std::max(1, h);
    if (result.Width() != w || result.Height() != h) {
        // Bytes per texel, for sizing the new buffer: 3 x 2 in RGBA8 takes 24 bytes.
        size_t texel = source.Format() == TextureFormat::RGBA8 ? 4 : 1;
        result.Replace(w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * texel));
    }
    auto sample = [&](float u, float v) {
        // Texel centres lie at half positions, hence the 0.5: with a width of 4, u = 0.5 gives x =
        // 1.5, an even blend of texels 1 and 2.
        float x = u * static_cast<float>(source.Width()) - 0.5f,
              y = v * static_cast<float>(source.Height()) - 0.5f;
        int x0 = std::clamp(static_cast<int>(std::floor(x)), 0, source.Width() - 1);
        int y0 = std::clamp(static_cast<int>(std::floor(y)), 0, source.Height() - 1);
        int x1 = std::min(x0 + 1, source.Width() - 1), y1 = std::min(y0 + 1, source.Height() - 1);
        // Before the first centre x is negative while x0 is held at 0; clamping the fraction
        // repeats the edge texel instead of extrapolating.
        float fx = std::clamp(x - static_cast<float>(x0), 0.0f, 1.0f);
        float fy = std::clamp(y - static_cast<float>(y0), 0.0f, 1.0f);
        Color top = Color::Lerp(source.GetPixel(x0, y0), source.GetPixel(x1, y0), fx);
        Color bottom = Color::Lerp(source.GetPixel(x0, y1), source.GetPixel(x1, y1), fx);
        return Color::Lerp(top, bottom, fy);
    };
    for (int i = 0; i < w * h; ++i) {
        int x = i % w, y = i / w;
        result.SetPixel(x, y,
                        sample(static_cast<float>(x) / static_cast<float>(w),
                               static_cast<float>(y) / static_cast<float>(h)));
    }
}

Rect Utils::RectTransformToScreenSpace(const RectTransform& rt) {
    Vec3 scale = rt.GetTransform().LossyScale();
    Vec2 size{rt.Size().x * scale.x, rt.Size().y * scale.y};
    Vec3 position = rt.GetTransform().Position();
    // Treats the position as the rectangle's centre and ignores rotation: size 4 x 2 at scale 2
    // about (10,5) gives corner (6,3) and size 8 x 4.
    return {position.x - size.x * 0.5f, position.y - size.y * 0.5f, size.x, size.y};
}

} // namespace rb
