// Prefab files through the builder the game uses, with every game component registered; nested
// "prefab" references read the real prefabs from content/.
#include "app/GameComponents.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneBuilder.h"
#include "tests/fuzz/FuzzSetup.h"

using namespace rb;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SilenceLog();
    fuzz::ScratchFolder();
    RegisterGameComponents();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> errors;
    SceneBuilder::BuildPrefab("fuzz.json", fuzz::Text(data, size), errors);
    return 0;
}
