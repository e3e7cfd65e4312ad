/*
 * Takes canvases through a frame: fits them, turns touches into pointer events, lays out their
 * trees and builds triangle lists for drawing. CollectGraphics is the step that hit-testing and
 * drawing share; it flattens a canvas's tree into entries carrying inherited alpha, clip and
 * raycast blocking, read backwards to find a hit and forwards to draw. Touch state lives in
 * pointers from one frame to the next, one record per finger. Event targets are held by Handle,
 * since a handler may destroy them. Rectangles have to be synced before they are hit-tested or
 * drawn, hence the order of work in the two hooks.
 */
#include "engine/ui/Ui.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/Render.h"
#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <exception>
#include <memory>

namespace rb {

namespace {
std::unique_ptr<Ui>& Slot() {
    static std::unique_ptr<Ui> ui;
    return ui;
}

const char* KindName(PointerEventKind kind) {
    // Indexed by the enum's value, so the order here must follow PointerEventKind.
    static const char* names[] = {"Down",      "Up",   "Click",   "InitializeDrag",
                                  "BeginDrag", "Drag", "EndDrag", "Scroll"};
    return names[static_cast<int>(kind)];
}

// Null unless the component is a pointer handler, is active and enabled, and takes this kind.
// SendToHandlers asks twice, when listing and again just before sending, so a handler switched off
// by an earlier one is passed over.
PointerHandler* AsHandler(Component& c, PointerEventKind kind) {
    auto* handler = ComponentTypes::Cast<PointerHandler>(c);
    return handler && c.IsActiveAndEnabled() && handler->HandlesPointerEvent(kind) ? handler : nullptr;
}

bool HandlesHere(const Object& object, PointerEventKind kind) {
    for (const auto& c : object.Components())
        if (AsHandler(*c, kind)) return true;
    return false;
}

// Every handler of the kind on one object, by handle: a handler may destroy the others.
void SendToHandlers(Object* object, PointerEventKind kind, const PointerEventData& data,
                    std::vector<Handle<Component>>& targets) {
    if (!object) return;
    targets.clear();
    for (const auto& c : object->Components())
        if (AsHandler(*c, kind)) targets.emplace_back(c.get());
    for (size_t i = 0; i < targets.size(); ++i)
        if (Component* c = targets[i].Get())
            if (PointerHandler* handler = AsHandler(*c, kind)) {
                try {
                    handler->OnPointerEvent(kind, data);
                } catch (const std::exception& e) {
                    Log::Error("pointer event {} on {} ({}) threw: {}", KindName(kind), c->GetObject().Path(),
                               c->TypeName(), e.what());
                }
            }
}

// Edges count: 0 to 10 and 10 to 20 overlap. This errs towards keeping a graphic, as
// AppendTriangles does the exact cut.
bool Overlaps(const Rect& a, const Rect& b) {
    return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height && b.y <= a.y + a.height;
}
} // namespace

Ui& Ui::Instance() {
    // The static runs the registration once per process, while the UI may be made many times;
    // otherwise every new UI would add another reset handler.
    static const bool registered = [] {
        Engine::AddResetHandler([] { Slot().reset(); });
        return true;
    }();
    (void)registered;
    auto& ui = Slot();
    if (!ui) ui.reset(new Ui());
    return *ui;
}

Ui* Ui::TryInstance() { return Slot().get(); }

Ui::Ui() {
    // The renderer draws the canvases after its cameras; make sure there is one.
    Render::Instance();
    Engine& engine = Engine::Instance();
    engine.AddHook(FramePhase::BeforeUpdate, [this] {
        FitCanvases();
        ProcessTouches();
    });
    engine.AddHook(FramePhase::AfterLateUpdate, [this] { RunLayout(); });
}

// The engine that held the hooks is gone by the time a reset drops the UI.
Ui::~Ui() = default;

void Ui::AddCanvas(Canvas* canvas) {
    // Taking out the old entry prevents a duplicate and gives a canvas added again a new
    // enableOrder, which puts it after the others of its sortOrder.
    RemoveCanvas(canvas);
    canvases.push_back({Handle<Canvas>(canvas), nextEnableOrder++});
    canvas->FitToScreen();
}

void Ui::RemoveCanvas(Canvas* canvas) {
    std::erase_if(canvases, [canvas](const CanvasEntry& e) { return !e.canvas || e.canvas.Get() == canvas; });
}

// Works in two steps, since the tie-break needs the entry and callers want the canvas:
// liveCanvases sorts pointers into canvases, then orderedCanvases takes the results. With sort
// orders 5, 0, 5 added in that order, the result is the second, first, third.
const std::vector<Canvas*>& Ui::Canvases() const {
    liveCanvases.clear();
    for (const CanvasEntry& e : canvases)
        if (Canvas* c = e.canvas.Get(); c && c->IsActiveAndEnabled()) liveCanvases.push_back(&e);
    // A handful of canvases: an insertion sort keeps equal orders stable and needs no buffer.
    auto before = [](const CanvasEntry* a, const CanvasEntry* b) {
        int sa = a->canvas->sortOrder, sb = b->canvas->sortOrder;
        return sa != sb ? sa < sb : a->enableOrder < b->enableOrder;
    };
    for (size_t i = 1; i < liveCanvases.size(); ++i)
        for (size_t j = i; j > 0 && before(liveCanvases[j], liveCanvases[j - 1]); --j)
            std::swap(liveCanvases[j], liveCanvases[j - 1]);
    orderedCanvases.clear();
    for (const CanvasEntry* e : liveCanvases)
        orderedCanvases.push_back(e->canvas.Get());
    return orderedCanvases;
}

namespace {
Rect Intersect(const Rect& a, const Rect& b) {
    float minX = std::max(a.x, b.x), minY = std::max(a.y, b.y);
    float maxX = std::min(a.x + a.width, b.x + b.width), maxY = std::min(a.y + a.height, b.y + b.height);
    return {minX, minY, std::max(0.0f, maxX - minX), std::max(0.0f, maxY - minY)};
}
} // namespace

void Ui::CollectGraphics(Canvas& canvas, std::vector<GraphicEntry>& entries) {
    // Groups and masks apply to their own object and everything below it, as CanvasGroup and
    // RectMask2D describe; carrying them down keeps this one pass over the tree.
    auto walk = [&entries](auto& self, Object& object, GraphicEntry inherited) -> void {
        if (!object.IsActiveInHierarchy()) return;
        size_t first = entries.size();
        bool hasMask = false;
        const RectTransform* rect = nullptr; // the first one, enabled or not (GetComponent's)
        for (const auto& c : object.Components()) {
            if (!rect && !c->IsBeingDestroyed()) rect = ComponentTypes::Cast<const RectTransform>(*c);
            if (!c->IsActiveAndEnabled()) continue;
            if (auto* group = ComponentTypes::Cast<const CanvasGroup>(*c)) {
                inherited.alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
                inherited.blocksRaycasts = inherited.blocksRaycasts && group->blocksRaycasts;
            } else if (ComponentTypes::Cast<const RectMask2D>(*c)) {
                hasMask = true;
            } else if (auto* graphic = ComponentTypes::Cast<Graphic>(*c)) {
                // Only a placeholder: a group or mask may come later in the component list and
                // still covers this graphic, so the values are filled in after the loop.
                entries.push_back({graphic, 0, false, false, {}});
            }
        }
        // The new clip is cut to the one from above, so it can only shrink on the way down. It
        // also applies to the graphics of the mask's own object.
        if (hasMask && rect) {
            Rect own = rect->WorldRect();
            inherited.clip = inherited.isClipped ? Intersect(inherited.clip, own) : own;
            inherited.isClipped = true;
        }
        for (size_t i = first; i < entries.size(); ++i) {
            Graphic* graphic = entries[i].graphic;
            entries[i] = inherited;
            entries[i].graphic = graphic;
        }
        // Graphics need a rectangle: BuildDrawLists uses GetRectTransform without a null test. The
        // children are still walked.
        if (!rect) entries.resize(first);
        for (int i = 0; i < object.ChildCount(); ++i)
            self(self, *object.GetChild(i), inherited);
    };
    walk(walk, canvas.GetObject(), {nullptr, 1, true, false, {}});
}

Graphic* Ui::TopmostHit(const std::vector<GraphicEntry>& entries, Vec2 screen) {
    // Later canvases and later graphics draw on top.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        Graphic* g = it->graphic;
        if (!g->raycastTarget || !it->blocksRaycasts) continue;
        if (it->isClipped && !it->clip.Contains(screen)) continue;
        if (g->HitTest(screen)) return g;
    }
    return nullptr;
}

Graphic* Ui::Raycast(Vec2 screen) const {
    // Collects afresh into its own buffer, so a handler may call this during the touch pass
    // without overwriting the graphics that pass is reusing.
    raycastScratch.clear();
    const std::vector<Canvas*>& ordered = Canvases();
    for (size_t i = 0; i < ordered.size(); ++i)
        CollectGraphics(*ordered[i], raycastScratch);
    return TopmostHit(raycastScratch, screen);
}

Object* Ui::FindHandler(Object* start, PointerEventKind kind) {
    for (Object* o = start; o; o = o->Parent())
        if (HandlesHere(*o, kind)) return o;
    return nullptr;
}

Object* Ui::SendUp(Object* start, PointerEventKind kind, const PointerEventData& data) {
    Object* target = FindHandler(start, kind);
    // A local list, because a handler may call SendUp while SendHere is still walking
    // eventTargets.
    std::vector<Handle<Component>> targets;
    SendToHandlers(target, kind, data, targets);
    return target;
}

void Ui::SendHere(Object* object, PointerEventKind kind, const PointerEventData& data) {
    if (!object) return;
    // A handler may change the tree under the pointer.
    areGraphicsCollected = false;
    SendToHandlers(object, kind, data, eventTargets);
}

Object* Ui::SendUpFrom(Object* start, PointerEventKind kind, const PointerEventData& data) {
    Object* target = FindHandler(start, kind);
    SendHere(target, kind, data);
    return target;
}

Graphic* Ui::RaycastForTouches(Vec2 screen) {
    if (!areGraphicsCollected) {
        graphics.clear();
        const std::vector<Canvas*>& ordered = Canvases();
        for (size_t i = 0; i < ordered.size(); ++i)
            CollectGraphics(*ordered[i], graphics);
        areGraphicsCollected = true;
    }
    return TopmostHit(graphics, screen);
}

void Ui::Scroll(Vec2 screen, Vec2 delta) {
    PointerEventData data;
    data.pointerId = -1;
    data.position = data.pressPosition = screen;
    data.scrollDelta = delta;
    Graphic* hit = Raycast(screen);
    data.hit = hit ? &hit->GetObject() : nullptr;
    SendUp(data.hit.Get(), PointerEventKind::Scroll, data);
}

// A finger's Began fills its record and sends Down and InitializeDrag, later frames may send
// BeginDrag and Drag, and the lift sends Up, perhaps Click, and EndDrag before the record is
// erased.
void Ui::ProcessTouches() {
    // The graphics under the pointers are collected once, and again only after an event was sent.
    areGraphicsCollected = false;
    for (const Touch& touch : Input::Touches()) {
        if (touch.phase == TouchPhase::Began) {
            PointerEventData& data = pointers[touch.fingerId] = {};
            data.pointerId = touch.fingerId;
            data.position = data.pressPosition = touch.position;
            Graphic* hit = RaycastForTouches(touch.position);
            data.hit = hit ? &hit->GetObject() : nullptr;
            data.isEligibleForClick = true;
            Object* pressed = SendUpFrom(data.hit.Get(), PointerEventKind::Down, data);
            // Without a Down handler, the click handler still counts as pressed.
            data.pressed = pressed ? pressed : FindHandler(data.hit.Get(), PointerEventKind::Click);
            // Looked up apart from the pressed object: with a button inside a scrolling list, the
            // button can be pressed while the list is the one to drag.
            data.dragged = FindHandler(data.hit.Get(), PointerEventKind::Drag);
            SendHere(data.dragged.Get(), PointerEventKind::InitializeDrag, data);
            continue;
        }
        auto it = pointers.find(touch.fingerId);
        // A finger whose Began was not seen here has no record and is ignored until it goes down
        // again.
        if (it == pointers.end()) continue;
        PointerEventData& data = it->second;
        data.position = touch.position;
        data.delta = touch.deltaPosition;
        Graphic* hit = RaycastForTouches(touch.position);
        data.hit = hit ? &hit->GetObject() : nullptr;

        // Distance is taken from the press point, not from frame to frame: two moves of 6 pixels
        // the same way give 6, then 12, and the second one starts the drag.
        if (data.dragged && !data.isDragging &&
            Vec2::Distance(touch.position, data.pressPosition) >= kDragThreshold) {
            // If the pressed and dragged objects are the same, the press survives the drag, and
            // lifting over it can still send Click.
            data.isDragging = true;
            SendHere(data.dragged.Get(), PointerEventKind::BeginDrag, data);
            // A drag that someone else takes ends the press: no click.
            if (!(data.pressed == data.dragged)) {
                SendHere(data.pressed.Get(), PointerEventKind::Up, data);
                data.pressed.Reset();
                data.isEligibleForClick = false;
            }
        }
        bool lifted = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
        if (data.isDragging && !(touch.deltaPosition == Vec2{}) && !lifted)
            SendHere(data.dragged.Get(), PointerEventKind::Drag, data);
        if (!lifted) continue;

        // The handle is empty when a drag ended the press or the object was destroyed, and then
        // neither Up nor Click goes out. A cancelled touch gets Up but no Click.
        if (Object* pressed = data.pressed.Get()) {
            SendHere(pressed, PointerEventKind::Up, data);
            // The click handler under the finger must be the pressed object itself. If a child
            // took Down and only its parent handles Click, pressed is the child, under is the
            // parent, and no click is sent.
            Object* under = FindHandler(data.hit.Get(), PointerEventKind::Click);
            if (touch.phase == TouchPhase::Ended && data.isEligibleForClick && under == pressed)
                SendHere(pressed, PointerEventKind::Click, data);
        }
        if (data.isDragging) SendHere(data.dragged.Get(), PointerEventKind::EndDrag, data);
        pointers.erase(touch.fingerId);
    }
}

void Ui::SyncTree(Object& object, const Rect& parentRect) {
    const RectTransform* first = nullptr;
    for (const auto& c : object.Components())
        if (auto* rect = ComponentTypes::Cast<RectTransform>(*c); rect && !c->IsBeingDestroyed()) {
            rect->SyncIn(parentRect);
            if (!first) first = rect;
        }
    // What the children measure against: the first RectTransform's rectangle, or none.
    Rect own = first ? first->RectIn(parentRect) : Rect{};
    for (int i = 0; i < object.ChildCount(); ++i)
        SyncTree(*object.GetChild(i), own);
}

void Ui::LayOutAndSyncTree(Object& object, const Rect& parentRect) {
    // Parents before children, so a group sees its own size before placing what it holds. An
    // object's own layout moves only its children and its own size, so it is synced right after.
    bool isActive = object.IsActiveInHierarchy();
    const RectTransform* first = nullptr;
    for (const auto& c : object.Components()) {
        auto* rect = ComponentTypes::Cast<RectTransform>(*c);
        if (!rect || c->IsBeingDestroyed()) continue;
        if (!first) first = rect;
        if (!isActive) continue;
        // The fitter goes before the group, so children are arranged in the fitted size.
        if (auto* fitter = object.GetComponent<ContentSizeFitter>(); fitter && fitter->IsActiveAndEnabled())
            fitter->Fit();
        if (auto* group = object.GetComponent<LayoutGroup>(); group && group->IsActiveAndEnabled())
            group->ArrangeChildren();
    }
    for (const auto& c : object.Components())
        if (auto* rect = ComponentTypes::Cast<RectTransform>(*c); rect && !c->IsBeingDestroyed())
            rect->SyncIn(parentRect);
    Rect own = first ? first->RectIn(parentRect) : Rect{};
    for (int i = 0; i < object.ChildCount(); ++i)
        LayOutAndSyncTree(*object.GetChild(i), own);
}

namespace {
Rect ParentRectOf(const Object& object) {
    const Object* parent = object.Parent();
    const auto* rect = parent ? parent->GetComponent<RectTransform>() : nullptr;
    return rect ? rect->GetRect() : Rect{};
}
} // namespace

void Ui::FitCanvases() {
    const std::vector<Canvas*>& ordered = Canvases();
    for (size_t i = 0; i < ordered.size(); ++i) {
        Canvas* canvas = ordered[i];
        canvas->FitToScreen();
        SyncTree(canvas->GetObject(), ParentRectOf(canvas->GetObject()));
    }
}

void Ui::RunLayout() {
    // Syncs the whole tree before the layout, since the parents-first walk runs a group before it
    // has reached the children it places.
    FitCanvases();
    const std::vector<Canvas*>& ordered = Canvases();
    for (size_t i = 0; i < ordered.size(); ++i) {
        Object& root = ordered[i]->GetObject();
        LayOutAndSyncTree(root, ParentRectOf(root));
    }
}

void Ui::UpdateLayout() { RunLayout(); }

namespace {
UiVertex LerpVertex(const UiVertex& a, const UiVertex& b, float t) {
    return {Vec2::Lerp(a.position, b.position, t), Vec2::Lerp(a.uv, b.uv, t),
            Color::Lerp(a.color, b.color, t)};
}

// Cuts a convex polygon down to one side of an axis-aligned line (Sutherland-Hodgman), keeping the
// points whose coordinate on `axis` is >= bound (or <= it when keepBelow).
void ClipAgainst(std::vector<UiVertex>& polygon, std::vector<UiVertex>& kept, int axis, float bound,
                 bool keepBelow) {
    // Signed so that 0 or more means the side to keep, whichever side that is; points on the line
    // itself are kept.
    auto distance = [&](const UiVertex& v) {
        float d = (axis == 0 ? v.position.x : v.position.y) - bound;
        return keepBelow ? -d : d;
    };
    kept.clear();
    for (size_t i = 0; i < polygon.size(); ++i) {
        const UiVertex& p = polygon[i];
        const UiVertex& q = polygon[(i + 1) % polygon.size()];
        float dp = distance(p), dq = distance(q);
        if (dp >= 0) kept.push_back(p);
        // The edge crosses the line. One distance is negative and the other is not, so the divisor
        // cannot be 0. For x >= 10 with p at 4 and q at 16, dp is -6, dq is 6, t is 0.5 and the
        // new point lands at 10.
        if ((dp >= 0) != (dq >= 0)) kept.push_back(LerpVertex(p, q, dp / (dp - dq)));
    }
    polygon.swap(kept);
}
} // namespace

void Ui::AppendTriangles(UiDrawList& list, const std::vector<UiVertex>& vertices,
                         const std::vector<uint32_t>& indices, const Rect* clip) {
    if (!clip) {
        // Indices count from the start of the incoming vertices, so they are shifted by what the
        // list already holds: with 4 vertices in it, index 2 becomes 6.
        uint32_t base = static_cast<uint32_t>(list.vertices.size());
        list.vertices.insert(list.vertices.end(), vertices.begin(), vertices.end());
        for (uint32_t index : indices)
            list.indices.push_back(base + index);
        return;
    }
    std::vector<UiVertex>& polygon = clipPolygon;
    // Each triangle is cut on its own, so clipped triangles share no vertices. Each cut works on
    // the result of the one before, through polygon.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        polygon.assign({vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]]});
        ClipAgainst(polygon, clipKept, 0, clip->x, false);
        ClipAgainst(polygon, clipKept, 0, clip->x + clip->width, true);
        ClipAgainst(polygon, clipKept, 1, clip->y, false);
        ClipAgainst(polygon, clipKept, 1, clip->y + clip->height, true);
        if (polygon.size() < 3) continue;
        uint32_t base = static_cast<uint32_t>(list.vertices.size());
        list.vertices.insert(list.vertices.end(), polygon.begin(), polygon.end());
        // A fan from the first point works because the cut polygon stays convex. Five points give
        // 0-1-2, 0-2-3 and 0-3-4, in the winding of the source triangle.
        for (uint32_t k = 1; k + 1 < polygon.size(); ++k)
            list.indices.insert(list.indices.end(), {base, base + k, base + k + 1});
    }
}

// Goes over the canvases in three passes: collect the graphics, lay out the texts, then build the
// lists. The collected entries hold raw pointers, so a graphic must not be destroyed from within
// PopulateMesh.
const std::vector<UiDrawList>& Ui::BuildDrawLists() {
    const std::vector<Canvas*>& ordered = Canvases();
    // The lists keep their storage from frame to frame.
    drawLists.resize(ordered.size());
    drawGraphics.clear();
    canvasStarts.clear();
    for (size_t c = 0; c < ordered.size(); ++c) {
        canvasStarts.push_back(drawGraphics.size());
        CollectGraphics(*ordered[c], drawGraphics);
    }
    // One extra start at the end gives the last canvas an upper bound: canvases with 3 and 2
    // graphics give 0, 3, 5.
    canvasStarts.push_back(drawGraphics.size());
    // Laying out one text can grow the shared glyph atlas and move the UVs of another: lay them all
    // out before taking any vertices.
    for (const GraphicEntry& entry : drawGraphics)
        if (auto* text = ComponentTypes::Cast<Text>(*entry.graphic)) text->UpdateLayout();
    for (size_t c = 0; c < ordered.size(); ++c) {
        UiDrawList& list = drawLists[c];
        list.sortOrder = ordered[c]->sortOrder;
        list.vertices.clear();
        list.indices.clear();
        list.batches.clear();
        for (size_t e = canvasStarts[c]; e < canvasStarts[c + 1]; ++e) {
            const GraphicEntry& entry = drawGraphics[e];
            Graphic* g = entry.graphic;
            if (entry.alpha <= 0) continue;
            if (entry.isClipped && !Overlaps(entry.clip, g->GetRectTransform()->WorldRect())) continue;
            mesh.Clear();
            g->PopulateMesh(mesh);
            // Leaving before the batch is chosen keeps a graphic with nothing to draw from
            // splitting a run of one texture.
            if (mesh.indices.empty()) continue;

            Mat4 toWorld = g->GetTransform().LocalToWorldMatrix();
            Color tint = g->Tint() * Color(1, 1, 1, entry.alpha);
            onScreen.clear();
            for (const UiVertex& v : mesh.vertices)
                onScreen.push_back(
                    {toWorld.MultiplyPoint({v.position.x, v.position.y, 0}).XY(), v.uv, v.color * tint});
            UiTexture texture = g->Texture();
            // Only neighbours share a batch: textures A, B, A make three batches, as merging the
            // two A runs would change what draws over what.
            if (list.batches.empty() || !(list.batches.back().texture == texture)) {
                UiDrawBatch& batch = list.batches.emplace_back();
                batch.texture = texture;
                batch.firstIndex = static_cast<uint32_t>(list.indices.size());
            }
            // Clipping can drop triangles or add some, so the count comes from how far the list
            // grew, not from the mesh.
            size_t before = list.indices.size();
            AppendTriangles(list, onScreen, mesh.indices, entry.isClipped ? &entry.clip : nullptr);
            list.batches.back().indexCount += static_cast<uint32_t>(list.indices.size() - before);
        }
    }
    return drawLists;
}

} // namespace rb
