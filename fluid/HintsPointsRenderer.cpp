/*
 * Draws the points gathered during a frame as one mesh of squares in LateUpdate, then empties the
 * list for the next frame. The subscriptions live only while the component is enabled.
 */
#include "fluid/HintsPointsRenderer.h"

#include "core/Game.h"
#include "engine/render/MeshRenderer.h"
#include "fluid/QuadsMesh.h"
#include "fluid/Skin.h"

namespace rb {

// Defined here because the unique_ptr needs the complete QuadsMesh type to destroy it.
HintsPointsRenderer::HintsPointsRenderer() = default;
HintsPointsRenderer::~HintsPointsRenderer() = default;

void HintsPointsRenderer::Awake() {
    instance = this;
    points.reserve(kCapacity);
}

void HintsPointsRenderer::Start() {
    if (!skin) skin = std::make_shared<Skin>();
    skin->particleScale = 1;
    _hintsMesh = std::make_unique<QuadsMesh>(kCapacity, 0);
    if (MeshRenderer* meshRenderer = GetComponent<MeshRenderer>())
        meshRenderer->SetMesh(_hintsMesh->GetMesh());
}

void HintsPointsRenderer::OnEnable() {
    levelLoaded = Game::AfterNewLevelLoaded.Subscribe([this](LevelInfo&) { RemoveDots(); });
    hideHints = Game::HideHints.Subscribe([this] { RemoveDots(); });
}

void HintsPointsRenderer::OnDisable() {
    levelLoaded.Reset();
    hideHints.Reset();
}

void HintsPointsRenderer::LateUpdate() {
    if (points.empty() || !_hintsMesh) return;
    _hintsMesh->UpdateMeshWithPoints(points, *skin);
    points.clear();
}

void HintsPointsRenderer::RemoveDots() {
    points.clear();
    // The list is empty by now, so this fill hides all the quads.
    if (_hintsMesh) _hintsMesh->UpdateMeshWithPoints(points, *skin);
}

} // namespace rb
