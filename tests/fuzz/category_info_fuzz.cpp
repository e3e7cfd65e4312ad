// The category-info document as the remote record carries it, built against the real categories
// text and an empty store, with advert levels on so that every rule runs.
#include "core/LevelManager.h"
#include "tests/fuzz/FuzzSetup.h"

using namespace rb;

namespace {
std::shared_ptr<LevelManager> catalogue;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SilenceLog();
    fuzz::ScratchFolder();
    catalogue = LevelManager::LoadAsset("levels/LevelManager");
    return catalogue ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    LevelManager manager = *catalogue;
    VantrelGameConfig config;
    config.categories_on = 1;
    config.levels_unlock_with_ad = 1;
    config.categories_info_remote = fuzz::Text(data, size);
    manager.Init(config);
    manager.Categories_PrintInfo();
    manager.CategoriesInfo_PrintLockLevels();
    return 0;
}
