/*
 * Makes the component types of the engine and the game known by calling one registration function
 * per module, the engine's modules before the game's own. It keeps no state and does not guard
 * against a second call.
 */
#include "app/GameComponents.h"

#include "blocks/BlockComponents.h"
#include "core/CoreComponents.h"
#include "engine/anim/RegisterAnimComponents.h"
#include "engine/physics2d/Physics2DComponents.h"
#include "engine/physics3d/RegisterPhysics3DComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/slicing/RegisterSlicingComponents.h"
#include "engine/ui/RegisterUiComponents.h"
#include "engine/vantrel/RegisterVantrelComponents.h"
#include "fluid/FluidComponents.h"
#include "geometry/DrawingComponents.h"
#include "geometry/GeometryComponents.h"
#include "levels/LevelComponents.h"
#include "physics/PhysicsComponents.h"
#include "screens/LevelTextAndLookComponents.h"
#include "screens/ScreensComponents.h"

namespace rb {

// Call it before a scene is built. A new module needs its include above and its call here, which
// brings it to the game and the tools alike.
void RegisterGameComponents() {
    RegisterRenderComponents();
    RegisterUiComponents();
    RegisterAnimComponents();
    RegisterVantrelComponents();
    RegisterPhysics2DComponents();
    RegisterSlicingComponents();
    RegisterPhysics3DComponents();
    RegisterCoreComponents();
    RegisterBlockComponents();
    RegisterGeometryComponents();
    RegisterDrawingComponents();
    RegisterFluidComponents();
    RegisterPhysicsComponents();
    RegisterScreensComponents();
    RegisterLevelComponents();
    RegisterLevelTextAndLookComponents();
}

} // namespace rb
