#pragma once

#include "engine/scene/Component.h"

#include <memory>
#include <vector>

namespace rb {

class Material;
class Renderer;

// Marks its object's renderer for drawing into the painted screen texture while enabled, with
// glowMaterial or else the renderer's own material. Only sub-mesh 0 is drawn; the sub-mesh
// bookkeeping is for callers.
class CustomTextureObj : public Component {
public:
    std::shared_ptr<Material> glowMaterial;
    std::vector<int> glowSubmeshes{0}; // a set: no index twice

    int SubmeshesCount() const { return _subMeshCount; }
    Renderer* GetRenderer() const;
    void AddGlowSubmesh(int idx);
    void RemoveGlowSubmesh(int idx);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend void RegisterDrawingComponents();
    int _subMeshCount = 1;
    Handle<Renderer> _renderer;
};

} // namespace rb
