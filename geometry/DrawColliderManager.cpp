/*
 * Routes touch events to one unfinished line per finger and keeps the finished ones. Touch-down
 * only notes a position; the first move copies the template and starts a line, and later moves
 * find it again by finger number. Lifting the finger bakes the line and tells the listeners or, if
 * it is too short, drops it silently. An undone line leaves the list before its erasing begins, so
 * a second undo reaches the next older one.
 */
#include "geometry/DrawColliderManager.h"

#include "engine/scene/Object.h"
#include "geometry/DrawCollider.h"

#include <algorithm>

namespace rb {

void DrawColliderManager::OnTouchBegan(int fingerID, Vec2 pos) {
    _startTouchPositions[fingerID] = pos;
    _startTouchPos = pos;
}

void DrawColliderManager::OnTouchMove(int fingerID, Vec2 pos) {
    DrawCollider* col = GetActiveColliderForFinger(fingerID);
    if (!col) {
        col = AddNewDrawCollider();
        if (!col) return;
        col->fingerID = fingerID;
        // The search by finger accepts only active objects; a copy left inactive would be missed
        // on the next move and another line begun.
        col->GetObject().SetActive(true);
        // A finger whose touch-down was never seen starts where it is now, not at another
        // finger's touch-down point.
        auto found = _startTouchPositions.find(fingerID);
        Vec2 start = found != _startTouchPositions.end() ? found->second : pos;
        col->StartDrawPath({start.x, start.y, col->z}, {start.x, start.y, col->outlineZ});
    }
    col->DrawPath({pos.x, pos.y, col->z}, {pos.x, pos.y, col->outlineZ});
}

void DrawColliderManager::OnTouchEnded(int fingerID, Vec2 /*worldPos*/) {
    DrawCollider* col = GetActiveColliderForFinger(fingerID);
    // A tap without a move has made no line, so there is nothing to finish.
    if (!col) return;
    // Too short a line is dropped before it is baked: its band would be no area at all.
    if (col->GetLength() < kMinLineLength) {
        col->IsCompleted = true;
        RemoveLine(*col);
        return;
    }
    col->CreateColliderWithPoints();
    col->IsCompleted = true;
    OnLineDrawn.Raise();
    OnLineDrawn2.Invoke();
}

DrawCollider* DrawColliderManager::GetActiveColliderForFinger(int fingerId) const {
    for (const auto& handle : allColliders) {
        DrawCollider* col = handle.Get();
        if (col && col->GetObject().IsActiveInHierarchy() && !col->IsCompleted && col->fingerID == fingerId)
            return col;
    }
    return nullptr;
}

DrawCollider* DrawColliderManager::AddNewDrawCollider() {
    Object* original = lineTemplate.Get();
    if (!original) return nullptr;
    Object* copy = Object::Instantiate(*original, &GetObject());
    auto* col = copy->GetComponent<DrawCollider>();
    if (!col) {
        Object::Destroy(copy);
        return nullptr;
    }
    allColliders.push_back(col);
    return col;
}

void DrawColliderManager::UndoLast() {
    // Newest first, passing over lines still being drawn: with A and B finished and C under a
    // finger, B goes.
    for (auto it = allColliders.rbegin(); it != allColliders.rend(); ++it)
        if (DrawCollider* col = it->Get(); col && col->IsCompleted) {
            // Erasing takes the entry out of the list and spoils the iterator, so the loop must
            // end here.
            EraseLine(*col);
            return;
        }
}

void DrawColliderManager::RemoveAll() {
    // Calls the line's own RemoveLine: the manager's would take entries out of the list being
    // walked.
    for (const auto& handle : allColliders)
        if (DrawCollider* col = handle.Get()) col->RemoveLine();
    allColliders.clear();
}

void DrawColliderManager::RemoveLine(DrawCollider& col) {
    TakeOut(col);
    col.RemoveLine();
}

void DrawColliderManager::EraseLine(DrawCollider& col) {
    TakeOut(col);
    StartRoutine(col.EraseLine());
}

void DrawColliderManager::OnAfterLevelLoaded() {
    for (const auto& handle : allColliders)
        if (DrawCollider* col = handle.Get()) Object::Destroy(&col->GetObject());
    allColliders.clear();
}

void DrawColliderManager::TakeOut(const DrawCollider& col) {
    std::erase_if(allColliders, [&](const Handle<DrawCollider>& h) { return h.Get() == &col; });
}

} // namespace rb
