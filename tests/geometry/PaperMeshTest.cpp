// The crumpled sheet: vertex groups by distance, bounded offsets, and the lift on completion.
#include "geometry/PaperMesh.h"

#include "DrawingFixture.h"
#include "engine/random/Random.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

using namespace rb;

namespace {

class PaperMeshTest : public rb::testing::DrawingFixture {
protected:
    // Takes the vertices and triangles as JSON text. Load has already run a step when this
    // returns, so the tests find the offsets applied. The seed has to be set before the call,
    // since the random offsets are drawn while loading.
    PaperMesh& LoadSheet(const std::string& vertices, const std::string& triangles, int modify = 5) {
        Load(R"({"name": "Sheet", "components": [{"type": "MeshRenderer", "vertices": )" + vertices +
             R"(, "triangles": )" + triangles + R"(}, {"type": "PaperMesh", "ModifyVertexCount": )" +
             std::to_string(modify) + "}]}");
        return Get<PaperMesh>("Sheet");
    }
};

TEST_F(PaperMeshTest, VerticesAtOneDistanceMoveTogetherWithinTheAmplitude) {
    Random::InitState(7);
    // Corners at distinct distances, and a seam copy of the first.
    PaperMesh& paper = LoadSheet("[[1, 0, 0], [0, 0, 2], [3, 0, 3], [4, 0, 0], [1, 0, 0]]",
                                 "[0, 1, 2, 0, 2, 3, 4, 1, 2]", 40);
    // The distances from the origin are 1, 2, about 4.24, 4 and 1, so vertices 0 and 4 form one
    // group and the others one each.
    ASSERT_EQ(paper.MeshPoints().size(), 4u);
    EXPECT_EQ(paper.MeshPoints()[0].indices, (std::vector<int>{0, 4}));
    const std::vector<Vec3>& v = paper.Vertices();
    EXPECT_EQ(v[0], v[4]) << "the seam never tears";
    const Vec3 start[] = {{1, 0, 0}, {0, 0, 2}, {3, 0, 3}, {4, 0, 0}};
    bool movedAlongY = false;
    for (int i = 0; i < 4; ++i) {
        // 40 offsets over 4 groups: about 10 each, at most 0.2 a time along x and z.
        EXPECT_LE(std::abs(v[i].x - start[i].x), 0.2f * 40);
        // The limit is the worst case, with all 40 offsets landing on one group: 8 units.
        EXPECT_LE(std::abs(v[i].z - start[i].z), 0.2f * 40);
        movedAlongY = movedAlongY || std::abs(v[i].y) > 1;
    }
    // A shift of more than 1 in y in a single group is enough, as which groups are hit depends on
    // the seed.
    EXPECT_TRUE(movedAlongY);
    const Mesh& mesh = Get<MeshRenderer>("Sheet").MeshInstance();
    EXPECT_EQ(mesh.Positions(), v);
    EXPECT_EQ(mesh.Normals().size(), v.size()) << "normals follow the crumple";
}

TEST_F(PaperMeshTest, OneGroupTakesEveryOffset) {
    Random::InitState(3);
    PaperMesh& paper = LoadSheet("[[1, 0, 0], [0, 1, 0], [0, 0, 1]]", "[0, 1, 2]");
    // All three vertices lie at distance 1, so the five default offsets add up on a single group:
    // at most 1 along x and 50 along y.
    ASSERT_EQ(paper.MeshPoints().size(), 1u);
    const Vec3 shift = paper.Vertices()[0] - Vec3{1, 0, 0};
    EXPECT_LE(std::abs(shift.x), 0.2f * 5 + 1e-5f);
    EXPECT_LE(std::abs(shift.y), 10.f * 5 + 1e-5f);
    // The group moves as one body, so another vertex must show the same shift.
    EXPECT_EQ(paper.Vertices()[1] - Vec3(0, 1, 0), shift);
}

TEST_F(PaperMeshTest, TheCompletionEffectLiftsHalfTheGroupsAndHoldsTheRest) {
    Random::InitState(11);
    std::string vertices = "[";
    // Builds [[1, 0, 0], [2, 0, 0], ... [8, 0, 0]]: eight different distances, so eight groups.
    for (int i = 0; i < 8; ++i)
        vertices += (i ? ", [" : "[") + std::to_string(i + 1) + ", 0, 0]";
    // With no offsets the sheet starts flat, and any y other than 0 later comes from the effect.
    // The triangles use only six vertices, yet all eight are grouped.
    PaperMesh& paper = LoadSheet(vertices + "]", "[0, 1, 2, 3, 4, 5]", 0);
    ASSERT_EQ(paper.MeshPoints().size(), 8u);
    paper.PlayCompleteEffect();
    runner.StepSeconds(2.5f);
    int lifted = 0;
    for (int i = 0; i < 8; ++i) {
        // The lift goes along y alone; x must come back exactly as loaded.
        EXPECT_EQ(paper.Vertices()[i].x, i + 1.f);
        lifted += paper.Vertices()[i].y != 0;
    }
    EXPECT_GE(lifted, 1);
    EXPECT_LE(lifted, 4) << "at most half the groups rise; the rest keep the sheet as it was";
}

} // namespace
