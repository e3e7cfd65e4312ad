#pragma once

#include "engine/platform/Window.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Render.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/fluid/FluidWorldFixture.h"

#include <memory>
#include <string>

namespace rb::testing {

// A fluid scene drawn through Mesa's software GL (SDL_VIDEODRIVER=offscreen) by a camera that
// shows one world unit per pixel, the origin at the centre of a 160 by 284 window.
class FluidDrawingFixture : public FluidWorldFixture {
protected:
    static constexpr int kWidth = 160, kHeight = 284;

    void SetUp() override {
        FluidWorldFixture::SetUp();
        RegisterRenderComponents();
        WindowSettings settings;
        settings.headless = true;
        settings.width = kWidth;
        settings.height = kHeight;
        std::string error;
        window = Window::Open(settings, error);
        ASSERT_TRUE(window) << error;
        Object* eye = scene->CreateObject("Camera");
        eye->GetTransform().SetLocalPosition({0, 0, -10});
        camera = eye->AddComponent<Camera>();
        camera->orthographicSize = kHeight / 2.f;
        camera->backgroundColor = Color::Black();
    }
    void TearDown() override {
        Engine::Reset();
        window.reset();
    }

    static std::shared_ptr<Material> LoadMaterial(const std::string& path) {
        std::string error;
        auto material = Material::Load(path, error);
        EXPECT_TRUE(material) << error;
        return material;
    }
    // A square sprite of side `side` world units: a picture, or (clear) a renderer the camera sees.
    Object* Square(const std::string& name, Vec3 at, float side, const Color& color) {
        Object* o = scene->CreateObject(name);
        o->GetTransform().SetLocalPosition(at);
        o->GetTransform().SetLocalScale({side, side, 1});
        auto* r = o->AddComponent<SpriteRenderer>();
        auto white = Texture::Create(1, 1);
        white->SetPixel(0, 0, Color::White());
        r->sprite = Sprite::Create(white, SpriteSettings{});
        r->color = color;
        return o;
    }
    // The texel of `target` (null: the screen) at (u, v) in 0..1 from the lower-left corner.
    static Color TexelAt(const std::shared_ptr<RenderTexture>& target, float u, float v) {
        Render::SetRenderTarget(target);
        Bitmap image;
        EXPECT_TRUE(Render::ReadPixels(image));
        Render::SetRenderTarget(nullptr);
        const int x = std::clamp(int(u * float(image.width)), 0, image.width - 1);
        const int y = std::clamp(int(v * float(image.height)), 0, image.height - 1);
        return image.GetPixel(x, image.height - 1 - y);
    }
    // The screen pixel at world (x, y).
    static Color ScreenAt(float x, float y) {
        return TexelAt(nullptr, (x + kWidth / 2.f) / kWidth, (y + kHeight / 2.f) / kHeight);
    }

    std::unique_ptr<Window> window;
    Camera* camera = nullptr;
};

} // namespace rb::testing
