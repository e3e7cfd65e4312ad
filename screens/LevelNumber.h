#pragma once

#include "engine/scene/Component.h"

namespace rb {

class Text;

// A menu caption "Level {0}" that follows the next level number.
class LevelNumber : public Component {
public:
    Handle<Text> number;

    void Show();
    void Hide();
    void Update() override;

private:
    int _shownLevel = -1;
};

} // namespace rb
