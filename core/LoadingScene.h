#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/SceneOperation.h"

#include <memory>

namespace rb {

class Image;

// The boot scene's loader: a bar whose first half follows the SDK's start-up and whose second half
// follows the load of the main scene, started once the SDK is ready.
class LoadingScene : public Component {
public:
    static constexpr const char* kMainScene = "MainScene";

    Handle<Image> LoadingBar;

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    std::shared_ptr<SceneOperation> loading;
    bool _gotoGame = false;
};

} // namespace rb
