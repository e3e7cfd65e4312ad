#pragma once

#include "GameFixture.h"

#include <fstream>

namespace rb::testing {

// The game on the plain level list: the bundled remote record with categories switched off.
class PlainListFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Engine::Reset(); // the SDK starts once per engine
        StartSdk();
    }
    // Hides the fixture's own: without a record of its own the SDK starts with categories off.
    void StartSdk(const std::filesystem::path& remoteConfig = {}) {
        GameFixture::StartSdk(remoteConfig.empty() ? PlainRecord() : remoteConfig);
    }
    std::filesystem::path PlainRecord() const {
        std::filesystem::create_directories(dataDir);
        const std::filesystem::path record = dataDir / "plain_remote.json";
        std::ofstream(record) << R"({"game_settings": {"categories_on": 0}})";
        return record;
    }
};

} // namespace rb::testing
