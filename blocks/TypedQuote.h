#pragma once

#include "engine/scene/Component.h"

namespace rb {

// A level's closing quote that types itself out on request.
class TypedQuote : public Component {
public:
    virtual void ShowQuote(float duration, float delay) = 0;
    virtual void Hide() = 0;
};

} // namespace rb
