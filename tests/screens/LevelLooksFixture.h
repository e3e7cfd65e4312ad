#pragma once

#include "engine/render/TextRenderer.h"
#include "engine/text/Utf16.h"
#include "engine/time/Time.h"
#include "screens/LevelTextAndLookComponents.h"
#include "tests/blocks/BlocksFixture.h"

#include <string>

namespace rb::testing {

// A level scene with the level texts, looks, balloons and effects registered.
class LevelLooksFixture : public BlocksFixture {
protected:
    void SetUp() override {
        BlocksFixture::SetUp();
        RegisterLevelTextAndLookComponents();
    }

    std::string TextOf(const std::string& path) const {
        return Utf16::ToUtf8(Get<TextRenderer>(path).Text());
    }
};

// The JSON of a text object with extra components.
inline std::string TextObject(const std::string& name, const std::string& text,
                              const std::string& components = "") {
    std::string json = "{\"name\": \"" + name +
                       "\", \"components\": [{\"type\": \"TextRenderer\", \"text\": \"" + text + "\"}";
    if (!components.empty()) json += ", " + components;
    return json + "]}";
}

} // namespace rb::testing
