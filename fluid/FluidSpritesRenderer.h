#pragma once

#include "engine/core/Handle.h"
#include "engine/events/Subscription.h"
#include "engine/math/Color.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"

#include <memory>
#include <vector>

namespace rb {

class Fluid;
class MeshRenderer;
class QuadsMesh;
class Skin;

// Draws one fluid as a square per particle through its object's mesh renderer, sized and coloured
// by a skin. The squares are in world space, so the object stays at the origin (a z offset only).
// Particle i takes colour i mod the palette's length: `colors` when it has entries, else the skin's.
class FluidSpritesRenderer : public Component {
public:
    Handle<Fluid> fluid;        // the first enabled world when not set
    std::shared_ptr<Skin> skin; // a skin of the defaults when not set
    std::vector<Color> colors;
    int spritesInAtlas = 1;

    FluidSpritesRenderer();
    ~FluidSpritesRenderer() override;

    // With a skin that asks for one colour, picks the level's palette entry.
    void OnNewLevelLoaded();
    // Shrinks the squares of every renderer sharing the skin over `duration` seconds.
    void HideWithAnimation(float duration);

    const QuadsMesh* GetQuadsMesh() const { return _fluidMesh.get(); }
    Color RandomColor() const { return _randomColor; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    Routine Shrink(float duration);

    std::unique_ptr<QuadsMesh> _fluidMesh;
    Color _randomColor = Color::Clear();
    std::vector<Color> _colors;
    Handle<MeshRenderer> renderer;
    Subscription levelLoaded;
};

} // namespace rb
