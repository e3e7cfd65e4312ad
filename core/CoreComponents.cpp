#include "core/CoreComponents.h"

#include "core/BlackScreen.h"
#include "core/CameraShake.h"
#include "core/ObjectPool.h"
#include "core/SplashScreen.h"
#include "engine/scene/ComponentRegistry.h"

namespace rb {

void RegisterCoreComponents() {
    ComponentRegistry& registry = ComponentRegistry::Instance();
    registry.Add<ObjectPool>("ObjectPool")
        .Field("objectToPool", &ObjectPool::objectToPool)
        .Field("size", &ObjectPool::size)
        .Field("PrecreatePool", &ObjectPool::PrecreatePool);
    registry.Add<CameraShake>("CameraShake")
        .Field("DefaultDuration", &CameraShake::DefaultDuration)
        .Field("DefaultSpeed", &CameraShake::DefaultSpeed)
        .Field("DefaultMagnitude", &CameraShake::DefaultMagnitude)
        .Method("Shake", static_cast<void (CameraShake::*)()>(&CameraShake::Shake));
    registry.Add<SplashScreen>("SplashScreen").Field("image", &SplashScreen::image);
    registry.Add<BlackScreen>("BlackScreen")
        .Field("fullColor", &BlackScreen::fullColor)
        .Field("showDuration", &BlackScreen::showDuration)
        .Field("hideDuration", &BlackScreen::hideDuration);
}

} // namespace rb
