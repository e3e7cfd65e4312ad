/*
 * Checks the draw lists and pointer hits that Ui builds from canvases, and the layout passes that
 * place their children. A test builds a small scene, steps the runner, then reads
 * Ui::BuildDrawLists: one list per canvas, holding vertices, indices and batches in drawing order.
 * Raycast is asked about the same scenes, so what is drawn and what takes the pointer are compared
 * side by side. The layout tests skip the draw lists and read the rectangles after a step.
 * Expected numbers follow from the 200 x 200 screen, whose centre is (100, 100).
 */
#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/input/Input.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EmptyGraphic.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

using namespace rb;

namespace {

// Unscaled canvases on a 200 x 200 screen.
class UiDrawListTest : public ::testing::Test {
protected:
    void SetUp() override { Input::SetScreenSize(200, 200); }

    // The object gets its RectTransform before the Canvas is added. sortOrder alone decides which
    // canvas draws first, so tests may create canvases in any order.
    Canvas* MakeCanvas(const char* name, int sortOrder) {
        Object* o = scene->CreateObject(name);
        RectTransform::Of(*o);
        auto* canvas = o->AddComponent<Canvas>();
        canvas->sortOrder = sortOrder;
        return canvas;
    }
    // With the anchors left at their default, centred, `at` is the offset from the parent's centre
    // to this graphic's centre. For example, {50, 0} with size {20, 20} in a parent centred on the
    // screen covers x 140 to 160 and y 90 to 110.
    template <class G = Image> G* MakeGraphic(Object& parent, const char* name, Vec2 at, Vec2 size) {
        Object* o = parent.CreateChild(name);
        RectTransform& rect = RectTransform::Of(*o);
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(at);
        return o->AddComponent<G>();
    }

    // Members are initialised in declaration order, so the runner must stay above the scene, whose
    // initialiser already calls Engine::Instance(). Both exist before SetUp runs.
    HeadlessRunner runner;
    Scene* scene = Engine::Instance().Scenes().CreateScene("Draw");
};

TEST_F(UiDrawListTest, CanvasesDrawBySortOrderAndChildrenOverParents) {
    Canvas* front = MakeCanvas("Front", 5);
    Canvas* back = MakeCanvas("Back", -1);
    Image* panel = MakeGraphic(back->GetObject(), "Panel", {0, 0}, {100, 100});
    panel->color = Color(1, 0, 0);
    MakeGraphic(panel->GetObject(), "Inner", {0, 0}, {50, 50})->color = Color(0, 1, 0);
    MakeGraphic(front->GetObject(), "Top", {0, 0}, {20, 20})->color = Color(0, 0, 1);
    runner.Step();

    const auto& lists = Ui::Instance().BuildDrawLists();
    ASSERT_EQ(lists.size(), 2u);
    EXPECT_EQ(lists[0].sortOrder, -1);
    // A plain quad has four vertices, so Panel owns 0 to 3 and Inner, its child, 4 to 7. Vertex 4
    // being green shows that the child comes after its parent and so is drawn over it.
    ASSERT_EQ(lists[0].vertices.size(), 8u);
    EXPECT_EQ(lists[0].vertices[0].color, Color(1, 0, 0));
    EXPECT_EQ(lists[0].vertices[4].color, Color(0, 1, 0));
    // Positions are screen pixels: the panel's corner is 50 left of and below the screen centre.
    EXPECT_EQ(lists[0].vertices[0].position, (Vec2{50, 50}));
    ASSERT_EQ(lists[0].batches.size(), 1u) << "plain-colour quads share a batch";
    // Two quads of two triangles each: 2 x 6 indices.
    EXPECT_EQ(lists[0].batches[0].indexCount, 12u);
    EXPECT_EQ(lists[1].vertices[0].color, Color(0, 0, 1));

    // The pointer meets the same order from the top down.
    EXPECT_EQ(&Ui::Instance().Raycast({100, 100})->GetObject(), scene->Find("Front/Top"));
    // (130, 130) is outside Top (90 to 110) and Inner (75 to 125) but within Panel (50 to 150), so
    // the hit falls through to the back canvas.
    EXPECT_EQ(&Ui::Instance().Raycast({130, 130})->GetObject(), scene->Find("Back/Panel"));
}

TEST_F(UiDrawListTest, GroupsFadeAndMasksClip) {
    Canvas* canvas = MakeCanvas("Canvas", 0);
    Image* view = MakeGraphic(canvas->GetObject(), "View", {0, 0}, {100, 100});
    view->GetObject().AddComponent<RectMask2D>();
    view->GetObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
    MakeGraphic(view->GetObject(), "Inside", {0, 0}, {20, 20});
    // Its centre is at y 190, so it covers y 180 to 200, while the view ends at 150.
    MakeGraphic(view->GetObject(), "Outside", {0, 90}, {20, 20});            // wholly above the view
    Image* edge = MakeGraphic(view->GetObject(), "Edge", {50, 0}, {20, 20}); // half out on the right
    edge->color = Color(0, 1, 0);
    MakeGraphic<EmptyGraphic>(canvas->GetObject(), "Zone", {80, 80}, {40, 40});
    runner.Step();

    const UiDrawList& list = Ui::Instance().BuildDrawLists()[0];
    ASSERT_EQ(list.batches.size(), 1u);
    // Vertex 4 is the first one of Inside, after the four of View, so this shows the group's alpha
    // reaching a child and not just the object that holds the group.
    EXPECT_FLOAT_EQ(list.vertices[4].color.a, 0.5f);
    // The view and the inside tile whole, the edge tile cut at x = 150 with its UVs cut alike, and
    // nothing of the outside tile or the zone.
    float area = 0, edgeArea = 0, maxX = 0, maxEdgeU = 0;
    // Areas are summed over triangles because a clipped quad need not keep four vertices or two
    // triangles. Writing the bound as i + 2 < size also avoids an unsigned wrap-around when the
    // list is empty.
    for (size_t i = 0; i + 2 < list.indices.size(); i += 3) {
        const UiVertex* corners[3] = {&list.vertices[list.indices[i]], &list.vertices[list.indices[i + 1]],
                                      &list.vertices[list.indices[i + 2]]};
        // Half the cross product of two edges is the signed area, positive for counter-clockwise
        // corners with y pointing up. A flipped triangle would therefore fail the check below
        // instead of quietly reducing the sum.
        float triangle = Vec2::Cross(corners[1]->position - corners[0]->position,
                                     corners[2]->position - corners[0]->position) /
                         2;
        EXPECT_GT(triangle, 0) << "clipping keeps the winding";
        area += triangle;
        // Edge is the one graphic given a colour without red, which is enough to tell its
        // triangles apart in the shared list.
        bool isEdge = corners[0]->color.r == 0;
        if (isEdge) edgeArea += triangle;
        for (const UiVertex* v : corners) {
            maxX = std::max(maxX, v->position.x);
            if (isEdge) maxEdgeU = std::max(maxEdgeU, v->uv.x);
        }
    }
    EXPECT_NEAR(edgeArea, 10 * 20, 1e-3);
    EXPECT_NEAR(area, 100 * 100 + 20 * 20 + 10 * 20, 1e-2);
    EXPECT_FLOAT_EQ(maxX, 150);
    // Edge spans x 140 to 160 and is cut at 150, halfway, so its u stops at 0.5 instead of 1.
    EXPECT_FLOAT_EQ(maxEdgeU, 0.5f);

    EXPECT_EQ(&Ui::Instance().Raycast({190, 190})->GetObject(), scene->Find("Canvas/Zone"))
        << "an empty graphic takes hits";
    // The point lies inside Outside's own rectangle (x 90 to 110, y 180 to 200), so it is the
    // parent's mask that rejects the hit.
    EXPECT_EQ(Ui::Instance().Raycast({100, 190}), nullptr) << "clipped away";
    view->GetObject().GetComponent<CanvasGroup>()->blocksRaycasts = false;
    // Both View and Inside lie under this point; the flag on the group takes out the object that
    // holds it and its child together.
    EXPECT_EQ(Ui::Instance().Raycast({100, 100}), nullptr);
}

TEST_F(UiDrawListTest, TexturesSplitBatchesAndRawImagesShowNamedTextures) {
    Canvas* canvas = MakeCanvas("Canvas", 0);
    MakeGraphic(canvas->GetObject(), "Plain", {0, 0}, {10, 10});
    auto* view = MakeGraphic<RawImage>(canvas->GetObject(), "Fluid", {0, 0}, {100, 50});
    view->textureName = "fluid";
    view->uvRect = {0.5f, 0, 0.5f, 1};
    MakeGraphic(canvas->GetObject(), "Plain2", {0, 0}, {10, 10});
    runner.Step();
    const UiDrawList& list = Ui::Instance().BuildDrawLists()[0];
    // Plain and Plain2 could share a batch by texture, but Fluid is drawn between them, and
    // merging them would put one on the wrong side of it.
    ASSERT_EQ(list.batches.size(), 3u) << "draw order wins over batching";
    EXPECT_EQ(list.batches[1].texture, (UiTexture{UiTexture::Kind::Named, "fluid"}));
    EXPECT_EQ(list.batches[1].firstIndex, 6u);
    // uvRect is x, y, width, height, so u runs from 0.5 to 0.5 + 0.5 = 1 and v from 0 to 1.
    // Vertices 4 and 6 are opposite corners of the second quad.
    EXPECT_EQ(list.vertices[4].uv, (Vec2{0.5f, 0}));
    EXPECT_EQ(list.vertices[6].uv, (Vec2{1, 1}));
}

TEST_F(UiDrawListTest, TextDrawsGlyphsInsideItsRectangle) {
    Canvas* canvas = MakeCanvas("Canvas", 0);
    Text* text = MakeGraphic<Text>(canvas->GetObject(), "Label", {0, 0}, {160, 40});
    text->text = "Play";
    text->fontSize = 20;
    text->alignment = TextAlignment::MiddleCenter;
    runner.Step();
    ASSERT_GT(Text::Fonts().FontCount(), 0) << "default fonts missing: run tools/setup.sh";
    const UiDrawList& list = Ui::Instance().BuildDrawLists()[0];
    ASSERT_EQ(list.vertices.size(), 16u) << "four glyph quads";
    EXPECT_EQ(list.batches[0].texture.kind, UiTexture::Kind::GlyphAtlas);
    float minX = 1e9f, maxX = -1e9f;
    // The label is 40 high around y 100, so its glyphs must stay between 80 and 120.
    for (const UiVertex& v : list.vertices) {
        minX = std::min(minX, v.position.x);
        maxX = std::max(maxX, v.position.x);
        EXPECT_GT(v.position.y, 80);
        EXPECT_LT(v.position.y, 120);
    }
    EXPECT_NEAR((minX + maxX) / 2, 100, 3) << "centred on the rectangle";
    EXPECT_NEAR(text->PreferredWidth(), maxX - minX, 4);
    EXPECT_EQ(text->CharacterCount(), 4);

    // A text changed after it was laid out is laid out again; one changed back, too.
    text->SetText("Pl\xc3\xa4y!");
    // The a-umlaut takes two bytes in UTF-8: the string has six bytes but five characters, hence
    // five quads and 20 vertices. No step runs after SetText, so the new layout has to be made on
    // demand.
    EXPECT_EQ(text->CharacterCount(), 5);
    EXPECT_EQ(Ui::Instance().BuildDrawLists()[0].vertices.size(), 20u);
    text->SetText("Play");
    EXPECT_EQ(text->CharacterCount(), 4);
}

// Adds a child to a grid in Update, then reads its place at the end of the frame.
class LateReader : public Component {
public:
    // Must be set before the first step, because Start dereferences it.
    Object* grid = nullptr;
    // The starting value matches neither the laid-out place nor the zero written in Start, so a
    // routine that never resumed is noticed.
    Vec2 seenAtEndOfFrame{-1, -1};
    void Start() override {
        RectTransform& tile = RectTransform::Of(*grid->CreateChild("Late"));
        tile.SetAnchoredPosition({0, 0});
        StartRoutine(Read(tile));
    }
    // The coroutine keeps a reference, not a copy, so the tile has to outlive the wait; reading it
    // after the wait gives the position that layout wrote.
    Routine Read(RectTransform& tile) {
        co_await EndOfFrame();
        seenAtEndOfFrame = tile.anchoredPosition;
    }
};

TEST_F(UiDrawListTest, LayoutRunsBeforeEndOfFrameRoutinesAndKeepsRunning) {
    Canvas* canvas = MakeCanvas("Canvas", 0);
    Object* gridObject = canvas->GetObject().CreateChild("Grid");
    RectTransform::Of(*gridObject).SetSizeDelta({200, 200});
    auto* grid = gridObject->AddComponent<GridLayoutGroup>();
    grid->cellSize = {50, 50};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    // Four cells of 50 would fit the grid's width of 200, so it is the limit of three columns that
    // sends the fourth child to a second row.
    grid->constraintCount = 3;
    for (const char* name : {"A", "B", "C"})
        RectTransform::Of(*gridObject->CreateChild(name));
    auto* reader = scene->CreateObject("Reader")->AddComponent<LateReader>();
    reader->grid = gridObject;
    runner.Step();
    // The fourth child starts row two, at the top-left anchor: x 25, y -75 (pivot in the middle).
    EXPECT_EQ(reader->seenAtEndOfFrame, (Vec2{25, -75}));

    // Code that moves a laid-out child loses to the next pass, until the group is disabled.
    auto* b = gridObject->FindChild("B")->GetComponent<RectTransform>();
    b->SetAnchoredPosition({0, 0});
    runner.Step();
    // B is in the second column of the first row: x = 50 + 25, y = -25.
    EXPECT_EQ(b->anchoredPosition, (Vec2{75, -25}));
    grid->SetEnabled(false);
    b->SetAnchoredPosition({0, 0});
    runner.Step();
    EXPECT_EQ(b->anchoredPosition, (Vec2{0, 0}));
}

TEST_F(UiDrawListTest, VerticalGroupStacksChildrenAtTheirOwnHeights) {
    Canvas* canvas = MakeCanvas("Canvas", 0);
    Object* column = canvas->GetObject().CreateChild("Column");
    RectTransform::Of(*column).SetSizeDelta({100, 200});
    auto* group = column->AddComponent<VerticalLayoutGroup>();
    group->spacing = 5;
    group->padding = {10, 10, 10, 10};
    float heights[] = {20, 30, 40};
    std::vector<RectTransform*> rows;
    for (float h : heights) {
        RectTransform& row = RectTransform::Of(*column->CreateChild("Row"));
        row.SetSizeDelta({10, h});
        rows.push_back(&row);
    }
    runner.Step();
    // The column is 100 wide less 10 of padding on either side; the rows were created 10 wide, and
    // their heights are left alone.
    EXPECT_EQ(rows[0]->Size(), (Vec2{80, 20})) << "stretched to the padded width";
    // Tops at 10, 35 and 70 below the column's top edge (y = 100 around its centre).
    EXPECT_FLOAT_EQ(rows[1]->GetTransform().LocalPosition().y, 100 - 35 - 15);
    EXPECT_FLOAT_EQ(rows[2]->GetTransform().LocalPosition().y, 100 - 70 - 20);
    // Width is 20 of padding plus the rows' stretched 80. Height is 20 of padding, 90 of rows and
    // two gaps of 5.
    EXPECT_EQ(group->PreferredSize(), (Vec2{20 + 80, 20 + 90 + 10}));
}

} // namespace
