#pragma once

#include "engine/events/Event.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/EventList.h"

#include <map>
#include <vector>

namespace rb {

class DrawCollider;
class Object;

// Keeps the finger-drawn lines: one drawing line per finger, finished when the finger lifts, kept
// when long enough, undone last-first.
class DrawColliderManager : public Component {
public:
    static constexpr float kMinLineLength = 10;

    std::vector<Handle<DrawCollider>> allColliders; // oldest first
    Handle<Object> lineTemplate;                    // "template" in scene files
    Event<> OnLineDrawn;
    EventList OnLineDrawn2;

    void OnTouchBegan(int fingerID, Vec2 pos);
    void OnTouchMove(int fingerID, Vec2 pos);
    void OnTouchEnded(int fingerID, Vec2 worldPos);
    DrawCollider* GetActiveColliderForFinger(int fingerId) const;
    DrawCollider* AddNewDrawCollider();
    void UndoLast();
    void RemoveAll();
    void RemoveLine(DrawCollider& col);
    void EraseLine(DrawCollider& col);
    void OnAfterLevelLoaded();

private:
    friend void RegisterDrawingComponents();
    void TakeOut(const DrawCollider& col);

    std::map<int, Vec2> _startTouchPositions;
    Vec2 _startTouchPos;
};

} // namespace rb
