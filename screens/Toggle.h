#pragma once

#include "engine/events/Event.h"
#include "engine/scene/Component.h"

namespace rb {

// An on/off switch shown through its animator's states (for the UI switch "turn_on" / "turn_off").
class Toggle : public Component {
public:
    Event<bool> OnToggleEvent;

    bool IsSelected() const { return _selected; }
    // Stores the state and jumps the animator to the end of its state.
    void SetIsSelected(bool value);
    // The tap: flips, plays the state from its start and reports the new state.
    void OnToggle();

private:
    bool _selected = true;
};

} // namespace rb
