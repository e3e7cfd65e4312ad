#pragma once

#include "engine/scene/Component.h"
#include "engine/vantrel/VantrelLanguage.h"

namespace rb {

// One language variant of a level object: it stays active only in its own language, or, in an
// unsupported language, only when it is the English variant. Both Chinese scripts count as Chinese.
class LocalizedLevel : public Component {
public:
    VantrelLanguage language = VantrelLanguage::English;
    void Awake() override;
};

} // namespace rb
