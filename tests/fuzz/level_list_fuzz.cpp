// The level catalogue asset (the plain level list and the names of its text files), then the lists
// the game builds from it with categories on.
#include "core/LevelManager.h"
#include "tests/fuzz/FuzzSetup.h"

using namespace rb;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SilenceLog();
    fuzz::ScratchFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> errors;
    const std::shared_ptr<LevelManager> asset =
        LevelManager::FromText(fuzz::Text(data, size), "fuzz", errors);
    if (!asset) return 0;
    VantrelGameConfig config;
    config.categories_on = 1;
    asset->Init(config);
    asset->GetNextLevelToPlay();
    return 0;
}
