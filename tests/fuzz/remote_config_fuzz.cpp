// The SDK's remote record ({"game_settings": {...}}), then the level lists and categories the game
// builds from it (its remote level list, categories text and category info) on the built-in
// catalogue and an empty store.
#include "core/LevelManager.h"
#include "engine/vantrel/VantrelGameConfig.h"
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
    std::vector<std::string> problems;
    const VantrelGameConfig config = VantrelGameConfig::FromText(fuzz::Text(data, size), "fuzz", problems);
    LevelManager manager = *catalogue;
    manager.Init(config);
    manager.GetNextLevelToPlay();
    return 0;
}
