#pragma once

#include "core/ObjectWithCompleteState.h"
#include "engine/core/Handle.h"

#include <vector>

namespace rb {

class SpriteRenderer;
class WaterLine;

// Complete once enough of its child streams flow: the front water then fades and the whole object
// drops out of view while the arbiter's hold time runs.
class PhoneLevel_Water : public ObjectWithCompleteState {
public:
    Handle<SpriteRenderer> frontWater;
    int completePercent = 100;

    bool IsCompleted() const override { return _completed; }
    // Rounded share of the streams that flow, in percent; 0 without streams.
    int StartedPercent() const;

    void Start() override;
    void Update() override;

private:
    std::vector<Handle<WaterLine>> _lines;
    bool _started = false;
    bool _completed = false;
};

} // namespace rb
