#pragma once

#include "engine/scene/Component.h"

namespace rb {

class Text;

// The number of completed VIP levels, shown only when the remote record asks for VIP headers.
class VipLevelsCount : public Component {
public:
    Handle<Text> txt;

    void Start() override;
    void Update() override;

private:
    int _shownPoints = -1;
};

} // namespace rb
