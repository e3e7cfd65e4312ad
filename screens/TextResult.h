#pragma once

#include "core/ObjectWithCompleteState.h"
#include "engine/core/Handle.h"

#include <string>

namespace rb {

class TextRenderer;

// A typed-answer box: keys add text, and it is completed while the text is `result` in any
// letter case. Shows "?" when cleared.
class TextResult : public ObjectWithCompleteState {
public:
    std::string result = "34";
    int maxLen = 3;

    void Clear();
    // Replaces the "?" after a clear; else appends while the text is shorter than maxLen units.
    void AddText(const std::string& txt);
    bool IsCompleted() const override { return _completed; }

    void Start() override;

private:
    Handle<TextRenderer> _text;
    bool _cleared = false;
    bool _completed = false;
};

} // namespace rb
