#pragma once

#include "engine/scene/Component.h"

namespace rb {

class TextRenderer;

// A debug label showing the current language's two-letter code.
class CurrentLanguageCode : public Component {
public:
    static CurrentLanguageCode* Instance() { return instance.Get(); }

    void UpdateCode();

    void Awake() override { instance = this; }
    void Start() override;

private:
    Handle<TextRenderer> _txt;
    static inline Handle<CurrentLanguageCode> instance;
};

} // namespace rb
