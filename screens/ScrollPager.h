#pragma once

#include "engine/core/Handle.h"
#include "engine/events/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerHandler.h"

#include <vector>

namespace rb {

class Image;
class RectTransform;

// Turns the scroll view beside it into pages: every child of the content is a page, every child
// of `pager` its dot. A quick swipe turns one page, anything else springs back to the page shown;
// the content eases to a page by speedK of the distance each frame.
class ScrollPager : public Component, public PointerHandler {
public:
    struct GoToPageEventArgs {
        int PageIndex = 0;
        RectTransform* Page = nullptr;
    };

    float speedK = 0.25f;
    Handle<Object> pager;
    Color activePageColor = Color::White();
    Color inactivePageColor = Color::White();
    Event<ScrollPager&, const GoToPageEventArgs&> OnGotoPage;

    // Ignored outside the active pages. Animated, the content eases there; else it jumps.
    void GotoPage(int pageIdx, bool animate);
    // One more dot, copied from the first.
    void AddNewPagerPage();
    // Only the first `pages` pages and dots stay active.
    void SetPagesCount(int pages);
    int CurrentPage() const { return _currentPageIdx; }
    int ActivePagesCount() const { return _activePagesCount; }

    void OnBeginDrag(const PointerEventData& data);
    void OnEndDrag(const PointerEventData& data);

    void Start() override;
    void Update() override;

    bool HandlesPointerEvent(PointerEventKind kind) const override;
    void OnPointerEvent(PointerEventKind kind, const PointerEventData& data) override;

private:
    RectTransform* Content() const;
    void PaintDots() const;

    std::vector<Handle<RectTransform>> _pages;
    int _currentPageIdx = 0;
    int _activePagesCount = 0;
    std::vector<Handle<Image>> _pagerPages;
    Handle<RectTransform> _scrollerContent;
    Handle<RectTransform> gotoPage;
    Vec3 beginDragScrollerPos;
    float beginDragTime = 0;
};

} // namespace rb
