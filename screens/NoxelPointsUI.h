#pragma once

#include "engine/scene/Component.h"

namespace rb {

class Text;

// The points counter: follows the stored total and pops its icon and number on every change.
class NoxelPointsUI : public Component {
public:
    Handle<Object> icon;
    Handle<Text> count;

    void Start() override;
    void Update() override;

private:
    void ShowTotal(int total);

    int _shownNoxelPoints = -1;
};

} // namespace rb
