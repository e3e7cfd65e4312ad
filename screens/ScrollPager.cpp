/*
 * Pages a scroll view by shifting its content along x until the wanted page sits at the origin.
 * Start gathers pages and dots, the end of a drag picks a page, and GotoPage either jumps or
 * leaves a target in gotoPage for Update to ease toward. The current index, the dot colours and
 * OnGotoPage change when a move is ordered, not when the content arrives. Until Start has run
 * there are no active pages, so GotoPage ignores every index.
 */
#include "screens/ScrollPager.h"

#include "engine/scene/Object.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

namespace rb {

namespace {

constexpr float kSnapDistance = 1;   // content units
constexpr float kSwipeSeconds = 1;   // a swipe is quicker than this
constexpr float kSwipeDistance = 10; // and moves further than this

float PageX(const RectTransform& page) { return page.LocalPosition().x; }

void SetX(RectTransform& rect, float x) {
    Vec3 p = rect.LocalPosition();
    p.x = x;
    rect.SetLocalPosition(p);
}

} // namespace

void ScrollPager::Start() {
    // With bounds or inertia the scroll view would keep moving the content itself and work against
    // the easing in Update.
    if (ScrollRect* view = GetComponent<ScrollRect>()) {
        view->movementType = ScrollRect::MovementType::Unrestricted;
        view->inertia = false;
        _scrollerContent = view->content;
    }
    if (RectTransform* content = Content()) {
        content->SetPivot({0, content->pivot.y});
        Object& body = content->GetObject();
        for (int i = 0; i < body.ChildCount(); ++i) {
            Object* page = body.GetChild(i);
            page->SetActive(true);
            _pages.push_back(&RectTransform::Of(*page));
        }
    }
    if (Object* dots = pager.Get())
        for (int i = 0; i < dots->ChildCount(); ++i)
            if (Image* dot = dots->GetChild(i)->GetComponent<Image>()) _pagerPages.push_back(dot);
    _activePagesCount = static_cast<int>(_pages.size());
}

void ScrollPager::Update() {
    RectTransform* page = gotoPage.Get();
    RectTransform* content = Content();
    if (!page || !content) return;
    // A page at local x 800 is in view when the content stands at -800.
    const float target = -PageX(*page);
    // The step is a share of what is left, taken per frame whatever the frame time: from 0 toward
    // -800 with speedK 0.25 the content goes to -200, then -350.
    const float x = std::lerp(content->LocalPosition().x, target, speedK);
    // Shares of a shrinking distance approach the target without a clean end, so the last unit is
    // closed in one step and the target dropped.
    if (std::fabs(target - x) < kSnapDistance) {
        SetX(*content, target);
        gotoPage.Reset();
    } else {
        SetX(*content, x);
    }
}

void ScrollPager::GotoPage(int pageIdx, bool animate) {
    // SetPagesCount accepts a count larger than the number of pages, hence the second bound.
    if (pageIdx < 0 || pageIdx >= _activePagesCount || pageIdx >= static_cast<int>(_pages.size())) return;
    RectTransform* page = _pages[static_cast<size_t>(pageIdx)].Get();
    if (!page) return;
    if (animate) {
        gotoPage = page;
    } else {
        // A jump also ends any easing toward another page.
        gotoPage.Reset();
        if (RectTransform* content = Content()) SetX(*content, -PageX(*page));
    }
    _currentPageIdx = pageIdx;
    PaintDots();
    // Raised last, so that a listener already reads the new index from CurrentPage.
    OnGotoPage.Raise(*this, {pageIdx, page});
}

void ScrollPager::PaintDots() const {
    const size_t active = std::min(_pagerPages.size(), static_cast<size_t>(_activePagesCount));
    for (size_t i = 0; i < active; ++i)
        if (Image* dot = _pagerPages[i].Get())
            dot->color = static_cast<int>(i) == _currentPageIdx ? activePageColor : inactivePageColor;
}

void ScrollPager::AddNewPagerPage() {
    Object* dots = pager.Get();
    if (!dots || dots->ChildCount() == 0) return;
    Object* copy = Object::Instantiate(*dots->GetChild(0), dots);
    if (Image* dot = copy->GetComponent<Image>()) _pagerPages.push_back(dot);
    // The active count returns to the full number of pages, so a smaller one has to be set again
    // after adding a dot.
    _activePagesCount = static_cast<int>(_pages.size());
}

void ScrollPager::SetPagesCount(int pages) {
    _activePagesCount = pages;
    for (size_t j = 0; j < _pages.size(); ++j)
        if (RectTransform* page = _pages[j].Get()) page->GetObject().SetActive(static_cast<int>(j) < pages);
    for (size_t j = 0; j < _pagerPages.size(); ++j)
        if (Image* dot = _pagerPages[j].Get()) dot->GetObject().SetActive(static_cast<int>(j) < pages);
}

void ScrollPager::OnBeginDrag(const PointerEventData&) {
    beginDragTime = Time::TimeSinceStart();
    if (RectTransform* content = Content()) beginDragScrollerPos = content->LocalPosition();
}

void ScrollPager::OnEndDrag(const PointerEventData&) {
    RectTransform* content = Content();
    if (!content) return;
    const float moved = content->LocalPosition().x - beginDragScrollerPos.x;
    int target = _currentPageIdx;
    // Dragging left moves forward: 40 units left within 0.3 s on page 2 gives page 3, while on the
    // last page the clamp keeps the index and the content eases back. The inner max keeps the
    // upper bound at 0 when no page is active.
    if (Time::TimeSinceStart() - beginDragTime < kSwipeSeconds && std::fabs(moved) > kSwipeDistance)
        target = std::clamp(_currentPageIdx + (moved < 0 ? 1 : -1), 0, std::max(_activePagesCount - 1, 0));
    GotoPage(target, true);
}

bool ScrollPager::HandlesPointerEvent(PointerEventKind kind) const {
    return kind == PointerEventKind::BeginDrag || kind == PointerEventKind::EndDrag;
}

void ScrollPager::OnPointerEvent(PointerEventKind kind, const PointerEventData& data) {
    if (kind == PointerEventKind::BeginDrag) OnBeginDrag(data);
    if (kind == PointerEventKind::EndDrag) OnEndDrag(data);
}

RectTransform* ScrollPager::Content() const { return _scrollerContent.Get(); }

} // namespace rb
