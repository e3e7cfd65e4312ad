#pragma once

#include "engine/core/Handle.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerEventKind.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiMesh.h"

#include <map>
#include <vector>

namespace rb {

class Canvas;
class Graphic;
class Object;

// The UI service: keeps the live canvases and runs the UI's part of each frame.
//   BeforeUpdate      fits canvases to the screen, then turns this frame's touches into pointer
//                     events. Touches are only read: the game still sees every one in Input. A
//                     handler that throws is logged and the other handlers still run.
//   AfterLateUpdate   the layout pass (layout groups, size fitters), before end-of-frame routines.
// The renderer calls BuildDrawLists after its cameras have drawn and draws the lists over them.
// Made on first use; dropped at every engine reset.
class Ui {
public:
    // A finger must move this far (screen pixels) from where it went down before a drag begins.
    static constexpr float kDragThreshold = 10;

    static Ui& Instance();
    // Nullptr when no UI exists now (teardown paths must not make one).
    static Ui* TryInstance();
    ~Ui();

    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);
    // Live root canvases in draw order. The list is the UI's own, valid until the next call.
    const std::vector<Canvas*>& Canvases() const;

    // The topmost graphic taking hits at a screen point, or nullptr.
    Graphic* Raycast(Vec2 screen) const;
    bool IsPointerOverUi(Vec2 screen) const { return Raycast(screen) != nullptr; }
    // Sends a scroll to the handler under a screen point (the window calls this for wheels).
    void Scroll(Vec2 screen, Vec2 delta);

    // Runs the layout pass and brings every rectangle up to date now (tests, tools).
    void UpdateLayout();
    // One draw list per canvas, in draw order, for the frame as it stands. Valid until the next call.
    const std::vector<UiDrawList>& BuildDrawLists();

    // Sends an event to the first object from `start` up with a handler for it; returns that object.
    static Object* SendUp(Object* start, PointerEventKind kind, const PointerEventData& data);
    // The object SendUp would reach, without sending.
    static Object* FindHandler(Object* start, PointerEventKind kind);

private:
    Ui();
    void FitCanvases();
    void ProcessTouches();
    void RunLayout();
    // A graphic with what the objects above it say about it.
    struct GraphicEntry {
        Graphic* graphic;
        float alpha;
        bool blocksRaycasts;
        bool isClipped;
        Rect clip;
    };
    // Appends the canvas's live graphics in draw order, in one walk of its tree.
    static void CollectGraphics(Canvas& canvas, std::vector<GraphicEntry>& entries);
    static Graphic* TopmostHit(const std::vector<GraphicEntry>& entries, Vec2 screen);
    // Raycast for the touch pass, reusing the graphics it collected until an event is sent.
    Graphic* RaycastForTouches(Vec2 screen);
    // Syncs every RectTransform from `object` down, inactive ones too, parents first.
    static void SyncTree(Object& object, const Rect& parentRect);
    // Runs the size fitters and layout groups of the active objects from `object` down, parents
    // first, and syncs every RectTransform as it goes.
    static void LayOutAndSyncTree(Object& object, const Rect& parentRect);
    // Every handler of the kind on one object; a handler may change the tree, so the graphics the
    // touch pass collected count as stale after it.
    void SendHere(Object* object, PointerEventKind kind, const PointerEventData& data);
    // SendUp through SendHere.
    Object* SendUpFrom(Object* start, PointerEventKind kind, const PointerEventData& data);
    // Appends triangles, cut to the clip rectangle when there is one.
    void AppendTriangles(UiDrawList& list, const std::vector<UiVertex>& vertices,
                         const std::vector<uint32_t>& indices, const Rect* clip);

    struct CanvasEntry {
        Handle<Canvas> canvas;
        int enableOrder;
    };
    std::vector<CanvasEntry> canvases;
    int nextEnableOrder = 0;
    std::map<int, PointerEventData> pointers; // by finger
    std::vector<UiDrawList> drawLists;

    // Scratch kept between frames so a steady frame allocates nothing.
    mutable std::vector<const CanvasEntry*> liveCanvases;
    mutable std::vector<Canvas*> orderedCanvases;
    std::vector<GraphicEntry> graphics; // under the pointers
    bool areGraphicsCollected = false;  // and still true to the tree: no pointer event sent since
    mutable std::vector<GraphicEntry> raycastScratch;
    std::vector<GraphicEntry> drawGraphics;
    std::vector<size_t> canvasStarts; // where each canvas starts in drawGraphics, then its size
    std::vector<Handle<Component>> eventTargets;
    UiMesh mesh;
    std::vector<UiVertex> onScreen;
    std::vector<UiVertex> clipPolygon;
    std::vector<UiVertex> clipKept;
};

} // namespace rb
