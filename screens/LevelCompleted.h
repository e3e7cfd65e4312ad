#pragma once

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace rb {

class TextRenderer;

// A level-completed screen: "LEVEL n COMPLETED" with its shadow copy, and a next button that
// fades to white and loads the next level.
class LevelCompleted : public Component {
public:
    Handle<TextRenderer> text;
    Handle<TextRenderer> shadow;

    void Show();
    void OnNextButton();
    void Hide();
};

} // namespace rb
