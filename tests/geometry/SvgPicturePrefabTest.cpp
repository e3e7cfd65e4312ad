// Picture prefabs made from vector files, and the stored picture kept in step with its source.
#include "geometry/SvgPicturePrefab.h"

#include "engine/assets/Assets.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using namespace rb;

namespace {

// Binary mode keeps line endings as they are stored, so the comparison below is byte for byte. A
// file that cannot be opened gives an empty string.
std::string ReadContent(const std::string& path) {
    std::ifstream in(Assets::ContentRoot() / path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The picture's centre, (10, 10), moves to the origin, y is turned up and the result is doubled:
// (0, 0) becomes (-20, 20) and (20, 20) becomes (20, -20).
TEST(SvgPicturePrefabTest, FilledAndStrokedPathsBecomeMeshesAndLinesCentredOnTheRoot) {
    std::string error;
    const std::string prefab = SvgPicturePrefab::Build(
        R"(<svg width="20" height="20"><path d="M 0,0 L 20,0 L 20,20 Z" style="fill:#ff0000;stroke:#000000;stroke-width:2"/>
           <path d="M 0,0 L 1,1" style="fill:none"/></svg>)",
        {"Pic", 2, 1}, error);
    ASSERT_FALSE(prefab.empty()) << error;
    EXPECT_NE(prefab.find(R"("name": "Pic", "components": [{"type": "SvgPic"}])"), std::string::npos);
    // Flipped to y up, centred, twice the size.
    for (const char* corner : {"[-20, 20]", "[20, 20]", "[20, -20]"})
        EXPECT_NE(prefab.find(corner), std::string::npos) << corner << " in " << prefab;
    EXPECT_NE(prefab.find(R"("triangles": [0, 1, 2])"), std::string::npos);
    // The scale applies to the stroke as well: width 2 times 2 is 4.
    EXPECT_NE(prefab.find(R"("startWidth": 4)"), std::string::npos);
    // A path without paint still gets its numbered object, but one with no components.
    EXPECT_NE(prefab.find(R"({"name": "Part1"})"), std::string::npos) << "nothing painted, nothing made";
}

TEST(SvgPicturePrefabTest, AnUnreadablePictureMakesNoPrefab) {
    std::string error;
    EXPECT_TRUE(SvgPicturePrefab::Build("<svg><path></svg>", {}, error).empty());
    // The message has to carry the position of the XML fault, so that whoever edits the picture
    // can find it.
    EXPECT_NE(error.find("line 1"), std::string::npos) << error;
}

// The whole text is compared, so a change to the drawing, to the builder's number format or to its
// member order fails here until the stored prefab is made again.
TEST(SvgPicturePrefabTest, TheStoredHousePictureIsItsVectorFileImported) {
    std::string error;
    SvgPicturePrefab::Options options;
    options.name = "House";
    EXPECT_EQ(SvgPicturePrefab::Build(ReadContent("pictures/house.svg"), options, error),
              ReadContent("prefabs/pictures/house.json"))
        << "re-import it: riddlebox-picture content/pictures/house.svg content/prefabs/pictures/house.json "
           "--name House";
}

} // namespace
