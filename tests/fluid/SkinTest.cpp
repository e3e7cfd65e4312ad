/*
 * Writes small skin files into a test content folder, loads them by a path without the .json
 * ending, and checks the resulting Skin or the error text. The loading tests each make their own
 * content folder, so they do not depend on one another. The last test loads no file: it gives a
 * Skin its key and follows the unlocked state and the watched count through the UserProgress
 * singleton to disk and back. That test repoints process-wide state, so it has to put the data
 * folder path back when done.
 */
#include "fluid/Skin.h"

#include "core/UserProgress.h"
#include "engine/files/DataFolder.h"
#include "engine/render/Material.h"
#include "tests/engine/render/ContentFolder.h"

#include <gtest/gtest.h>

using namespace rb;

namespace {

TEST(SkinTest, AnEmptySkinFileKeepsEveryDefault) {
    rb::test::ContentFolder content;
    content.Write("skins/Plain.json", "{}");
    std::string error;
    std::shared_ptr<Skin> skin = Skin::Load("skins/Plain", error);
    ASSERT_TRUE(skin) << error;
    EXPECT_EQ(skin->particleRadius, 2);
    EXPECT_EQ(skin->particleScale, 1);
    EXPECT_EQ(skin->drawEachParticle, 1);
    EXPECT_EQ(skin->neigboursHueMultiplicator, 5);
    EXPECT_EQ(skin->neigboursStartHue, 0);
    EXPECT_EQ(skin->neigboursCountRadiusK, 0);
    EXPECT_EQ(skin->scaleFreq, 1);
    EXPECT_EQ(skin->scaleAmp, 0);
    EXPECT_EQ(skin->renderType, FluidRenderType::Quad);
    EXPECT_EQ(skin->fluidColor, Color::Clear());
    EXPECT_TRUE(skin->spriteColors.empty());
    EXPECT_FALSE(skin->animateScale || skin->animateRotation || skin->useOneRandomColor || skin->Unlocked);
}

TEST(SkinTest, ASkinIsReadWholeAndSharedWhileInUse) {
    rb::test::ContentFolder content;
    content.Write("skins/Water.json", R"({"spriteColors": ["#FF0000", [0, 0, 1]], "particleRadius": 3,
        "animateRotation": true, "rotationSpeed": 90, "renderType": "Both", "fluidMaterial": "Sprites/Default",
        "key": "water", "drawEachParticle": 2})");
    std::string error;
    std::shared_ptr<Skin> skin = Skin::Load("skins/Water", error);
    ASSERT_TRUE(skin) << error;
    // Both ways to write a colour end up as four channels: the hex string and the three-number
    // array leave alpha out and get 1, so [0, 0, 1] becomes {0, 0, 1, 1}.
    EXPECT_EQ(skin->spriteColors, (std::vector<Color>{{1, 0, 0, 1}, {0, 0, 1, 1}}));
    EXPECT_EQ(skin->particleRadius, 3);
    EXPECT_TRUE(skin->animateRotation);
    EXPECT_EQ(skin->renderType, FluidRenderType::Both);
    ASSERT_TRUE(skin->fluidMaterial);
    EXPECT_EQ(skin->fluidMaterial->ShaderName(), "Sprites/Default");
    EXPECT_EQ(skin->key, "water");
    // The first pointer is still held here, so the second load has to return that same object;
    // equal contents in a new Skin would fail, as shared_ptr compares addresses.
    EXPECT_EQ(Skin::Load("skins/Water", error), skin) << "one skin for every renderer that names it";
}

TEST(SkinTest, ABrokenSkinFileIsRefusedNamingTheFileAndKey) {
    rb::test::ContentFolder content;
    struct Case {
        const char* text;
        // Looked for as a substring, so a case can pin a long message or just its telling part, as
        // with the unfinished "{", where the parser's own wording is left open.
        const char* expected;
    };
    const Case cases[] = {
        {R"({"particleRadus": 2})", R"(skins/Bad.json: /: Skin: unknown member "particleRadus")"},
        {R"({"drawEachParticle": "two"})", "skins/Bad.json: /: Skin.drawEachParticle: expected an integer"},
        {R"({"renderType": "Mesh"})", "expected one of Quad, Sprites, Both"},
        {R"({"spriteColors": [[1, 0]]})", "Skin.spriteColors[0]"},
        {"{", "skins/Bad.json: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        content.Write("skins/Bad.json", c.text);
        std::string error;
        EXPECT_FALSE(Skin::Load("skins/Bad", error));
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
    std::string error;
    EXPECT_FALSE(Skin::Load("skins/Missing", error));
    EXPECT_FALSE(error.empty());
}

TEST(SkinTest, OwnershipAndRewardsLiveInTheProgressStore) {
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "riddlebox-skin-store";
    // A folder left by an aborted run could already hold lava as unlocked and break the check for
    // a locked start.
    std::filesystem::remove_all(data);
    DataFolder::SetPath(data);
    // The path is set before the instance is dropped, so the next use of the store works from the
    // new folder and not from progress held in memory.
    UserProgress::ResetInstance();
    Skin skin;
    skin.InitWithKey("lava", 3);
    EXPECT_EQ(skin.StoreKey(), "fluid_skin_lava");
    EXPECT_EQ(skin.RewardedStoreKey(), "fluid_skin_lava_rewarded2");
    EXPECT_EQ(skin.rewardedPrice, 3);
    EXPECT_FALSE(skin.Unlocked);
    skin.Unlock();
    skin.SetWatchedRewarded(2);
    UserProgress::ResetInstance(); // read back from the file
    Skin again;
    again.InitWithKey("lava", 3);
    EXPECT_TRUE(again.Unlocked);
    EXPECT_EQ(again.WatchedRewarded(), 2);
    UserProgress::ResetInstance();
    DataFolder::SetPath({});
    std::filesystem::remove_all(data);
}

} // namespace
