/*
 * Checks that scene text nested too deep is refused with one clear error and no objects, while
 * text at the limit still builds. Scene text of a chosen depth is generated and passed straight to
 * the builder, without a scene manager.
 */
#include "engine/core/HeadlessRunner.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneBuilder.h"

#include <gtest/gtest.h>
#include <string>

using namespace rb;

namespace {

// {"objects": [{"name": "o", "children": [{"name": "o", "children": [... depth objects ...]}]}]}
std::string NestedScene(int depth) {
    std::string text = "{\"objects\": [";
    // The innermost object has no children list, so there is one closer fewer than objects. Depth
    // 2 gives one object with a children list, one plain object inside it, and one closing pair.
    for (int i = 0; i < depth; ++i)
        text += i + 1 < depth ? "{\"name\": \"o\", \"children\": [" : "{\"name\": \"o\"}";
    for (int i = 0; i + 1 < depth; ++i)
        text += "]}";
    return text + "]}";
}

TEST(SceneBuilderDepthTest, ChildrenNestedTooDeepAreRefusedWithAClearError) {
    HeadlessRunner runner;
    struct Case {
        int depth;
        const char* error; // nullptr: builds
    };
    // The first two cases sit on either side of the object limit. The expected text spells that
    // limit as 100, so it has to change along with kMaxObjectDepth. The last case is stopped by
    // the JSON parser's own nesting limit.
    const Case cases[] = {
        {SceneBuilder::kMaxObjectDepth, nullptr},
        {SceneBuilder::kMaxObjectDepth + 1, "objects nest deeper than 100"},
        {50000, "not valid JSON: nesting deeper than"}, // refused before anything recurses
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.depth);
        std::vector<std::unique_ptr<Object>> roots;
        std::vector<std::string> errors;
        const bool built = SceneBuilder::BuildScene("scenes/Deep.json", NestedScene(c.depth), roots, errors);
        if (!c.error) {
            EXPECT_TRUE(built);
            EXPECT_TRUE(errors.empty()) << errors.front();
            continue;
        }
        EXPECT_FALSE(built);
        EXPECT_TRUE(roots.empty());
        // One error for the whole file, however many objects lie beyond the limit.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
        // Searching backwards from position 0 can match just at the start, so this checks that the
        // message begins with the path.
        EXPECT_EQ(errors[0].rfind("scenes/Deep.json", 0), 0u) << errors[0];
    }
}

} // namespace
