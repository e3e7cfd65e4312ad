#include "app/GameComponents.h"

#include "blocks/BlockComponents.h"
#include "core/CoreComponents.h"
#include "engine/anim/RegisterAnimComponents.h"
#include "engine/physics2d/Physics2DComponents.h"
#include "engine/physics3d/RegisterPhysics3DComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/RegisterUiComponents.h"
#include "engine/vantrel/RegisterVantrelComponents.h"
#include "levels/LevelComponents.h"
#include "physics/PhysicsComponents.h"
#include "screens/ScreensComponents.h"

namespace rb {

void RegisterGameComponents() {
    RegisterRenderComponents();
    RegisterUiComponents();
    RegisterAnimComponents();
    RegisterVantrelComponents();
    RegisterPhysics2DComponents();
    RegisterPhysics3DComponents();
    RegisterCoreComponents();
    RegisterBlockComponents();
    RegisterPhysicsComponents();
    RegisterScreensComponents();
    RegisterLevelComponents();
}

} // namespace rb
