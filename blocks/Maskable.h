#pragma once

#include "engine/scene/Component.h"

namespace rb {

// A renderer look that hides part of its picture until its mask is cancelled (masked sprites and
// texts); found objects and the win lift it without knowing which kind it is.
class Maskable : public Component {
public:
    virtual void CancelMask() = 0;
};

} // namespace rb
