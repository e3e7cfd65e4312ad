#pragma once

#include "engine/math/Vec3.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"

#include <memory>
#include <vector>

namespace rb {

class Mesh;
class MeshRenderer;
class RenderTexture;

// Crumples the sheet's mesh when the scene starts: a few groups of vertices moved by random
// offsets, a group being the vertices at one distance from the origin (seam copies move together,
// so the sheet never tears). The completion effect lifts half the groups and eases toward them.
class PaperMesh : public Component {
public:
    struct MeshPoint {
        std::vector<int> indices;
    };
    static constexpr float kEffectSeconds = 2;
    static constexpr float kEaseStep = 0.3f;
    static constexpr float kLiftRange = 10;

    int ModifyVertexCount = 5;
    Vec3 amplitude{0.2f, 10, 0.2f};

    const std::vector<MeshPoint>& MeshPoints() const { return _meshPoints; }
    const std::vector<Vec3>& Vertices() const { return _vertices; }

    void Start() override;
    void PlayCompleteEffect();
    Routine PlayEffect(float dur);
    // Authoring: one render of the main camera into rt.
    static void RenderCameraToRenderTexture(const std::shared_ptr<RenderTexture>& rt);

private:
    friend void RegisterDrawingComponents();
    void WriteBack();

    std::vector<MeshPoint> _meshPoints;
    Handle<MeshRenderer> _mesh; // edits go to its own mesh instance
    std::vector<Vec3> _vertices;
    std::vector<Vec3> _targetVertices;
};

} // namespace rb
