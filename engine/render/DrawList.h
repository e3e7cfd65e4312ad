#pragma once

#include "engine/math/Color.h"
#include "engine/math/Mat4.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

#include <cstdint>
#include <type_traits>
#include <vector>

namespace rb {

class Material;
class MaterialPropertyBlock;
class Mesh;
class Texture;

// One vertex of batched geometry, in world space (or whatever space the list is drawn in).
struct BatchVertex {
    Vec3 position;
    Vec2 uv;
    uint32_t color; // RGBA8, red in the lowest byte
};
static_assert(sizeof(BatchVertex) == 24 && std::is_trivially_copyable_v<BatchVertex>);

// What a piece of geometry is drawn with. The main texture is the renderer's own (a sprite's
// texture, the glyph atlas); a "_MainTex" in the block wins over it, and it wins over the
// material's. Pointers must outlive the list's drawing.
struct DrawState {
    const Material* material = nullptr;
    const Texture* mainTexture = nullptr;
    const MaterialPropertyBlock* block = nullptr; // null or empty: none
    bool operator==(const DrawState&) const = default;
};

enum class Primitive { Triangles, Lines };

// Geometry collected for one camera (or one immediate-mode batch), in drawing order. Consecutive
// geometry with the same state becomes one draw. Quads carry no indices: the GPU side draws them
// from one index buffer it keeps for every list. Clearing keeps the capacity, so a list that is
// refilled every frame stops allocating once it has seen its largest frame.
class DrawList {
public:
    struct Command {
        DrawState state;
        Primitive primitive = Primitive::Triangles;
        bool quads = false;      // quadCount quads from firstVertex on, no indices
        uint32_t firstIndex = 0; // or the indices [firstIndex, firstIndex + indexCount)
        uint32_t indexCount = 0;
        uint32_t firstVertex = 0;
        uint32_t quadCount = 0;
        const Mesh* mesh = nullptr; // drawn from its own buffers with `model`
        int subMesh = 0;
        int pass = -1; // -1: every pass of the material
        Mat4 model;
    };

    void Clear();
    // quadCount quads of four vertices each, to be filled bottom-left, top-left, top-right,
    // bottom-right; drawn as triangles (0, 1, 2) and (0, 2, 3).
    BatchVertex* AddQuads(const DrawState& state, int quadCount);
    // vertexCount vertices to fill, with indices relative to the first of them.
    BatchVertex* AddIndexed(const DrawState& state, Primitive primitive, int vertexCount,
                            const uint32_t* indices, int indexCount);
    void AddMesh(const DrawState& state, const Mesh& mesh, int subMesh, const Mat4& model, int pass = -1);

    const std::vector<BatchVertex>& Vertices() const { return vertices; }
    const std::vector<uint32_t>& Indices() const { return indices; }
    const std::vector<Command>& Commands() const { return commands; }
    std::vector<Command>& EditCommands() { return commands; }
    bool IsEmpty() const { return commands.empty(); }
    // Changes whenever geometry is added or cleared, unique across lists: the GPU side keeps the
    // vertices of the list it uploaded last while this stays the same.
    uint64_t Revision() const { return revision; }

    static uint32_t PackColor(const Color& c);

private:
    void Extend(const DrawState& state, Primitive primitive, uint32_t added);
    static DrawState Normalised(const DrawState& state);
    void Touch();
    std::vector<BatchVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<Command> commands;
    uint64_t revision = 0;
};

} // namespace rb
