/*
 * Registers the object with the shared texture system while enabled, and looks up its renderer and
 * sub-mesh count afresh on each enable.
 */
#include "geometry/CustomTextureObj.h"

#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "geometry/CustomTextureSystem.h"

#include <algorithm>

namespace rb {

void CustomTextureObj::AddGlowSubmesh(int idx) {
    if (std::find(glowSubmeshes.begin(), glowSubmeshes.end(), idx) == glowSubmeshes.end())
        glowSubmeshes.push_back(idx);
}

Renderer* CustomTextureObj::GetRenderer() const { return _renderer.Get(); }

void CustomTextureObj::RemoveGlowSubmesh(int idx) { std::erase(glowSubmeshes, idx); }

void CustomTextureObj::OnEnable() {
    CustomTextureSystem::Instance().Add(*this);
    // Stays 1 without a mesh renderer or mesh, so a count from an earlier enable is not carried
    // over.
    _subMeshCount = 1;
    if (auto* meshRenderer = GetComponent<MeshRenderer>(); meshRenderer && meshRenderer->GetMesh())
        _subMeshCount = meshRenderer->GetMesh()->SubMeshCount();
    _renderer = GetComponent<Renderer>();
}

void CustomTextureObj::OnDisable() { CustomTextureSystem::Instance().Remove(*this); }

} // namespace rb
