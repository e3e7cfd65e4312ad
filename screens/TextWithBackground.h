#pragma once

#include "engine/core/Handle.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace rb {

class SpriteRenderer;
class TextRenderer;

// A one-line text (a child) over a three-piece sliced background that follows its width: the
// middle fill grows with the text, square end caps sit at its ends and hide with an empty text.
class TextWithBackground : public Component {
public:
    float padding = 20; // added to the text's rendered width

    void AddWord(const std::string& newWord);
    // Drops as many units from the end as `word` has, without comparing them; never more than
    // the text holds.
    void RemoveFromEnd(const std::string& word);
    void Reset();
    TextRenderer* Text();

    void Update() override;

private:
    // Middle fill, right cap, left cap.
    std::vector<Handle<SpriteRenderer>> _bgs;
    Handle<TextRenderer> _text;
    Vec2 _fillSize;
};

} // namespace rb
