/*
 * Has an image generate its mesh and checks the geometry directly, without drawing anything. The
 * fixture owns one image; a test sets its fill, sprite or size, asks for a new mesh, then measures
 * it. Area shows how much is filled, point tests show which part, and vertex positions and UVs
 * show where the cuts fall.
 */
#include "engine/ui/Image.h"

#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSprites.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace rb;

namespace {

// Adds up half the cross product of two edges per triangle. A clockwise triangle gives a negative
// area and fails the check inside, so measuring a mesh also tests its winding; the small tolerance
// lets flat triangles through.
float MeshArea(const UiMesh& mesh) {
    float area = 0;
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        Vec2 a = mesh.vertices[mesh.indices[i]].position, b = mesh.vertices[mesh.indices[i + 1]].position,
             c = mesh.vertices[mesh.indices[i + 2]].position;
        float signedArea = Vec2::Cross(b - a, c - a) * 0.5f;
        EXPECT_GE(signedArea, -1e-3f) << "triangles wind counter-clockwise";
        area += signedArea;
    }
    return area;
}

// A 200 x 200 image with its pivot in the centre, so local (0, 0) is the middle.
class ImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        Object* o = scene->CreateObject("Image");
        RectTransform::Of(*o).SetSizeDelta({200, 200});
        image = o->AddComponent<Image>();
    }
    // Starts from an empty mesh on each call, so geometry from earlier settings cannot leak into
    // the result.
    UiMesh Mesh() {
        UiMesh mesh;
        image->PopulateMesh(mesh);
        return mesh;
    }

    HeadlessRunner runner;
    Scene* scene = Engine::Instance().Scenes().CreateScene("Images");
    Image* image = nullptr;
};

// One radial fill and what it should cover. Origins are numbered 0 bottom, 1 right, 2 top, 3 left,
// and points are in local units from the centre.
struct RadialCase {
    float amount;
    int origin;
    bool clockwise;
    float share;  // of the square's area
    Vec2 inside;  // a point the fill must cover
    Vec2 outside; // a point it must leave
};

// True when the point lies in, or on the edge of, some triangle. It must be to the left of all
// three edges, which relies on counter-clockwise winding.
bool Covers(const UiMesh& mesh, Vec2 p) {
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        Vec2 a = mesh.vertices[mesh.indices[i]].position, b = mesh.vertices[mesh.indices[i + 1]].position,
             c = mesh.vertices[mesh.indices[i + 2]].position;
        if (Vec2::Cross(b - a, p - a) >= 0 && Vec2::Cross(c - b, p - b) >= 0 &&
            Vec2::Cross(a - c, p - c) >= 0)
            return true;
    }
    return false;
}

TEST_F(ImageTest, RadialFillCoversItsShareOfTheTurnFromItsOrigin) {
    image->type = Image::Type::Filled;
    image->fillMethod = Image::FillMethod::Radial360;
    // The share equals the amount because these are all multiples of an eighth of a turn, and the
    // axes and diagonals cut a square into eight equal triangles. For example, 0.625 from the left
    // is 225 degrees: clockwise over the top and right it ends at the lower right corner, so (90,
    // 20) is filled and (-20, -90) is not.
    const RadialCase cases[] = {
        {0.25f, 2, true, 0.25f, {50, 50}, {-50, 50}},     // from the top, clockwise: the upper right
        {0.25f, 2, false, 0.25f, {-50, 50}, {50, 50}},    // from the top, the other way: upper left
        {0.125f, 0, true, 0.125f, {-20, -90}, {20, -90}}, // from the bottom, clockwise: towards the left
        {0.5f, 1, false, 0.5f, {50, 50}, {50, -50}},      // from the right, anticlockwise: upper half
        {0.625f, 3, true, 0.625f, {90, 20}, {-20, -90}},  // from the left, clockwise, past the top and right
        {1.0f, 0, true, 1.0f, {-99, -99}, {101, 0}},
    };
    for (const RadialCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.amount << " origin " << c.origin << " cw " << c.clockwise);
        image->fillAmount = c.amount;
        image->fillOrigin = c.origin;
        image->fillClockwise = c.clockwise;
        UiMesh mesh = Mesh();
        EXPECT_NEAR(MeshArea(mesh), c.share * 200 * 200, 1e-1);
        EXPECT_TRUE(Covers(mesh, c.inside));
        EXPECT_FALSE(Covers(mesh, c.outside));
    }
}

// The fill method is not set here, so this relies on the image's default being radial.
TEST_F(ImageTest, RadialFillEndsOnTheRayOfItsAngle) {
    image->type = Image::Type::Filled;
    image->fillOrigin = 1; // right, anticlockwise: 0.1 of a turn ends at 36 degrees
    image->fillClockwise = false;
    image->fillAmount = 0.1f;
    UiMesh mesh = Mesh();
    // The last vertex is where the fill stops. At 36 degrees the ray meets the right edge at x =
    // 100, y = 100 * tan(36), about 72.7.
    Vec2 end = mesh.vertices.back().position;
    EXPECT_NEAR(std::atan2(end.y, end.x) * 180 / 3.14159265f, 36, 1e-3);
    EXPECT_NEAR(end.x, 100, 1e-3) << "on the right edge";
    // An empty fill must give no triangles at all, not flat ones.
    image->fillAmount = 0;
    EXPECT_TRUE(Mesh().indices.empty());
}

TEST_F(ImageTest, LinearFillsCutFromTheirOrigin) {
    image->type = Image::Type::Filled;
    image->fillAmount = 0.3f;
    // The area is the part left after the cut, in local units. 0.3 of 200 is 60, so a fill from
    // the far side starts at 100 - 60 = 40.
    struct LinearCase {
        Image::FillMethod method;
        int origin;
        Rect area;
    } cases[] = {
        {Image::FillMethod::Horizontal, 0, {-100, -100, 60, 200}},
        {Image::FillMethod::Horizontal, 1, {40, -100, 60, 200}},
        {Image::FillMethod::Vertical, 0, {-100, -100, 200, 60}},
        {Image::FillMethod::Vertical, 1, {-100, 40, 200, 60}},
    };
    for (const LinearCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.method) * 10 + c.origin);
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        UiMesh mesh = Mesh();
        ASSERT_EQ(mesh.vertices.size(), 4u);
        // Vertices 0 and 2 are opposite corners, the minimum and the maximum, so together they fix
        // the whole quad.
        EXPECT_NEAR(mesh.vertices[0].position.x, c.area.x, 1e-3);
        EXPECT_NEAR(mesh.vertices[0].position.y, c.area.y, 1e-3);
        EXPECT_NEAR(mesh.vertices[2].position.x, c.area.Max().x, 1e-3);
        EXPECT_NEAR(mesh.vertices[2].position.y, c.area.Max().y, 1e-3);
        // The UVs are cut the same way, so the picture is cropped, not squeezed.
        EXPECT_NEAR(mesh.vertices[0].uv.x, (c.area.x + 100) / 200, 1e-4);
        EXPECT_NEAR(mesh.vertices[2].uv.y, (c.area.Max().y + 100) / 200, 1e-4);
    }
}

TEST_F(ImageTest, SlicedKeepsItsBordersAndNativeSizeUsesThePicture) {
    UiSprite panel;
    panel.texture = "ui/panel.png";
    panel.size = {40, 40};
    panel.borderLeft = panel.borderRight = panel.borderTop = panel.borderBottom = 10;
    UiSprites::Register("test/panel", panel);
    image->SetSprite("test/panel");
    image->type = Image::Type::Sliced;
    UiMesh mesh = Mesh();
    // Nine cells of two triangles each. Vertex 2 is the first cell's inner corner: -100 + 10 =
    // -90, with u = 10 / 40 = 0.25.
    ASSERT_EQ(mesh.indices.size(), 9u * 6);
    // The bottom-left cell stays 10 x 10 and samples the sprite's first quarter.
    EXPECT_EQ(mesh.vertices[2].position, (Vec2{-90, -90}));
    EXPECT_NEAR(mesh.vertices[2].uv.x, 0.25f, 1e-5);
    EXPECT_NEAR(MeshArea(mesh), 200 * 200, 1e-1);
    EXPECT_EQ(image->Texture(), (UiTexture{UiTexture::Kind::Image, "ui/panel.png"}));

    // Smaller than its borders, the corners shrink to meet.
    image->GetRectTransform()->SetSizeDelta({10, 10});
    // Unshrunk borders would give column widths of 10, -10 and 10, which still add up to 10. The
    // winding check in MeshArea is what would catch the inverted cells.
    mesh = Mesh();
    EXPECT_NEAR(MeshArea(mesh), 100, 1e-3);

    image->SetNativeSize();
    EXPECT_EQ(image->GetRectTransform()->Size(), (Vec2{40, 40}));
}

TEST_F(ImageTest, WithoutASpriteItIsAPlainColourQuad) {
    image->color = {1, 0, 0, 0.5f};
    UiMesh mesh = Mesh();
    ASSERT_EQ(mesh.vertices.size(), 4u);
    EXPECT_EQ(mesh.vertices[0].color, (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(image->Texture().kind, UiTexture::Kind::White);
    image->SetSprite("no/such/picture");
    EXPECT_EQ(image->Texture().kind, UiTexture::Kind::White) << "an unknown sprite draws as plain colour";
}

} // namespace
