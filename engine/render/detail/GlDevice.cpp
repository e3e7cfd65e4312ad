/*
 * Carries out draw lists through OpenGL. Before ContextCreated and after ContextDestroyed the
 * drawing calls do nothing. In between, a caller picks a target with SetTarget, may Clear it, then
 * calls Execute, which uploads geometry, links shaders on first use, and sets state, uniforms and
 * textures before drawing each command. One Device holds the programs, shared buffers and a record
 * of what is bound; GL state changed without updating that record would be missed. Textures,
 * meshes and render textures keep their own GL names, stamped with the context generation, which
 * decides whether a name may still be used or deleted.
 */
#include "engine/log/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Shader.h"
#include "engine/render/detail/GpuDevice.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>
#include <array>
#include <cstddef>
#include <string>
#include <unordered_map>

namespace rb::gpu {

namespace {

// Quads are drawn from one shared index buffer in runs of at most this many: 16-bit indices.
constexpr uint32_t kQuadsPerRun = 16384;
// A vector array read through a sampler is a float texture this many texels wide (the smallest
// width GL 3.3 promises), row after row.
constexpr int kArrayTextureWidth = 1024;

enum Attribute : GLuint { kPosition = 0, kUv = 1, kColor = 2, kNormal = 3, kTangent = 4 };

struct Uniform {
    std::string name; // without "[0]" for arrays
    GLenum type = 0;
    GLint location = -1;
    GLint arraySize = 1;
    // Value the uniform had right after linking, used when no property sets it. An int is kept
    // here as a float.
    float initial[4] = {0, 0, 0, 0};
};

struct Program {
    GLuint id = 0;
    ShaderPass state; // sources dropped once linked
    GLint mvp = -1;
    GLint model = -1;
    std::vector<Uniform> uniforms;
};

// What the context has bound now, so that a run of draws with the same state sets it once.
struct BoundState {
    GLuint program = 0;
    GLuint vao = 0;
    // -1 stands for not known yet, so that the first ApplyState after a reset sets each of these.
    int blend = -1, zTest = -1, zWrite = -1, cull = -1;
};

// Batched geometry is written into one of a few buffers in turn: a buffer the rasteriser may still
// read (the camera's list while the UI overlay uploads, or last frame's) is not written at once,
// so the upload does not wait for it.
struct BatchSlot {
    GLuint vao = 0, quadVao = 0, vertices = 0, indices = 0;
    size_t vertexCapacity = 0, indexCapacity = 0;
    uint64_t revision = 0; // of the list in it
};
constexpr size_t kBatchSlots = 3;

struct Device {
    bool ready = false;
    // Every GPU object remembers the context generation it was made in; objects of an older
    // context are never deleted through a newer one.
    uint32_t generation = 0;
    std::unordered_map<uint64_t, std::vector<Program>> programs; // by shader serial
    std::array<BatchSlot, kBatchSlots> slots;
    size_t slot = 0; // the one the last list drawn is in
    GLuint quadIndices = 0;
    std::vector<uint32_t> meshIndexScratch;
    // Float textures holding vector arrays for samplers, one per texture unit, rewritten per draw.
    struct ArrayTexture {
        GLuint id = 0;
        int rows = 0;
    };
    std::vector<ArrayTexture> arrayTextures;
    std::vector<Vec4> arrayScratch;
    BoundState bound;
};

Device& D() {
    static Device device;
    return device;
}

// False for any object once the context is gone, even if no new one has raised the generation yet.
bool IsCurrent(uint32_t generation) { return D().ready && generation == D().generation; }

GLuint Compile(GLenum kind, const std::string& source, const std::string& shaderName) {
    GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        Log::Error("shader \"{}\" does not compile: {}", shaderName, log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Turns one pass into a program plus its list of uniforms. On failure the result has id 0 and
// Execute skips it; ProgramsFor stores it all the same, so the error is logged once per context
// rather than every frame.
Program Link(const ShaderPass& pass, const std::string& shaderName) {
    Program program;
    program.state = {{}, {}, pass.blend, pass.zTest, pass.zWrite, pass.cull};
    GLuint vs = Compile(GL_VERTEX_SHADER, pass.vertex, shaderName);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, pass.fragment, shaderName);
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return program;
    }
    GLuint id = glCreateProgram();
    glAttachShader(id, vs);
    glAttachShader(id, fs);
    // Attribute locations take effect at link time, so these calls must come before glLinkProgram.
    glBindAttribLocation(id, kPosition, "a_Position");
    glBindAttribLocation(id, kUv, "a_Uv");
    glBindAttribLocation(id, kColor, "a_Color");
    glBindAttribLocation(id, kNormal, "a_Normal");
    glBindAttribLocation(id, kTangent, "a_Tangent");
    glLinkProgram(id);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(id, sizeof log, nullptr, log);
        Log::Error("shader \"{}\" does not link: {}", shaderName, log);
        glDeleteProgram(id);
        return program;
    }
    program.id = id;
    program.mvp = glGetUniformLocation(id, "u_MVP");
    program.model = glGetUniformLocation(id, "u_Model");
    GLint count = 0;
    glGetProgramiv(id, GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i) {
        char name[128] = {};
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(id, static_cast<GLuint>(i), sizeof name, nullptr, &size, &type, name);
        Uniform u;
        u.name = name;
        // GL reports an array as "u_Items[0]"; cutting three characters gives "u_Items", the name
        // properties are looked up by.
        if (u.name.ends_with("[0]")) u.name.resize(u.name.size() - 3);
        u.type = type;
        u.arraySize = size;
        u.location = glGetUniformLocation(id, name);
        // Execute sets the two matrices itself. A uniform with no location, such as a member of a
        // uniform block, cannot be set by glUniform calls.
        if (u.name == "u_MVP" || u.name == "u_Model" || u.location < 0) continue;
        // Read now, before any draw has written to the program: later its current values may come
        // from another material.
        if (size == 1 &&
            (type == GL_FLOAT || type == GL_FLOAT_VEC2 || type == GL_FLOAT_VEC3 || type == GL_FLOAT_VEC4))
            glGetUniformfv(id, u.location, u.initial);
        if (size == 1 && type == GL_INT) {
            GLint initial = 0;
            glGetUniformiv(id, u.location, &initial);
            u.initial[0] = static_cast<float>(initial);
        }
        program.uniforms.push_back(u);
    }
    return program;
}

// Links a shader's passes the first time it is drawn in this context. The returned reference
// survives the adding of other shaders, because unordered_map does not move its elements, but not
// a context change, which clears the map.
const std::vector<Program>& ProgramsFor(const Shader& shader) {
    Device& d = D();
    if (auto it = d.programs.find(shader.Serial()); it != d.programs.end()) return it->second;
    std::vector<Program> passes;
    for (const ShaderPass& pass : shader.Passes())
        passes.push_back(Link(pass, shader.Name()));
    return d.programs.emplace(shader.Serial(), std::move(passes)).first->second;
}

void BindVao(GLuint vao) {
    if (D().bound.vao != vao) glBindVertexArray(vao);
    D().bound.vao = vao;
}

// Records the layout in the bound vertex array object, reading from the buffer bound to
// GL_ARRAY_BUFFER, so both must be bound first. Colour is stored as bytes and normalised: 255
// reads as 1.0.
void SetupBatchLayout() {
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(BatchVertex),
                          reinterpret_cast<void*>(offsetof(BatchVertex, position)));
    glEnableVertexAttribArray(kUv);
    glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, sizeof(BatchVertex),
                          reinterpret_cast<void*>(offsetof(BatchVertex, uv)));
    glEnableVertexAttribArray(kColor);
    glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(BatchVertex),
                          reinterpret_cast<void*>(offsetof(BatchVertex, color)));
}

// Writes bytes into the buffer bound at target, growing it (to twice what is asked) only when
// it is too small: a steady frame reuses the same storage.
void Upload(GLenum target, size_t& capacity, const void* data, size_t bytes) {
    // Asking for 100 bytes of an empty buffer allocates 200, so a later 150 fits without
    // reallocating. The capacity passed must belong to the buffer now bound. glBufferData discards
    // the old contents, so callers write everything from the start.
    if (bytes > capacity) {
        capacity = bytes * 2;
        glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_DYNAMIC_DRAW);
    }
    if (bytes > 0) glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

// Binds the texture to the active unit, uploading pixels and sampling modes that changed.
void BindTexture(const Texture& texture) {
    Texture::GpuState& g = texture.Gpu();
    // A name from an earlier context means nothing in this one. Resetting the whole state also
    // zeroes the uploaded counters, and as a texture's own counters start at 1, they differ and
    // are sent again.
    if (g.id && !IsCurrent(g.generation)) g = {};
    if (!g.id) {
        glGenTextures(1, &g.id);
        g.generation = D().generation;
    }
    glBindTexture(GL_TEXTURE_2D, g.id);
    // Render textures get their storage in EnsureFramebuffer, and depth has no CPU pixels to send.
    if (!texture.IsRenderTexture() && texture.Format() != TextureFormat::Depth &&
        g.uploadedVersion != texture.Version()) {
        const bool single = texture.Format() == TextureFormat::R8;
        // R8 rows are tightly packed: a 5 texel row is 5 bytes, where GL's default alignment of 4
        // would step 8.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, single ? GL_R8 : GL_RGBA8, texture.Width(), texture.Height(), 0,
                     single ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, texture.Pixels().data());
        g.uploadedVersion = texture.Version();
    }
    // A new texture needs this even with default modes, since GL's default minifying filter
    // expects mipmaps, which are not made here.
    if (g.uploadedParams != texture.ParamsVersion()) {
        const GLint filter = texture.Filter() == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
        const GLint wrap = texture.Wrap() == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        g.uploadedParams = texture.ParamsVersion();
    }
}

void EnsureFramebuffer(const RenderTexture& target) {
    RenderTexture::FramebufferState& f = target.Framebuffer();
    if (f.framebuffer && !IsCurrent(f.generation)) f = {};
    if (f.framebuffer) {
        glBindFramebuffer(GL_FRAMEBUFFER, f.framebuffer);
        return;
    }
    // Gives the target its texture name and sampling modes. The storage is allocated just below,
    // with no initial contents, and must exist before the texture is attached.
    BindTexture(target);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, target.Width(), target.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    glGenFramebuffers(1, &f.framebuffer);
    f.generation = D().generation;
    glBindFramebuffer(GL_FRAMEBUFFER, f.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.Gpu().id, 0);
    if (const RenderTexture* depth = target.DepthTexture().get()) {
        BindTexture(*depth);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, depth->Width(), depth->Height(), 0,
                     GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth->Gpu().id, 0);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("render texture {}x{} is not usable as a target", target.Width(), target.Height());
}

// One vertex array of a mesh: uploaded when it changed; drawn only when it has one item per
// position, else the attribute's constant (set at context creation) stands in.
template <class T>
void UploadStream(const Mesh& mesh, MeshStream stream, const std::vector<T>& items, GLuint attribute,
                  GLint components, bool vertexCountChanged) {
    Mesh::GpuState& g = mesh.Gpu();
    const int s = static_cast<int>(stream);
    const bool changed = g.uploaded[s] != mesh.Version(stream);
    if (!changed && !vertexCountChanged) return;
    if (!items.empty() && items.size() == mesh.Positions().size()) {
        if (!g.buffers[s]) glGenBuffers(1, &g.buffers[s]);
        glBindBuffer(GL_ARRAY_BUFFER, g.buffers[s]);
        if (changed) Upload(GL_ARRAY_BUFFER, g.capacityBytes[s], items.data(), items.size() * sizeof(T));
        glVertexAttribPointer(attribute, components, GL_FLOAT, GL_FALSE, sizeof(T), nullptr);
        glEnableVertexAttribArray(attribute);
    } else {
        glDisableVertexAttribArray(attribute);
    }
    g.uploaded[s] = mesh.Version(stream);
}

void UploadMesh(const Mesh& mesh) {
    Mesh::GpuState& g = mesh.Gpu();
    if (g.vao && !IsCurrent(g.generation)) g = {};
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        g.generation = D().generation;
    }
    BindVao(g.vao);
    const size_t vertexCount = mesh.Positions().size();
    // The vertex count feeds two decisions beyond the streams' own versions: whether a stream has
    // one item per position, and where indices are clamped. A change in it therefore revisits
    // both.
    const bool resized = g.vertexCount != vertexCount;
    UploadStream(mesh, MeshStream::Positions, mesh.Positions(), kPosition, 3, resized);
    UploadStream(mesh, MeshStream::Uvs, mesh.Uvs(), kUv, 2, resized);
    UploadStream(mesh, MeshStream::Colors, mesh.Colors(), kColor, 4, resized);
    UploadStream(mesh, MeshStream::Normals, mesh.Normals(), kNormal, 3, resized);
    UploadStream(mesh, MeshStream::Tangents, mesh.Tangents(), kTangent, 4, resized);
    g.vertexCount = vertexCount;

    const int indexSlot = static_cast<int>(MeshStream::Indices);
    if (g.uploaded[indexSlot] == mesh.Version(MeshStream::Indices) && !resized) return;
    // Submeshes go one after another in one index buffer; indices past the vertices are clamped
    // so a half-edited mesh cannot read outside its buffer.
    std::vector<uint32_t>& all = D().meshIndexScratch;
    all.clear();
    // With 4 vertices an index of 9 becomes 3. With none, indices become 0 and Execute skips the
    // draw.
    const uint32_t last = vertexCount == 0 ? 0 : static_cast<uint32_t>(vertexCount - 1);
    // Execute finds a submesh by adding up index counts in this same order.
    for (int s = 0; s < mesh.SubMeshCount(); ++s)
        for (uint32_t i : mesh.Indices(s))
            all.push_back(std::min(i, last));
    if (!g.buffers[indexSlot]) glGenBuffers(1, &g.buffers[indexSlot]);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.buffers[indexSlot]);
    Upload(GL_ELEMENT_ARRAY_BUFFER, g.capacityBytes[indexSlot], all.data(), all.size() * sizeof(uint32_t));
    g.uploaded[indexSlot] = mesh.Version(MeshStream::Indices);
}

GLenum DepthFunction(DepthTest test) {
    switch (test) {
    case DepthTest::Less:
        return GL_LESS;
    case DepthTest::LessEqual:
        return GL_LEQUAL;
    case DepthTest::Equal:
        return GL_EQUAL;
    case DepthTest::Greater:
        return GL_GREATER;
    case DepthTest::Always:
        break;
    }
    return GL_ALWAYS;
}

// Changes just the state that differs from the record. Code that sets blend, depth or cull state
// directly has to update BoundState too, as Clear does for depth writes.
void ApplyState(const ShaderPass& pass) {
    BoundState& b = D().bound;
    if (b.blend != static_cast<int>(pass.blend)) {
        switch (pass.blend) {
        case BlendMode::Alpha:
            glEnable(GL_BLEND);
            // Alpha gets its own factors so that coverage builds up in the target: 0.5 drawn over
            // 0.5 gives 0.5 + 0.5 * 0.5 = 0.75. The colour factors would give 0.25 + 0.25 = 0.5.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Additive:
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            break;
        case BlendMode::Opaque:
            glDisable(GL_BLEND);
            break;
        }
        b.blend = static_cast<int>(pass.blend);
    }
    // GL writes depth only while the test is on: "always" with writes still needs it on.
    const bool depthOn = pass.zTest != DepthTest::Always || pass.zWrite;
    // -2 records that the test is off, kept apart from the unknown -1.
    const int zTest = depthOn ? static_cast<int>(pass.zTest) : -2;
    if (b.zTest != zTest) {
        if (depthOn) {
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(DepthFunction(pass.zTest));
        } else {
            glDisable(GL_DEPTH_TEST);
        }
        b.zTest = zTest;
    }
    if (b.zWrite != static_cast<int>(pass.zWrite)) {
        glDepthMask(pass.zWrite ? GL_TRUE : GL_FALSE);
        b.zWrite = pass.zWrite;
    }
    if (b.cull != static_cast<int>(pass.cull)) {
        if (pass.cull == CullMode::Off) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
            glCullFace(pass.cull == CullMode::Back ? GL_BACK : GL_FRONT);
        }
        b.cull = static_cast<int>(pass.cull);
    }
}

// The first hit wins, in the order block, material, globals. Its kind is not looked at, so a block
// entry hides the material's entry of the same name even if it does not suit the uniform.
const MaterialPropertyBlock::Property* Lookup(const std::string& name, const DrawState& state,
                                              const MaterialPropertyBlock& globals) {
    if (state.block)
        if (auto* p = state.block->Find(name)) return p;
    if (state.material)
        if (auto* p = state.material->Properties().Find(name)) return p;
    return globals.Find(name);
}

using Kind = MaterialPropertyBlock::Kind;

// Binds a vector array as an RGBA32F texture to the active unit: item i at texel
// (i % kArrayTextureWidth, i / kArrayTextureWidth).
void BindArrayTexture(int unit, const std::vector<Vec4>& items) {
    Device& d = D();
    if (d.arrayTextures.size() <= static_cast<size_t>(unit)) d.arrayTextures.resize(unit + 1);
    Device::ArrayTexture& t = d.arrayTextures[unit];
    // Rounds up to whole rows: 1025 items need (1025 + 1023) / 1024 = 2 rows. An empty array still
    // gets one row of padding.
    const int rows =
        std::max(1, static_cast<int>((items.size() + kArrayTextureWidth - 1) / kArrayTextureWidth));
    if (!t.id) {
        glGenTextures(1, &t.id);
        glBindTexture(GL_TEXTURE_2D, t.id);
        // Nearest filtering gives each item back unblended and needs no mipmaps.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    glBindTexture(GL_TEXTURE_2D, t.id);
    if (rows > t.rows) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, kArrayTextureWidth, rows, 0, GL_RGBA, GL_FLOAT, nullptr);
        t.rows = rows;
    }
    // Whole rows, padded, so one upload covers the array.
    d.arrayScratch.assign(items.begin(), items.end());
    d.arrayScratch.resize(static_cast<size_t>(rows) * kArrayTextureWidth);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kArrayTextureWidth, rows, GL_RGBA, GL_FLOAT,
                    d.arrayScratch.data());
}

// Walks the program's uniforms on every draw, because GL keeps their values in the program and one
// material's setting would otherwise carry over to the next. Samplers take texture units in list
// order, from 0.
void BindUniforms(const Program& program, const DrawState& state, const MaterialPropertyBlock& globals) {
    int unit = 0;
    for (const Uniform& u : program.uniforms) {
        if (u.type == GL_SAMPLER_2D) {
            const Texture* texture = nullptr;
            const MaterialPropertyBlock::Property* blockValue =
                state.block ? state.block->Find(u.name) : nullptr;
            const MaterialPropertyBlock::Property* p = nullptr;
            // A texture in the block wins, then the draw's main texture for _MainTex, then the
            // usual lookup. p stays null in the first two cases, so the array branch below applies
            // only to a looked-up property. With no texture found, white is bound.
            if (blockValue && blockValue->texture)
                texture = blockValue->texture.get();
            else if (u.name == "_MainTex" && state.mainTexture)
                texture = state.mainTexture;
            else if (p = Lookup(u.name, state, globals); p && p->texture)
                texture = p->texture.get();
            glActiveTexture(GL_TEXTURE0 + unit);
            if (p && p->kind == Kind::VectorArray)
                BindArrayTexture(unit, p->array);
            else
                BindTexture(texture ? *texture : *Texture::White());
            glUniform1i(u.location, unit++);
            continue;
        }
        const MaterialPropertyBlock::Property* p = Lookup(u.name, state, globals);
        if (p && p->kind == Kind::VectorArray) {
            // The smaller of what was given and what the shader declares: 40 items for an array of
            // 32 sends 32. The zero test keeps array[0] from being read when there are none.
            const GLsizei count = static_cast<GLsizei>(std::min<size_t>(p->array.size(), u.arraySize));
            if (u.type == GL_FLOAT_VEC4 && count > 0) glUniform4fv(u.location, count, &p->array[0].x);
            continue;
        }
        // A texture property under a plain uniform's name holds no number to use, so the linked
        // value stands in.
        const bool numeric = p && p->kind != Kind::Texture;
        const float* v = numeric ? &p->value.x : u.initial;
        switch (u.type) {
        case GL_FLOAT:
            glUniform1f(u.location, v[0]);
            break;
        case GL_FLOAT_VEC2:
            glUniform2f(u.location, v[0], v[1]);
            break;
        case GL_FLOAT_VEC3:
            glUniform3f(u.location, v[0], v[1], v[2]);
            break;
        case GL_FLOAT_VEC4:
            glUniform4f(u.location, v[0], v[1], v[2], v[3]);
            break;
        case GL_INT:
            glUniform1i(u.location, numeric ? p->integer : static_cast<int>(v[0]));
            break;
        default:
            break;
        }
    }
    // EnsureFramebuffer binds textures to whichever unit is active, so unit 0 is made active
    // again.
    glActiveTexture(GL_TEXTURE0);
}

// Makes the list's vertices current in a slot, uploading them unless a slot has them already.
const BatchSlot& UploadBatch(const DrawList& list) {
    Device& d = D();
    for (size_t i = 0; i < kBatchSlots; ++i)
        if (d.slots[i].revision == list.Revision()) return d.slots[d.slot = i];
    // No slot holds this list, so it goes into the one after the slot drawn last: after slot 2
    // comes 0.
    d.slot = (d.slot + 1) % kBatchSlots;
    BatchSlot& s = d.slots[d.slot];
    glBindBuffer(GL_ARRAY_BUFFER, s.vertices);
    Upload(GL_ARRAY_BUFFER, s.vertexCapacity, list.Vertices().data(),
           list.Vertices().size() * sizeof(BatchVertex));
    if (!list.Indices().empty()) {
        // The element buffer bind is part of the vertex array object, so binding that object is
        // what aims the upload at this slot's indices. Quads use the shared indices of quadVao
        // instead.
        BindVao(s.vao);
        Upload(GL_ELEMENT_ARRAY_BUFFER, s.indexCapacity, list.Indices().data(),
               list.Indices().size() * sizeof(uint32_t));
    }
    s.revision = list.Revision();
    return s;
}

} // namespace

bool IsReady() { return D().ready; }

// Starts a new generation, so that textures, meshes and framebuffers made in an earlier context
// are recreated when next used. Cached programs are forgotten without deletion, as their names
// belong to that context.
void ContextCreated() {
    Device& d = D();
    d.ready = true;
    ++d.generation;
    d.programs.clear();
    d.bound = {};
    glGenBuffers(1, &d.quadIndices);
    for (BatchSlot& slot : d.slots) {
        slot = {};
        glGenBuffers(1, &slot.vertices);
        glGenBuffers(1, &slot.indices);
        glGenVertexArrays(1, &slot.vao);
        glGenVertexArrays(1, &slot.quadVao);
        glBindBuffer(GL_ARRAY_BUFFER, slot.vertices);
        glBindVertexArray(slot.vao);
        SetupBatchLayout();
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, slot.indices);
        // The same vertices with a second index source: quadVao reads the shared 16-bit quad
        // indices, vao the slot's own 32-bit ones.
        glBindVertexArray(slot.quadVao);
        SetupBatchLayout();
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, d.quadIndices);
    }
    std::vector<uint16_t> quads(static_cast<size_t>(kQuadsPerRun) * 6);
    // Quad q covers vertices 4q to 4q + 3 as two triangles: quad 1 gives 4, 5, 6 and 4, 6, 7. The
    // last one ends at 16383 * 4 + 3 = 65535, the highest 16-bit index.
    for (uint32_t q = 0; q < kQuadsPerRun; ++q) {
        const uint16_t v = static_cast<uint16_t>(q * 4);
        const uint16_t six[] = {v, uint16_t(v + 1), uint16_t(v + 2), v, uint16_t(v + 2), uint16_t(v + 3)};
        std::copy(std::begin(six), std::end(six), &quads[q * 6]);
    }
    // The last quadVao is still bound, with quadIndices as its element buffer, so this fills the
    // buffer all slots share.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads.size() * sizeof(uint16_t)),
                 quads.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    // What a mesh without that vertex array reads.
    glVertexAttrib2f(kUv, 0, 0);
    glVertexAttrib4f(kColor, 1, 1, 1, 1);
    glVertexAttrib3f(kNormal, 0, 0, -1);
    glVertexAttrib4f(kTangent, 1, 0, 0, 1);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // Clockwise triangles count as front faces, the reverse of GL's default; the cull modes depend
    // on it.
    glFrontFace(GL_CW);
}

// Must run while the context is still current, since it deletes GL objects. Textures, meshes and
// framebuffers are not visited: clearing `ready` makes IsCurrent false for them, and releasing
// them later just resets their state.
void ContextDestroyed() {
    Device& d = D();
    if (!d.ready) return;
    for (auto& [serial, passes] : d.programs)
        for (Program& p : passes)
            if (p.id) glDeleteProgram(p.id);
    d.programs.clear();
    for (BatchSlot& slot : d.slots) {
        glDeleteVertexArrays(1, &slot.vao);
        glDeleteVertexArrays(1, &slot.quadVao);
        glDeleteBuffers(1, &slot.vertices);
        glDeleteBuffers(1, &slot.indices);
        slot = {};
    }
    glDeleteBuffers(1, &d.quadIndices);
    d.quadIndices = 0;
    d.meshIndexScratch = {};
    for (const Device::ArrayTexture& t : d.arrayTextures)
        glDeleteTextures(1, &t.id);
    d.arrayTextures.clear();
    d.arrayScratch = {};
    d.ready = false;
}

// Chooses where later Clear, Execute and ReadPixels calls work, with the viewport covering all of
// it. Null means the screen, whose size the caller supplies; for a render texture the two sizes
// are ignored.
void SetTarget(const RenderTexture* target, int screenWidth, int screenHeight) {
    if (!IsReady()) return;
    if (target) {
        EnsureFramebuffer(*target);
        glViewport(0, 0, target->Width(), target->Height());
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, screenWidth, screenHeight);
    }
}

void SetViewport(int x, int y, int width, int height) {
    if (IsReady()) glViewport(x, y, width, height);
}

void Clear(bool color, bool depth, const Color& c) {
    if (!IsReady() || (!color && !depth)) return;
    glClearColor(c.r, c.g, c.b, c.a);
    // glClear obeys the depth mask: after a pass with zWrite off, the depth buffer would stay as
    // it was. The record is updated to match, so ApplyState can turn writes off again.
    glDepthMask(GL_TRUE);
    D().bound.zWrite = 1;
    glClear((color ? GL_COLOR_BUFFER_BIT : 0) | (depth ? GL_DEPTH_BUFFER_BIT : 0));
}

// Draws the commands from firstCommand up to but not including endCommand, in list order, so a
// caller can split one list over several calls. An endCommand past the end means the rest of the
// list.
void Execute(const DrawList& list, const Mat4& viewProjection, const MaterialPropertyBlock& globals,
             size_t firstCommand, size_t endCommand) {
    Device& d = D();
    const std::vector<DrawList::Command>& commands = list.Commands();
    endCommand = std::min(endCommand, commands.size());
    if (!d.ready || firstCommand >= endCommand) return;
    const BatchSlot* batch = list.Vertices().empty() ? nullptr : &UploadBatch(list);
    const Mat4 identity = Mat4::Identity();
    for (size_t i = firstCommand; i < endCommand; ++i) {
        const DrawList::Command& c = commands[i];
        const Material* material =
            c.state.material ? c.state.material : Material::Shared("Sprites/Default").get();
        if (!material->GetShader()) continue;
        const std::vector<Program>& passes = ProgramsFor(*material->GetShader());
        uintptr_t offset = 0;
        GLsizei count = 0;
        if (c.mesh) {
            UploadMesh(*c.mesh);
            // Byte offset of the submesh in the joined index buffer: after submeshes of 6 and 12
            // indices, the third starts at 18 * 4 = 72.
            for (int s = 0; s < c.subMesh; ++s)
                offset += c.mesh->Indices(s).size() * sizeof(uint32_t);
            count = static_cast<GLsizei>(c.mesh->Indices(c.subMesh).size());
            if (c.mesh->Positions().empty()) count = 0;
        } else if (c.quads) {
            if (!batch) continue;
            BindVao(batch->quadVao);
            // Here count is a number of quads and serves just the zero test below; the quad loop
            // works out its own index counts.
            count = static_cast<GLsizei>(c.quadCount);
        } else {
            if (!batch) continue;
            BindVao(batch->vao);
            offset = c.firstIndex * sizeof(uint32_t);
            count = static_cast<GLsizei>(c.indexCount);
        }
        if (count == 0) continue;
        // Batched vertices take no model matrix; only meshes are moved by theirs.
        const Mat4 mvp = c.mesh ? viewProjection * c.model : viewProjection;
        for (size_t p = 0; p < passes.size(); ++p) {
            // A negative pass draws every pass in order; otherwise just the one with that number.
            if (c.pass >= 0 && static_cast<size_t>(c.pass) != p) continue;
            const Program& program = passes[p];
            if (!program.id) continue;
            if (d.bound.program != program.id) glUseProgram(program.id);
            d.bound.program = program.id;
            ApplyState(program.state);
            glUniformMatrix4fv(program.mvp, 1, GL_FALSE, mvp.m);
            if (program.model >= 0)
                glUniformMatrix4fv(program.model, 1, GL_FALSE, (c.mesh ? c.model : identity).m);
            BindUniforms(program, c.state, globals);
            if (c.quads) {
                // 20000 quads are drawn as 16384 and then 3616. The same indices serve each run
                // and the base vertex moves them on: the second run starts at firstVertex + 65536.
                for (uint32_t done = 0; done < c.quadCount; done += kQuadsPerRun) {
                    const uint32_t run = std::min(kQuadsPerRun, c.quadCount - done);
                    glDrawElementsBaseVertex(GL_TRIANGLES, static_cast<GLsizei>(run * 6), GL_UNSIGNED_SHORT,
                                             nullptr, static_cast<GLint>(c.firstVertex + done * 4));
                }
            } else {
                glDrawElements(c.primitive == Primitive::Lines ? GL_LINES : GL_TRIANGLES, count,
                               GL_UNSIGNED_INT, reinterpret_cast<void*>(offset));
            }
        }
    }
    BindVao(0);
}

// Reads from the framebuffer bound now, rows bottom to top as in Texture. A false return for a bad
// size leaves rgba alone, but after a GL error it has already been resized.
bool ReadPixels(int x, int y, int width, int height, std::vector<uint8_t>& rgba) {
    if (!IsReady() || width <= 0 || height <= 0) return false;
    rgba.resize(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return glGetError() == GL_NO_ERROR;
}

void Finish() {
    if (IsReady()) glFinish();
}

// A name from a dead or older context is dropped undeleted, as the same number may now belong to
// another object. The state is cleared either way, so a second call does nothing.
void ReleaseTexture(Texture::GpuState& state) {
    if (state.id && IsCurrent(state.generation)) glDeleteTextures(1, &state.id);
    state = {};
}

void ReleaseMesh(Mesh::GpuState& state) {
    if (state.vao && IsCurrent(state.generation)) {
        // Deleting the bound vertex array resets GL's binding to 0, and the name can be reused; a
        // stale record would make BindVao skip binding a new mesh that got the same name.
        if (D().bound.vao == state.vao) BindVao(0);
        glDeleteVertexArrays(1, &state.vao);
        for (GLuint buffer : state.buffers)
            if (buffer) glDeleteBuffers(1, &buffer);
    }
    state = {};
}

void ReleaseFramebuffer(RenderTexture::FramebufferState& state) {
    // Deletes the framebuffer alone; the textures attached to it are released through
    // ReleaseTexture.
    if (state.framebuffer && IsCurrent(state.generation)) glDeleteFramebuffers(1, &state.framebuffer);
    state = {};
}

} // namespace rb::gpu
