#pragma once

#include "engine/scene/Component.h"
#include "engine/vantrel/VantrelLanguage.h"

namespace rb {

// Replaces its text with the SDK's string keyed by the object's name, in supported languages, and
// again in any frame the language changes. "\n" in a string becomes a line break.
class LocalizedText : public Component {
public:
    void Awake() override { Apply(); }
    void Update() override;

private:
    void Apply();
    VantrelLanguage _language = VantrelLanguage::English;
};

} // namespace rb
