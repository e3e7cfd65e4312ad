#pragma once

#include "blocks/TypedQuote.h"
#include "engine/core/Handle.h"

#include <string>

namespace rb {

class TextRenderer;

// A level's quote that types itself out one text unit at a time. The typed units go to a buffer
// that is never cleared, so one quote is typed per life of the component.
class FinalQuote : public TypedQuote {
public:
    std::u16string text; // the authored quote, taken from the renderer at start

    void ShowQuote(float duration, float delay) override;
    void Hide() override;
    TextRenderer* Text();

    void Start() override;

private:
    Routine Type(float duration, float delay);

    Handle<TextRenderer> _text;
    std::u16string writer;
};

} // namespace rb
