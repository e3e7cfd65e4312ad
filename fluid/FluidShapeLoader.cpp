/*
 * Picks a fluid at start, parses the stored shape and hands it to that fluid, offset by this
 * object's position.
 */
#include "fluid/FluidShapeLoader.h"

#include "engine/log/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "fluid/Fluid.h"
#include "fluid/FluidShapeFile.h"

namespace rb {

void FluidShapeLoader::Start() {
    // A fluid set beforehand wins, then one on the same object, then the first enabled one.
    if (!fluid.Get()) fluid = GetComponent<Fluid>();
    if (!fluid.Get() && !Fluid::AllEnabled.empty()) fluid = Fluid::AllEnabled.front();
    Fluid* world = fluid.Get();
    if (shape && world) {
        FluidShapeFile file;
        std::string error;
        // A damaged file loads nothing rather than part of a shape.
        if (FluidShapeFile::Read(shape->Bytes(), file, error)) {
            Vec2 centre = GetTransform().Position().XY();
            world->Deserialize(file, centre);
            world->RememberCurrentFluidShape();
            if (loadSringLinks)
                for (const FluidShapeFile::Link& link : file.links)
                    world->AddSpringsForLink(centre + link.a, centre + link.b, link.radius);
        } else {
            Log::Error("{}: {}", shape->Path(), error);
        }
    }
    // Runs whatever happened above, so the marker is hidden even when loading fails.
    if (Renderer* renderer = GetComponent<Renderer>()) renderer->SetEnabled(false);
}

} // namespace rb
