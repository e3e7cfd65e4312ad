#pragma once

#include "engine/scene/Component.h"

namespace rb {

// A spot on a picture whose first child, a done mark, is hidden until a level script finds it.
class HiddenOnPicture : public Component {
public:
    void Found();

    void Start() override;

private:
    Handle<Object> _doneCheckbox;
};

} // namespace rb
