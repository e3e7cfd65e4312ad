/*
 * Collects geometry into shared vertex and index arrays plus a list of draw commands that refer to
 * ranges in them. Each add method grows the arrays, then either lengthens the last command or
 * appends a new one, so drawing order is kept and only neighbours can merge. Callers fill the
 * vertices through the returned pointer, which holds only until the next add, as growing the array
 * may move it.
 */
#include "engine/render/DrawList.h"

#include "engine/render/MaterialPropertyBlock.h"

#include <algorithm>

namespace rb {

uint32_t DrawList::PackColor(const Color& c) {
    // Adding 0.5 rounds to nearest where the cast alone would truncate: 0.5 becomes 128.0 and is
    // stored as 128.
    auto byte = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return byte(c.r) | byte(c.g) << 8 | byte(c.b) << 16 | byte(c.a) << 24;
}

void DrawList::Touch() {
    // One counter serves every list, so two changed lists never show the same revision; a list not
    // yet touched stays at 0.
    static uint64_t revisions = 0;
    revision = ++revisions;
}

void DrawList::Clear() {
    Touch();
    vertices.clear();
    indices.clear();
    commands.clear();
}

DrawState DrawList::Normalised(const DrawState& raw) {
    DrawState state = raw;
    // An empty block counts as none, so states that differ only in that still compare equal and
    // merge.
    if (state.block && state.block->IsEmpty()) state.block = nullptr;
    return state;
}

void DrawList::Extend(const DrawState& rawState, Primitive primitive, uint32_t added) {
    const DrawState state = Normalised(rawState);
    if (!commands.empty()) {
        Command& last = commands.back();
        // The last range must end where the new indices begin: with 6 indices held and 6 added, 0
        // + 6 == 12 - 6. A command limited to one pass is not extended.
        if (!last.mesh && !last.quads && last.state == state && last.primitive == primitive &&
            last.pass < 0 && last.firstIndex + last.indexCount == indices.size() - added) {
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
    Touch();
    const uint32_t base = static_cast<uint32_t>(vertices.size());
    vertices.resize(vertices.size() + static_cast<size_t>(quadCount) * 4);
    const DrawState normalised = Normalised(state);
    if (!commands.empty()) {
        Command& last = commands.back();
        if (last.quads && last.state == normalised && last.pass < 0 &&
            last.firstVertex + last.quadCount * 4 == base) {
            last.quadCount += static_cast<uint32_t>(quadCount);
            return &vertices[base];
        }
    }
    Command c;
    c.state = normalised;
    c.quads = true;
    c.firstVertex = base;
    c.quadCount = static_cast<uint32_t>(quadCount);
    commands.push_back(c);
    return &vertices[base];
}

BatchVertex* DrawList::AddIndexed(const DrawState& state, Primitive primitive, int vertexCount,
                                  const uint32_t* newIndices, int indexCount) {
    if (vertexCount <= 0 || indexCount <= 0) return nullptr;
    Touch();
    const uint32_t base = static_cast<uint32_t>(vertices.size());
    vertices.resize(vertices.size() + static_cast<size_t>(vertexCount));
    // Indices become absolute here. One past the end is clamped to the last vertex of this call:
    // with base 10 and 4 vertices, index 7 becomes 13.
    for (int i = 0; i < indexCount; ++i)
        indices.push_back(base + std::min(newIndices[i], static_cast<uint32_t>(vertexCount - 1)));
    Extend(state, primitive, static_cast<uint32_t>(indexCount));
    return &vertices[base];
}

void DrawList::AddMesh(const DrawState& rawState, const Mesh& mesh, int subMesh, const Mat4& model,
                       int pass) {
    Touch();
    Command c;
    c.state = Normalised(rawState);
    c.mesh = &mesh;
    c.subMesh = subMesh;
    c.model = model;
    c.pass = pass;
    commands.push_back(c);
}

} // namespace rb
