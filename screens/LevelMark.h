#pragma once

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "screens/LevelMarkState.h"

namespace rb {

// One mark of the level strip, drawn by its animator's states.
class LevelMark : public Component {
public:
    Handle<Object> futureState;
    Handle<Object> nextState;
    Handle<Object> completedState;
    Handle<Object> progress;
    LevelMarkState currentState = LevelMarkState::Future;

    // Shows the state at once.
    void InitState(LevelMarkState state);
    // Animates into the state.
    void ShowStateChange(LevelMarkState state);

private:
    // Plays the animator state named for `state` and records it.
    void Enter(LevelMarkState state, const char* future, const char* completed, const char* next);
};

} // namespace rb
