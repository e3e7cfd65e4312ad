#pragma once

#include "screens/Toggle.h"

namespace rb {

// The switch of the 3D settings: states "toggle_on" / "toggle_off", and setting the state it
// already has leaves its animator alone.
class Toggle3D : public Toggle {
public:
    Toggle3D() : Toggle("toggle_on", "toggle_off") {}

    void SetIsSelected(bool value) override {
        if (value != IsSelected()) Toggle::SetIsSelected(value);
    }
};

} // namespace rb
