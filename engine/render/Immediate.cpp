/*
 * Records vertices between Begin and End in one static state, then draws them at once as a small
 * DrawList. Vertex bakes the current matrix, uv and colour into each vertex, so later changes
 * affect only later vertices. End picks the material and projection, rebuilds the reused list and
 * hands it to the GPU side. Calls to Vertex or End outside an open batch do nothing.
 */
#include "engine/render/Immediate.h"

#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/Render.h"
#include "engine/render/Texture.h"
#include "engine/render/detail/GpuDevice.h"

#include <vector>

namespace rb {

namespace {
// The projection choice sits beside the matrix, so PopMatrix restores both together.
struct StackEntry {
    Mat4 model;
    bool ortho = false;
};

struct State {
    // There is an entry from the start and PopMatrix keeps the last one, so back() is valid in
    // every method.
    std::vector<StackEntry> stack{StackEntry{}};
    ImmediateMode mode = ImmediateMode::Quads;
    const Material* material = nullptr;
    int pass = -1;
    std::shared_ptr<Texture> texture;
    rb::Color color = rb::Color::White();
    Vec2 uv;
    std::vector<BatchVertex> vertices;
    bool open = false;
    // Reused by every End: immediate drawing happens every frame.
    DrawList list;
    std::vector<uint32_t> lineIndices;
};

State& S() {
    static State state;
    return state;
}

Mat4 OrthoViewport() {
    // (0, 0)..(1, 1) onto clip space.
    Mat4 m;
    // Scale 2 and shift -1 on x and y: 0 goes to -1, 0.5 to 0 and 1 to 1.
    m.m[0] = 2;
    m.m[5] = 2;
    m.m[12] = -1;
    m.m[13] = -1;
    return m;
}
} // namespace

void Immediate::PushMatrix() { S().stack.push_back(S().stack.back()); }

void Immediate::PopMatrix() {
    if (S().stack.size() > 1) S().stack.pop_back();
}

// Resets the matrix only. After LoadOrtho, the way back to the camera's view is to pop to an entry
// pushed earlier.
void Immediate::LoadIdentity() { S().stack.back().model = Mat4::Identity(); }

void Immediate::LoadOrtho() {
    S().stack.back().model = Mat4::Identity();
    S().stack.back().ortho = true;
}

void Immediate::MultMatrix(const Mat4& matrix) { S().stack.back().model = S().stack.back().model * matrix; }

// Colour and uv carry over from earlier batches; vertices of a batch still open are dropped. The
// material is held as a plain pointer and must live until End, while the texture is kept alive by
// the state.
void Immediate::Begin(ImmediateMode mode, const Material* material, std::shared_ptr<Texture> texture,
                      int pass) {
    State& s = S();
    s.mode = mode;
    s.material = material;
    s.pass = pass;
    s.texture = std::move(texture);
    s.vertices.clear();
    s.open = true;
}

void Immediate::Color(const rb::Color& color) { S().color = color; }
void Immediate::TexCoord(Vec2 uv) { S().uv = uv; }

void Immediate::Vertex(const Vec3& position) {
    State& s = S();
    if (!s.open) return;
    s.vertices.push_back({s.stack.back().model.MultiplyPoint(position), s.uv, DrawList::PackColor(s.color)});
}

void Immediate::End() {
    State& s = S();
    if (!s.open) return;
    s.open = false;
    const Camera* camera = Camera::Current();
    // The batch is already closed, so an early return discards it. A camera is needed only when
    // the top entry is not ortho, which is what lets the projection choice below use it unchecked.
    if (!gpu::IsReady() || (!camera && !s.stack.back().ortho)) return;
    const Material* material = s.material  ? s.material
                               : s.texture ? Material::Shared("Sprites/Default").get()
                                           : Material::Shared("Internal/Colored").get();
    DrawList& list = s.list;
    list.Clear();
    const DrawState state{material, s.texture ? s.texture.get() : Texture::White().get(), nullptr};
    if (s.mode == ImmediateMode::Quads) {
        // Integer division drops the remainder: 10 vertices give 2 quads, and the copy takes the
        // first 8. With fewer than 4, AddQuads returns null and nothing is copied.
        const int quads = static_cast<int>(s.vertices.size() / 4);
        if (BatchVertex* v = list.AddQuads(state, quads)) std::copy_n(s.vertices.begin(), quads * 4, v);
    } else {
        const int lines = static_cast<int>(s.vertices.size() / 2);
        std::vector<uint32_t>& indices = s.lineIndices;
        indices.clear();
        for (int i = 0; i < lines * 2; ++i)
            indices.push_back(static_cast<uint32_t>(i));
        if (BatchVertex* v = list.AddIndexed(state, Primitive::Lines, lines * 2, indices.data(), lines * 2))
            std::copy_n(s.vertices.begin(), lines * 2, v);
    }
    // The add methods leave the pass at -1, so the one given to Begin is written in afterwards.
    for (DrawList::Command& c : list.EditCommands())
        c.pass = s.pass;
    // The ortho flag is read now, not at Begin, so the matrix must be popped after End.
    const Mat4 projection = s.stack.back().ortho ? OrthoViewport() : camera->ViewProjectionMatrix();
    gpu::Execute(list, projection, Render::Globals());
}

} // namespace rb
