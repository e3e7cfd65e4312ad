#pragma once

#include "engine/events/Event.h"
#include "engine/scene/Component.h"

namespace rb {

// An on/off switch shown through its animator's states (for the UI switch "turn_on" / "turn_off").
class Toggle : public Component {
public:
    Toggle() : Toggle("turn_on", "turn_off") {}

    Event<bool> OnToggleEvent;

    bool IsSelected() const { return _selected; }
    // Stores the state and jumps the animator to the end of its state.
    virtual void SetIsSelected(bool value);
    // The tap: flips, plays the state from its start and reports the new state.
    void OnToggle();

protected:
    Toggle(const char* onState, const char* offState) : onState(onState), offState(offState) {}

private:
    const char* onState;
    const char* offState;
    bool _selected = true;
};

} // namespace rb
