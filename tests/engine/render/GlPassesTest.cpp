/*
 * Renders small scenes into a headless window and compares single pixels, or one whole frame, with
 * colours worked out by hand. The fixture opens the window and sets up a black scene with one
 * camera; each test adds meshes or squares, steps the runner to draw a frame, and reads it back
 * through At. Tests that need special shaders write them into a ContentFolder first. Hooks and
 * image effects stay active as long as their Subscription is held, so tests switch them off by
 * assigning an empty one.
 */
#include "../ReferenceImage.h"
#include "ContentFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/platform/Window.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Camera.h"
#include "engine/render/Immediate.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Render.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace rb;

namespace {

// Mesa's software GL with no display, 160 x 284 pixels and world units, the camera at z = -10.
class GlPassesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Mesa's shader cache writes from a thread of its own, which may still run at exit while
        // the leak checker stops every thread, and the checker then crashes.
        setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
        RegisterRenderComponents();
        WindowSettings settings;
        settings.headless = true;
        settings.width = 160;
        settings.height = 284;
        std::string error;
        window = Window::Open(settings, error);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so tests can use scene and
        // camera without checking them.
        ASSERT_TRUE(window) << error;
        scene = Engine::Instance().Scenes().CreateScene("Passes");
        Object* eye = scene->CreateObject("Camera");
        eye->GetTransform().SetLocalPosition({0, 0, -10});
        camera = eye->AddComponent<Camera>();
        // Half the view's height: 284 units over 284 pixels makes one unit one pixel.
        camera->orthographicSize = 142;
        camera->backgroundColor = Color::Black();
    }

    // The pixel at world (x, y).
    Color At(float x, float y) {
        // Reads the whole frame back on each call. Bitmap rows count down from the top, so y is
        // flipped: world (0, 0) is column 80, row 284 - 1 - 142 = 141. Valid x runs from -80 to 79
        // and y from -142 to 141.
        Bitmap image;
        EXPECT_TRUE(Render::ReadPixels(image));
        return image.GetPixel(static_cast<int>(x + 80), static_cast<int>(image.height - 1 - (y + 142)));
    }

    // An axis-aligned quad from lo to hi at depth z, wound clockwise on screen unless reversed.
    static void AddQuad(Mesh& mesh, Vec2 lo, Vec2 hi, float z, const Color& color, bool reversed = false) {
        auto& p = mesh.EditPositions();
        auto& c = mesh.EditColors();
        // Taken before the corners are appended, so the new indices point at this quad and several
        // quads can share one mesh. The second quad, for example, starts at vertex 4.
        const uint32_t base = static_cast<uint32_t>(p.size());
        p.insert(p.end(), {{lo.x, lo.y, z}, {lo.x, hi.y, z}, {hi.x, hi.y, z}, {hi.x, lo.y, z}});
        c.insert(c.end(), 4, color);
        std::vector<uint32_t> indices = mesh.Indices();
        const std::vector<uint32_t> added =
            reversed ? std::vector<uint32_t>{0, 2, 1, 0, 3, 2} : std::vector<uint32_t>{0, 1, 2, 0, 2, 3};
        // The corners run lower left, upper left, upper right, lower right, so 0, 1, 2 turns
        // clockwise. The reversed list swaps the last two corners of each triangle.
        for (uint32_t i : added)
            indices.push_back(base + i);
        mesh.SetIndices(std::move(indices));
    }

    MeshRenderer* MeshObject(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material) {
        // AddQuad and the hand-built paper fill in neither normals nor bounds, so the mesh must
        // have its vertices and indices before it comes here.
        mesh->RecalculateNormals();
        mesh->RecalculateBounds();
        auto* r = scene->CreateObject("Mesh")->AddComponent<MeshRenderer>();
        r->SetMesh(std::move(mesh));
        r->sharedMaterial = std::move(material);
        return r;
    }

    SpriteRenderer* Square(Vec3 at, float size, const Color& color) {
        Object* o = scene->CreateObject("Square");
        o->GetTransform().SetLocalPosition(at);
        o->GetTransform().SetLocalScale({size, size, 1});
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sprite = Sprite::Create(Texture::White(), {});
        r->color = color;
        return r;
    }

    // Allows about five steps of an 8-bit channel, and does not compare alpha.
    static void ExpectColor(const Color& actual, const Color& expected) {
        EXPECT_NEAR(actual.r, expected.r, 0.02f);
        EXPECT_NEAR(actual.g, expected.g, 0.02f);
        EXPECT_NEAR(actual.b, expected.b, 0.02f);
    }

    // Members are destroyed in reverse order, so the window closes before the runner goes. The
    // scene and camera pointers own nothing.
    HeadlessRunner runner;
    std::unique_ptr<Window> window;
    Scene* scene = nullptr;
    Camera* camera = nullptr;
};

TEST_F(GlPassesTest, LitMeshesTestDepthAndDropBackFaces) {
    auto mesh = std::make_shared<Mesh>();
    AddQuad(*mesh, {-40, -40}, {40, 40}, 0, {1, 0, 0, 1});                    // near, drawn first
    AddQuad(*mesh, {-60, -20}, {60, 20}, 5, {0, 1, 0, 1});                    // farther, drawn over it
    AddQuad(*mesh, {-30, 80}, {30, 120}, 0, {0, 0, 1, 1}, /*reversed=*/true); // its back to us
    MeshObject(mesh, Material::Shared("Lit/Tint"));
    runner.Step();

    // Lit from the front and a little above: 0.35 ambient + 0.65 x the cosine to the light.
    const float lit = 0.35f + 0.65f * (1 / Vec3{0.3f, -0.5f, 1}.Length());
    // The vector's length is about 1.158, its inverse about 0.864, so lit comes to 0.35 + 0.65 x
    // 0.864, about 0.91.
    ExpectColor(At(0, 0), {lit, 0, 0});  // the near quad wins where both are
    ExpectColor(At(50, 0), {0, lit, 0}); // the far one shows where it is alone
    ExpectColor(At(0, 100), {0, 0, 0});  // culled

    // Without the depth test the later, farther quad would cover the near one.
    auto flat = Material::Create("Internal/Colored");
    // Keeps only the first two quads, vertices 0 to 3 and 4 to 7, with the green one still last.
    // The renderer holds the same shared mesh, so the edit reaches it without another SetMesh.
    mesh->SetIndices({0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7});
    scene->Find("Mesh")->GetComponent<MeshRenderer>()->sharedMaterial = flat;
    runner.Step();
    ExpectColor(At(0, 0), {0, 1, 0});
}

// A sheet of paper folded in waves, turned towards the light, over a sprite: shading, depth
// within the mesh and the 2D order around it.
TEST_F(GlPassesTest, LitFoldedPaperMatchesItsReferenceImage) {
    // Lies behind the paper at z = 20 and keeps the default sorting order, so the paper, with
    // order 1, is drawn over it.
    Square({0, 0, 20}, 200, {0.2f, 0.3f, 0.5f, 1});
    auto paper = std::make_shared<Mesh>();
    const int columns = 12, rows = 6;
    std::vector<Vec3> positions;
    std::vector<Vec2> uvs;
    std::vector<uint32_t> indices;
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= columns; ++c) {
            // Twelve columns need thirteen vertices across, ten units apart from -60 to 60; the
            // sine then moves each one up to 15 units in depth.
            const float x = -60 + 120.0f * c / columns, y = -40 + 80.0f * r / rows;
            positions.push_back({x, y, 15 * std::sin(x / 12)});
            uvs.push_back({float(c) / columns, float(r) / rows});
        }
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            // a is the cell's lower left vertex and b the one above it. With 13 vertices to a row,
            // the cell at row 1, column 2 has a = 15 and b = 28. Both triangles turn clockwise, as
            // in AddQuad, so the front faces the camera before the rotation.
            const uint32_t a = r * (columns + 1) + c, b = a + columns + 1;
            indices.insert(indices.end(), {a, b, b + 1, a, b + 1, a + 1});
        }
    paper->SetPositions(std::move(positions));
    paper->SetUvs(std::move(uvs));
    paper->SetIndices(std::move(indices));
    MeshRenderer* renderer = MeshObject(paper, Material::Shared("Lit/Tint"));
    renderer->GetObject().GetTransform().SetLocalRotation(Quat::Euler(-35, 25, 10));
    renderer->sortingOrder = 1;
    MaterialPropertyBlock tint;
    // The light colour goes into a property block and not onto the material, because Lit/Tint is
    // fetched as a shared material by other tests too.
    tint.SetColor("_LightTint", {1, 0.85f, 0.6f, 1});
    renderer->SetPropertyBlock(tint);
    runner.Step();
    Bitmap frame;
    ASSERT_TRUE(Render::ReadPixels(frame));
    rb::testing::ExpectMatchesReference(frame, "tests/engine/render/reference/LitPaper.png", "LitPaper");
}

TEST_F(GlPassesTest, VectorArraysIntsAndScreenSizeReachTheShader) {
    // Must come before the materials are created, since their shaders are looked up under the
    // content root it sets.
    test::ContentFolder content;
    content.Write("shaders/Test/Points.frag", R"(#version 330 core
uniform vec4 _Points[4];
uniform int _Count;
uniform vec4 _ScreenParams;
out vec4 o_Color;
void main() { o_Color = vec4(_Points[_Count - 1].xy, _ScreenParams.x / 320.0, 1.0); }
)");
    content.Write("shaders/Test/Points.json",
                  R"({"passes": [{"vertex": "Standard.vert", "fragment": "Test/Points.frag"}]})");
    SpriteRenderer* square = Square({0, 0, 0}, 40, Color::White());
    square->sharedMaterial = Material::Create("Test/Points");
    ASSERT_EQ(square->GetMaterial().ShaderName(), "Test/Points");
    MaterialPropertyBlock block;
    // Fills three of the shader's four slots. With _Count at 2 the shader reads the second point,
    // giving red 0 and green 1, and blue is the screen width 160 / 320 = 0.5.
    const Vec4 points[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    block.SetVectorArray("_Points", points);
    block.SetInt("_Count", 2);
    square->SetPropertyBlock(block);
    // Past what uniform arrays hold: a vector array read through a sampler.
    content.Write("shaders/Test/ManyPoints.frag", R"(#version 330 core
uniform sampler2D _Many;
uniform int _Pick;
out vec4 o_Color;
void main() { o_Color = texelFetch(_Many, ivec2(_Pick % 1024, _Pick / 1024), 0); }
)");
    content.Write("shaders/Test/ManyPoints.json",
                  R"({"passes": [{"vertex": "Standard.vert", "fragment": "Test/ManyPoints.frag"}]})");
    SpriteRenderer* many = Square({0, 80, 0}, 40, Color::White());
    many->sharedMaterial = Material::Create("Test/ManyPoints");
    std::vector<Vec4> items(1500, Vec4(1, 0, 0, 1));
    // Item 1200 sits at texel (176, 1), since 1200 = 1024 + 176, so the test also covers the wrap
    // onto a second row. All other items are red, so a wrong lookup shows.
    items[1200] = {0, 0.5f, 1, 1};
    many->sharedMaterial->Properties().SetVectorArray("_Many", items);
    many->sharedMaterial->Properties().SetInt("_Pick", 1200);
    runner.Step();
    ExpectColor(At(0, 0), {0, 1, 0.5f});
    ExpectColor(At(0, 80), {0, 0.5f, 1});
    EXPECT_EQ(Render::Globals().GetVector("_ScreenParams"), Vec4(160, 284, 1 / 160.0f, 1 / 284.0f));
    EXPECT_FLOAT_EQ(Render::Globals().GetVector("_Time").y, Time::TimeSinceStart());
}

TEST_F(GlPassesTest, ImageEffectsRunInOrderThroughTemporaries) {
    camera->backgroundColor = Color::White();
    auto tintA = Material::Create("Sprites/Default");
    tintA->SetColor({1, 0.5f, 0.25f, 1});
    auto tintB = Material::Create("Sprites/Default");
    tintB->SetColor({0.5f, 1, 1, 1});
    std::vector<std::string> calls;
    // Builds an effect that logs its name and where it writes, then blits through the material.
    // The material and the log are held by reference, so they are declared before the
    // subscriptions and outlive them.
    auto tint = [&](const char* name, const Material& material) {
        return [&calls, name, &material](const std::shared_ptr<RenderTexture>& source,
                                         const std::shared_ptr<RenderTexture>& destination) {
            // A null destination stands for the screen, which only the last effect in the chain
            // receives.
            calls.push_back(std::string(name) + (destination ? " to a texture" : " to the screen"));
            EXPECT_NE(source, destination);
            Render::Blit(source, destination, &material);
        };
    };
    Subscription a = camera->AddImageEffect(tint("blur", *tintA));
    Subscription b = camera->AddImageEffect(tint("glow", *tintB));
    runner.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"blur to a texture", "glow to the screen"}));
    // The tints multiply over the white background: (1, 0.5, 0.25) x (0.5, 1, 1) = (0.5, 0.5,
    // 0.25).
    ExpectColor(At(0, 0), {0.5f, 0.5f, 0.25f});

    // With the first effect gone the second one is alone, and its own tint is all that is left.
    a = {};
    runner.Step();
    ExpectColor(At(0, 0), {0.5f, 1, 1});
    b = {};
    runner.Step();
    ExpectColor(At(0, 0), {1, 1, 1});
    // Two calls in the first frame, one in the second and none in the third.
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(GlPassesTest, AfterOpaqueDrawsOverGeometryAndUnderTransparentRenderers) {
    test::ContentFolder content;
    content.Write("shaders/Test/Opaque.json", R"({"queue": "Geometry", "passes": [
        {"vertex": "Standard.vert", "fragment": "Internal/Colored.frag", "blend": "Opaque"}]})");
    Square({0, 0, 0}, 20, {0, 1, 0, 1}); // transparent, sorted first in 2D order
    auto wall = std::make_shared<Mesh>();
    AddQuad(*wall, {-80, -142}, {80, 142}, 0, {1, 0, 0, 1});
    // By sorting order alone, 10 would put the wall over the square. The Geometry queue in its
    // shader file draws it earlier, with the other opaque things.
    MeshObject(wall, Material::Create("Test/Opaque"))->sortingOrder = 10;
    // Captured by reference in the hook below, so it has to outlive the subscription, as its
    // earlier declaration ensures.
    Mesh left;
    AddQuad(left, {-80, -142}, {0, 142}, 0, {0, 0, 1, 1});
    Subscription hook = camera->AfterOpaque().Subscribe([&](Camera&) {
        Render::Instance().DrawMesh(left, Mat4::Identity(), *Material::Shared("Internal/Colored"));
    });
    runner.Step();
    ExpectColor(At(40, 50), {1, 0, 0});  // the opaque wall
    ExpectColor(At(-40, 50), {0, 0, 1}); // the hook over it
    ExpectColor(At(0, 0), {0, 1, 0});    // the sprite over both
}

TEST_F(GlPassesTest, DepthTextureModeHandsTheDepthToImageEffects) {
    test::ContentFolder content;
    content.Write("shaders/Test/Depth.frag", R"(#version 330 core
in vec2 v_Uv;
uniform sampler2D _CameraDepthTexture;
out vec4 o_Color;
void main() { o_Color = vec4(texture(_CameraDepthTexture, v_Uv).r, 0.0, 0.0, 1.0); }
)");
    content.Write(
        "shaders/Test/Depth.json",
        R"({"passes": [{"vertex": "Standard.vert", "fragment": "Test/Depth.frag", "blend": "Opaque"}]})");
    // Asks the camera for the depth texture that the effect's shader samples as
    // _CameraDepthTexture.
    camera->depthTextureMode = DepthTextureMode::Depth;
    auto mesh = std::make_shared<Mesh>();
    AddQuad(*mesh, {-80, -142}, {0, 142}, 0, Color::White());
    MeshObject(mesh, Material::Shared("Lit/Tint"));
    auto showDepth = Material::Create("Test/Depth");
    Subscription effect = camera->AddImageEffect(
        [&](const std::shared_ptr<RenderTexture>& source, const std::shared_ptr<RenderTexture>& destination) {
            Render::Blit(source, destination, showDepth.get());
        });
    // Orthographic depth grows linearly with distance, so the quad should read 9.7 / 999.7, about
    // 0.01, and the empty right half 1.
    runner.Step();
    // Ten units in front of the camera on a 0.3 .. 1000 range; nothing drawn is the far plane.
    EXPECT_NEAR(At(-40, 0).r, (10 - 0.3f) / (1000 - 0.3f), 0.01f);
    EXPECT_NEAR(At(40, 0).r, 1, 0.01f);

    // Without effects the picture still reaches the screen.
    effect = {};
    runner.Step();
    // The left half shows the lit white quad again and the right half the black background.
    EXPECT_GT(At(-40, 0).r, 0.5f);
    EXPECT_LT(At(40, 0).r, 0.05f);
}

TEST_F(GlPassesTest, ImmediateDrawingCanPickOnePassOfAMaterial) {
    test::ContentFolder content;
    content.Write("shaders/Test/Red.frag",
                  "#version 330 core\nout vec4 o;\nvoid main() { o = vec4(1, 0, 0, 1); }\n");
    content.Write("shaders/Test/Green.frag",
                  "#version 330 core\nout vec4 o;\nvoid main() { o = vec4(0, 1, 0, 1); }\n");
    content.Write("shaders/Test/TwoPass.json", R"({"passes": [
        {"vertex": "Standard.vert", "fragment": "Test/Red.frag", "blend": "Opaque"},
        {"vertex": "Standard.vert", "fragment": "Test/Green.frag", "blend": "Opaque"}]})");
    auto twoPass = Material::Create("Test/TwoPass");
    ASSERT_EQ(twoPass->PassCount(), 2);
    // The hook captures this by reference, so changing it between steps picks another pass without
    // subscribing again.
    int pass = 0;
    Subscription hook = camera->AfterRender().Subscribe([&](Camera&) {
        Immediate::PushMatrix();
        // Maps the unit square onto the whole view, so corners from 0 to 1 cover the screen. The
        // push and pop around it put the earlier matrix back.
        Immediate::LoadOrtho();
        Immediate::Begin(ImmediateMode::Quads, twoPass.get(), nullptr, pass);
        for (Vec3 corner : {Vec3{0, 0, 0}, Vec3{0, 1, 0}, Vec3{1, 1, 0}, Vec3{1, 0, 0}})
            Immediate::Vertex(corner);
        Immediate::End();
        Immediate::PopMatrix();
    });
    runner.Step();
    ExpectColor(At(0, 0), {1, 0, 0});
    pass = -1; // every pass in turn: the last one shows
    runner.Step();
    ExpectColor(At(0, 0), {0, 1, 0});
}

} // namespace
