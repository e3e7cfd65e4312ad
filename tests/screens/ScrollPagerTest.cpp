/*
 * Tests a pager that shows one page of a scrolling strip at a time and marks it with a coloured
 * dot. The fixture builds the view, the strip and the dots in code, sets up the pager and steps
 * once so that it starts. Most tests then call the drag handlers directly and shift the content by
 * hand, which gives exact distances and times. The last one sends touches through the input system
 * instead, covering the whole way from finger to page.
 */
#include "screens/ScrollPager.h"

#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/input/Input.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RegisterUiComponents.h"
#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace rb;

namespace {

// The two colours must differ, since the dots are told apart by comparing with them exactly.
const Color kActive{1, 0, 0, 1};
const Color kInactive{0.5f, 0.5f, 0.5f, 1};

// A 300-unit-wide view over four pages side by side, with a dot per page.
class ScrollPagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterUiComponents();
        Input::SetScreenSize(300, 300);
        Object* canvas = scene->CreateObject("Canvas");
        RectTransform::Of(*canvas).SetSizeDelta({300, 300});
        canvas->AddComponent<Canvas>();
        Object* view = canvas->CreateChild("View");
        RectTransform::Of(*view).SetSizeDelta({300, 300});
        view->AddComponent<Image>();
        Object* body = view->CreateChild("Content");
        content = &RectTransform::Of(*body);
        // Anchored to the left edge of the view, so moving the strip by -300 brings the next page
        // into view. Page i has its centre 150 + 300 * i from the strip's left edge.
        content->SetAnchors({0, 0.5f}, {0, 0.5f});
        content->SetSizeDelta({1200, 300});
        for (int i = 0; i < 4; ++i) {
            RectTransform& page = RectTransform::Of(*body->CreateChild("Page" + std::to_string(i)));
            page.SetAnchors({0, 0.5f}, {0, 0.5f});
            page.SetSizeDelta({300, 300});
            page.SetAnchoredPosition({150 + 300.f * i, 0});
        }
        // Starts inactive, so the tests can see that the pager counts and shows it all the same.
        body->GetChild(3)->SetActive(false); // made active by the pager
        auto* scroll = view->AddComponent<ScrollRect>();
        scroll->content = content;
        scroll->vertical = false;
        dots = canvas->CreateChild("Dots");
        for (int i = 0; i < 4; ++i)
            dots->CreateChild("Dot" + std::to_string(i))->AddComponent<Image>();
        pager = view->AddComponent<ScrollPager>();
        pager->pager = dots;
        pager->activePageColor = kActive;
        pager->inactivePageColor = kInactive;
        // Subscribed before the first step, so a page event raised while starting would be
        // recorded too. The page passed along must be the content's child at the same index.
        turns = pager->OnGotoPage.Subscribe([this](ScrollPager&, const ScrollPager::GoToPageEventArgs& e) {
            pages.push_back(e.PageIndex);
            EXPECT_EQ(e.Page, &RectTransform::Of(*content->GetObject().GetChild(e.PageIndex)));
        });
        runner.Step();
    }

    float ContentX() const { return content->LocalPosition().x; }
    // Where the content stands with page i in the middle of the view.
    static float Showing(int page) { return -(150 + 300.f * page); }
    // Plays the part of the scroll view during a drag, moving the strip without any pointer.
    void MoveContentBy(float dx) {
        Vec3 p = content->LocalPosition();
        p.x += dx;
        content->SetLocalPosition(p);
    }
    std::string DotColours() const {
        std::string s;
        for (int i = 0; i < dots->ChildCount(); ++i) {
            const Color c = dots->GetChild(i)->GetComponent<Image>()->color;
            // A question mark stands for a dot with neither colour, so a dot that was never
            // painted shows up in the comparison.
            s += c == kActive ? 'A' : c == kInactive ? 'i' : '?';
        }
        return s;
    }

    HeadlessRunner runner;
    Scene* scene = Engine::Instance().Scenes().CreateScene("Pages");
    RectTransform* content = nullptr;
    Object* dots = nullptr;
    ScrollPager* pager = nullptr;
    Subscription turns;
    std::vector<int> pages;
};

// A swipe counts if it is both long and quick enough: 15 units pass and 8 do not, 0.9 s passes and
// 2 s does not. Its length beyond that makes no difference, so 150 units still turn one page only.
TEST_F(ScrollPagerTest, AQuickSwipeTurnsOnePageAndAnythingElseSpringsBack) {
    struct Case {
        int from;
        float dx;
        float seconds;
        int to;
    };
    const Case cases[] = {
        {1, -15, 0.2f, 2},                    // left: the next page
        {3, -15, 0.2f, 3},                    // no page after the last
        {1, 15, 0.2f, 0},                     // right: the page before
        {0, 15, 0.2f, 0},   {1, -8, 0.2f, 1}, // too short
        {1, -200, 2, 1},                      // too slow, however far
        {2, -150, 0.9f, 3},                   // a long quick one still turns one page
    };
    ASSERT_EQ(pager->ActivePagesCount(), 4);
    EXPECT_TRUE(content->GetObject().GetChild(3)->IsActiveSelf());
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " by " << c.dx << " in " << c.seconds << " s");
        pager->GotoPage(c.from, false);
        EXPECT_FLOAT_EQ(ContentX(), Showing(c.from)) << "a jump is at once";
        pager->OnBeginDrag({});
        // The pager measures between the start and the end of the drag, so both the time and the
        // movement have to fall between these two calls.
        runner.StepSeconds(c.seconds);
        MoveContentBy(c.dx);
        pager->OnEndDrag({});
        EXPECT_EQ(pager->CurrentPage(), c.to);
        // After 60 frames at three quarters each, hardly anything is left of the distance, and the
        // last bit is snapped away.
        runner.Step(60);
        EXPECT_FLOAT_EQ(ContentX(), Showing(c.to)) << "eased all the way and snapped";
        std::string expected = "iiii";
        expected[static_cast<size_t>(c.to)] = 'A';
        EXPECT_EQ(DotColours(), expected);
    }
}

TEST_F(ScrollPagerTest, TheContentClosesAQuarterOfTheDistanceEachFrame) {
    ASSERT_FLOAT_EQ(ContentX(), Showing(0));
    pager->GotoPage(2, true);
    EXPECT_FLOAT_EQ(ContentX(), Showing(0)) << "animated: nothing moves yet";
    runner.Step();
    // From -150 to -750 the distance is 600, and a quarter of it brings the strip to -300. Then
    // 450 are left, and the next quarter of 112.5 brings it to -412.5.
    EXPECT_NEAR(ContentX(), -300, 1e-3f);
    runner.Step();
    EXPECT_NEAR(ContentX(), -412.5f, 1e-3f);
    pager->GotoPage(0, false);
    // If the easing toward page 2 were still running, these frames would pull the strip away
    // again.
    runner.Step(5);
    EXPECT_FLOAT_EQ(ContentX(), Showing(0)) << "a jump ends the easing toward the other page";
    // Each call raises one event, animated or not, and the start on page 0 raised none.
    EXPECT_EQ(pages, (std::vector<int>{2, 0}));
}

TEST_F(ScrollPagerTest, OnlyActivePagesCanBeShown) {
    // The pages run from 0 to 3, so 4 and -1 lie just outside. Both are ignored without an event.
    pager->GotoPage(4, false);
    pager->GotoPage(-1, true);
    EXPECT_TRUE(pages.empty());
    // Pages and dots from index 2 on are hidden, which makes page 3 as unreachable as one that
    // does not exist.
    pager->SetPagesCount(2);
    EXPECT_FALSE(content->GetObject().GetChild(2)->IsActiveSelf());
    EXPECT_FALSE(dots->GetChild(3)->IsActiveSelf());
    EXPECT_TRUE(dots->GetChild(1)->IsActiveSelf());
    pager->GotoPage(3, false);
    EXPECT_TRUE(pages.empty());
    pager->GotoPage(1, false);
    pager->OnBeginDrag({});
    // Far enough to turn a page, but page 2 is inactive, so the strip stays on page 1.
    MoveContentBy(-40);
    pager->OnEndDrag({});
    EXPECT_EQ(pager->CurrentPage(), 1) << "the swipe stops at the last active page";
    EXPECT_EQ(DotColours().substr(0, 2), "iA");

    pager->AddNewPagerPage();
    EXPECT_EQ(dots->ChildCount(), 5);
    // The count comes from the four pages in the strip and not from the five dots, and it replaces
    // the limit of 2 set above.
    EXPECT_EQ(pager->ActivePagesCount(), 4) << "counts the pages again";
}

TEST_F(ScrollPagerTest, AFingerSwipeOverTheViewTurnsThePage) {
    runner.TouchDown(0, {150, 150});
    // Lets the press arrive in a frame of its own before the finger moves.
    runner.Step();
    // Ten units per frame from 150 to 90 make 60 units to the left in about a tenth of a second,
    // well within the limits of a swipe.
    for (int x = 140; x >= 90; x -= 10) {
        runner.TouchMove(0, {static_cast<float>(x), 150});
        runner.Step();
    }
    runner.TouchUp(0, {90, 150});
    runner.Step(60);
    EXPECT_EQ(pager->CurrentPage(), 1);
    EXPECT_FLOAT_EQ(ContentX(), Showing(1));
}

} // namespace
