/*
 * Checks three scene helpers through what they leave on neighbouring components: collider paths
 * built from text, a camera's view corners, and the painting flags set by a mask. The fixture
 * supplies a scene named Tools, and each test builds its own objects there. The collider and gizmo
 * are asked directly for results, while the mask acts when it is added and when it is disabled.
 */
#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "geometry/CustomTextureRenderer.h"
#include "screens/AccumulateMaskRender.h"
#include "screens/CameraGizmo.h"
#include "screens/TextColliderEditor.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace rb;

namespace {

class AuthoringAidsTest : public ::testing::Test {
protected:
    HeadlessRunner runner;
    Scene* scene = Engine::Instance().Scenes().CreateScene("Tools");
};

TEST_F(AuthoringAidsTest, EveryDrawnCharacterOfATextGetsItsOwnColliderPath) {
    struct Case {
        const char* text;
        int paths;
    };
    // One collider is reused for all rows, so paths must be replaced and not added. The space and
    // the line break give no path: "ab c" has 3, and the empty text brings the count back to 0.
    const Case cases[] = {{"ab c", 3}, {"a\nb", 2}, {"", 0}};
    Object* word = scene->CreateObject("Word");
    auto* text = word->AddComponent<TextRenderer>();
    text->characterSize = 2;
    auto* collider = word->AddComponent<PolygonCollider2D>();
    auto* tool = word->AddComponent<TextColliderEditor>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        text->SetText(std::string_view{c.text});
        tool->RebuildTextColliders();
        ASSERT_EQ(collider->PathCount(), c.paths);
    }
    text->SetText(std::string_view{"W"});
    tool->RebuildTextColliders();
    ASSERT_EQ(collider->PathCount(), 1);
    const CharacterInfo& w = text->Layout().Characters()[0];
    // Corners run bottom left, bottom right, top right, top left, and the comparison depends on
    // that order. The factor 2 is the characterSize set above.
    const std::vector<Vec2> expected{w.bottomLeft * 2, Vec2{w.topRight.x, w.bottomLeft.y} * 2, w.topRight * 2,
                                     Vec2{w.bottomLeft.x, w.topRight.y} * 2};
    EXPECT_EQ(collider->GetPath(0), expected) << "the glyph's quad in the text's local space";
}

TEST_F(AuthoringAidsTest, TheCameraGizmoOutlinesTheView) {
    Object* eye = scene->CreateObject("Camera");
    eye->GetTransform().SetLocalPosition({10, 20, -10});
    auto* camera = eye->AddComponent<Camera>();
    camera->orthographicSize = 100;
    auto* gizmo = eye->AddComponent<CameraGizmo>();
    Vec3 corners[4];
    ASSERT_TRUE(gizmo->GetViewCorners(corners));
    // orthographicSize is half the view's height, so with the camera at y 20 the edges lie at 20 -
    // 100 = -80 and 20 + 100 = 120.
    const float halfWidth = 100 * camera->Aspect();
    EXPECT_NEAR(corners[0].x, 10 - halfWidth, 1e-3f);
    EXPECT_NEAR(corners[0].y, -80, 1e-3f);
    EXPECT_NEAR(corners[1].y, 120, 1e-3f) << "then up the left side";
    EXPECT_NEAR(corners[2].x, 10 + halfWidth, 1e-3f);
    EXPECT_NEAR(corners[3].y, -80, 1e-3f);

    auto* lonely = scene->CreateObject("NoCamera")->AddComponent<CameraGizmo>();
    EXPECT_FALSE(lonely->GetViewCorners(corners));
}

TEST_F(AuthoringAidsTest, TheMaskSwitchesThePaintedTextureToAccumulateAndBackCleanEachTime) {
    Object* holder = scene->CreateObject("Mask");
    holder->AddComponent<AccumulateMaskRender>(); // no painted texture: nothing to switch
    Object::Destroy(holder);
    runner.Step();

    auto* painted = scene->CreateObject("Painted")->AddComponent<CustomTextureRenderer>();
    // Lowered by hand so that the true expected below can only come from the mask; the same is
    // done again before disabling it.
    painted->ClearNextTime = false;
    auto* mask = scene->CreateObject("Mask")->AddComponent<AccumulateMaskRender>();
    EXPECT_TRUE(painted->AccumulateRendering);
    EXPECT_TRUE(painted->ClearNextTime);
    painted->ClearNextTime = false;
    mask->SetEnabled(false);
    EXPECT_FALSE(painted->AccumulateRendering);
    EXPECT_TRUE(painted->ClearNextTime);
}

} // namespace
