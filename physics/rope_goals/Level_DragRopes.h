#pragma once

#include "engine/core/Handle.h"
#include "engine/events/Subscription.h"
#include "engine/scene/Component.h"

#include <vector>

namespace rb {

class Rope2D;
class RopeEndTargetPosition;
class Touchable3D;
class TypedQuote;

// The drag-ropes level: after every drag it checks whether the rope ends (or the letters riding on
// the ropes) are where they belong, then shows the level's quote and completes the level.
class Level_DragRopes : public Component {
public:
    enum class LevelType { TargetAreas = 0, TargetPositions = 1, TargetWordsPositions = 2 };
    static constexpr float kSnapReach = 50;

    LevelType type = LevelType::TargetAreas;

    void Start() override;
    void OnDisable() override;

private:
    void Judge();
    bool EndsAreOnTheirPositions();

    Handle<TypedQuote> _author; // the level's quote
    std::vector<Handle<Rope2D>> _ropes;
    std::vector<Handle<RopeEndTargetPosition>> _targetPositions;
    std::vector<Handle<Touchable3D>> _ropeEnds;
    bool _completed = false;
    Subscription dragEnd;
};

} // namespace rb
