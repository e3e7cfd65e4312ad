/*
 * Loads every clip and spline that the asset listing returns, so a broken content file fails here
 * under its own name. Clips go through one Load call, while splines are read as text, parsed, and
 * then turned into a path that must have some length.
 */
#include "engine/anim/AnimationClip.h"
#include "engine/anim/BezierPath.h"
#include "engine/assets/Assets.h"

#include <gtest/gtest.h>

using namespace rb;

// Every clip and spline a level designer has written reads without a fault.
TEST(ContentClipsAndSplines, EveryFileReads) {
    const std::vector<std::string> clips = Assets::List("clips", ".json");
    // An empty listing would let the loop below pass without checking anything.
    EXPECT_FALSE(clips.empty());
    for (const std::string& path : clips) {
        SCOPED_TRACE(path);
        std::string error;
        EXPECT_NE(AnimationClip::Load(path, error), nullptr) << error;
    }
    const std::vector<std::string> splines = Assets::List("splines", ".json");
    EXPECT_FALSE(splines.empty());
    for (const std::string& path : splines) {
        SCOPED_TRACE(path);
        DataDocument doc;
        std::string text, error;
        ASSERT_TRUE(Assets::ReadText("splines/" + path + ".json", text, error)) << error;
        ASSERT_TRUE(doc.Parse(text, error)) << error;
        BezierPath parsed;
        EXPECT_TRUE(BezierPath::Parse(doc.Root(), parsed, error)) << error;
        EXPECT_GT(parsed.Length(), 0);
    }
}
