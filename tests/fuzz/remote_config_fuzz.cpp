// The SDK's remote record ({"game_settings": {...}}), then the remote level list it may carry.
#include "core/LevelManager.h"
#include "engine/vantrel/VantrelGameConfig.h"
#include "tests/fuzz/FuzzSetup.h"

using namespace rb;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> problems;
    const VantrelGameConfig config = VantrelGameConfig::FromText(fuzz::Text(data, size), "fuzz", problems);
    LevelManager::SplitRemoteLevels(config.remote_levels);
    return 0;
}
