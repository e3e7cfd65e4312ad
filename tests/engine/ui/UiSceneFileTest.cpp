/*
 * Feeds small scene texts, each with one bad UI field, to SceneBuilder and checks that the build
 * fails with a single error giving the file, the object and the field.
 */
#include "engine/core/HeadlessRunner.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/ui/RegisterUiComponents.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace rb;

namespace {

struct RefusalCase {
    // One component as JSON text, spliced into the scene below.
    const char* component;
    // Just a part of the message, so a case may stop before the full list of allowed values.
    const char* expected;
};

TEST(UiSceneFile, RefusesBadUiFieldsNamingTheField) {
    HeadlessRunner runner;
    // Must come before the builds, so that the component types are known and the field is what
    // gets refused.
    RegisterUiComponents();
    const RefusalCase cases[] = {
        {R"({"type": "Image", "imageType": "Round"})",
         "Image.imageType: expected one of Simple, Sliced, Filled"},
        {R"({"type": "Image", "fillAmount": "half"})", "Image.fillAmount: expected a number"},
        {R"({"type": "Image", "sprite": 3})", "Image.sprite: expected a sprite name"},
        {R"({"type": "GridLayoutGroup", "padding": {"left": 1, "middle": 2}})",
         "GridLayoutGroup.padding: unknown padding side \"middle\""},
        {R"({"type": "ScrollRect", "movementType": "Bouncy"})", "ScrollRect.movementType: expected one of"},
        {R"({"type": "Text", "alignment": "Centre"})", "Text.alignment: expected one of TopLeft"},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.component);
        std::string text =
            std::string(R"({"objects": [{"name": "Ui", "components": [)") + c.component + "]}]}";
        std::vector<std::unique_ptr<Object>> roots;
        std::vector<std::string> errors;
        EXPECT_FALSE(SceneBuilder::BuildScene("scenes/menu.json", text, roots, errors));
        // Asserted, not expected, since the next lines index errors[0].
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("scenes/menu.json: /Ui: "), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.expected), std::string::npos) << errors[0];
    }
}

} // namespace
