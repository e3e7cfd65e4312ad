#pragma once

#include "engine/scene/Component.h"

namespace rb {

// A plain screen that shows and hides its object.
class HUDScreen : public Component {
public:
    void Show();
    void Hide();
};

} // namespace rb
