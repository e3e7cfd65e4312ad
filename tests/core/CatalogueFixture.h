#pragma once

#include "core/LevelManager.h"
#include "core/UnlockedBuild.h"
#include "core/UserProgress.h"
#include "engine/files/DataFolder.h"
#include "tests/engine/vantrel/TempFolder.h"

#include <gtest/gtest.h>

namespace rb::test {

// A catalogue over an empty progress store in a fresh data folder. Categories come from the remote
// fields (the gate file is the bundled categories text).
class CatalogueFixture : public testing::Test {
protected:
    CatalogueFixture() {
        DataFolder::SetPath(data.Path());
        UserProgress::ResetInstance();
        UnlockedBuild = false;
        catalogue.Levels = {"L0", "L1", "L2", "L3"};
        catalogue.categoriesFile = "levels/categories.txt";
        catalogue.categoriesInfoFile = "levels/categories_info.json";
        config.categories_on = 0;
    }
    ~CatalogueFixture() override {
        UserProgress::ResetInstance();
        DataFolder::SetPath({});
        UnlockedBuild = false;
    }

    UserProgress& Store() { return UserProgress::Instance(); }
    void Win(const std::string& scene) { Store().SetInt(scene + "_completed", 1); }
    // Category mode from a ";"-separated categories text and an info document.
    void UseCategories(std::string text, std::string info) {
        config.categories_on = 1;
        config.categories_remote = std::move(text);
        config.categories_info_remote = std::move(info);
    }

    TempFolder data;
    LevelManager catalogue;
    VantrelGameConfig config;
};

} // namespace rb::test
