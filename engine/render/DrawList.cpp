#include "engine/render/DrawList.h"

#include "engine/render/MaterialPropertyBlock.h"

#include <algorithm>

namespace rb {

uint32_t DrawList::PackColor(const Color& c) {
    auto byte = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return byte(c.r) | byte(c.g) << 8 | byte(c.b) << 16 | byte(c.a) << 24;
}

void DrawList::Clear() {
    vertices.clear();
    indices.clear();
    commands.clear();
}

void DrawList::Extend(const DrawState& rawState, Primitive primitive, uint32_t added) {
    DrawState state = rawState;
    if (state.block && state.block->IsEmpty()) state.block = nullptr;
    if (!commands.empty()) {
        Command& last = commands.back();
        if (!last.mesh && last.state == state && last.primitive == primitive && last.pass < 0 &&
            last.firstIndex + last.indexCount == indices.size() - added) {
            last.indexCount += added;
            return;
        }
    }
    Command c;
    c.state = state;
    c.primitive = primitive;
    c.firstIndex = static_cast<uint32_t>(indices.size() - added);
    c.indexCount = added;
    commands.push_back(c);
}

BatchVertex* DrawList::AddQuads(const DrawState& state, int quadCount) {
    if (quadCount <= 0) return nullptr;
    const uint32_t base = static_cast<uint32_t>(vertices.size());
    vertices.resize(vertices.size() + static_cast<size_t>(quadCount) * 4);
    indices.reserve(indices.size() + static_cast<size_t>(quadCount) * 6);
    for (int q = 0; q < quadCount; ++q) {
        const uint32_t v = base + static_cast<uint32_t>(q) * 4;
        indices.insert(indices.end(), {v, v + 1, v + 2, v, v + 2, v + 3});
    }
    Extend(state, Primitive::Triangles, static_cast<uint32_t>(quadCount) * 6);
    return &vertices[base];
}

BatchVertex* DrawList::AddIndexed(const DrawState& state, Primitive primitive, int vertexCount,
                                  const uint32_t* newIndices, int indexCount) {
    if (vertexCount <= 0 || indexCount <= 0) return nullptr;
    const uint32_t base = static_cast<uint32_t>(vertices.size());
    vertices.resize(vertices.size() + static_cast<size_t>(vertexCount));
    for (int i = 0; i < indexCount; ++i)
        indices.push_back(base + std::min(newIndices[i], static_cast<uint32_t>(vertexCount - 1)));
    Extend(state, primitive, static_cast<uint32_t>(indexCount));
    return &vertices[base];
}

void DrawList::AddMesh(const DrawState& rawState, const Mesh& mesh, int subMesh, const Mat4& model,
                       int pass) {
    Command c;
    c.state = rawState;
    if (c.state.block && c.state.block->IsEmpty()) c.state.block = nullptr;
    c.mesh = &mesh;
    c.subMesh = subMesh;
    c.model = model;
    c.pass = pass;
    commands.push_back(c);
}

} // namespace rb
