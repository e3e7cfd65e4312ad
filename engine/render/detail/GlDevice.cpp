#include "engine/log/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/detail/GpuDevice.h"
#include "engine/render/detail/ShaderLibrary.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>
#include <cstddef>
#include <map>
#include <string>

namespace rb::gpu {

namespace {

struct Uniform {
    std::string name;
    GLenum type = 0;
    GLint location = -1;
    float initial[4] = {0, 0, 0, 0};
};

struct Program {
    GLuint id = 0;
    detail::BlendMode blend = detail::BlendMode::Alpha;
    GLint mvp = -1;
    std::vector<Uniform> uniforms;
};

struct Device {
    bool ready = false;
    // Every GPU object remembers the context generation it was made in; objects of an older
    // context are never deleted through a newer one.
    uint32_t generation = 0;
    std::map<std::string, std::vector<Program>, std::less<>> programs;
    GLuint batchVao = 0, batchVertices = 0, batchIndices = 0;
    std::vector<BatchVertex> meshScratch;
};

Device& D() {
    static Device device;
    return device;
}

bool IsCurrent(uint32_t generation) { return D().ready && generation == D().generation; }

GLuint Compile(GLenum kind, const char* source, const char* shaderName) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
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

Program Link(const detail::ShaderPass& pass, const char* shaderName) {
    Program program;
    program.blend = pass.blend;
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
    GLint count = 0;
    glGetProgramiv(id, GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i) {
        char name[128] = {};
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(id, static_cast<GLuint>(i), sizeof name, nullptr, &size, &type, name);
        Uniform u;
        u.name = name;
        u.type = type;
        u.location = glGetUniformLocation(id, name);
        if (u.name == "u_MVP" || u.location < 0) continue;
        if (type == GL_FLOAT || type == GL_FLOAT_VEC2 || type == GL_FLOAT_VEC3 || type == GL_FLOAT_VEC4)
            glGetUniformfv(id, u.location, u.initial);
        program.uniforms.push_back(u);
    }
    return program;
}

const std::vector<Program>& ProgramsFor(std::string_view shaderName) {
    Device& d = D();
    if (auto it = d.programs.find(shaderName); it != d.programs.end()) return it->second;
    std::vector<Program> passes;
    if (const detail::ShaderSource* source = detail::FindShader(shaderName))
        for (const detail::ShaderPass& pass : source->passes)
            passes.push_back(Link(pass, source->name));
    return d.programs.emplace(std::string(shaderName), std::move(passes)).first->second;
}

void SetupVertexLayout() {
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(BatchVertex),
                          reinterpret_cast<void*>(offsetof(BatchVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(BatchVertex),
                          reinterpret_cast<void*>(offsetof(BatchVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(BatchVertex),
                          reinterpret_cast<void*>(offsetof(BatchVertex, color)));
}

// Binds the texture to the active unit, uploading pixels and sampling modes that changed.
void BindTexture(const Texture& texture) {
    Texture::GpuState& g = texture.Gpu();
    if (g.id && !IsCurrent(g.generation)) g = {};
    if (!g.id) {
        glGenTextures(1, &g.id);
        g.generation = D().generation;
    }
    glBindTexture(GL_TEXTURE_2D, g.id);
    if (!texture.IsRenderTexture() && g.uploadedVersion != texture.Version()) {
        const bool single = texture.Format() == TextureFormat::R8;
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, single ? GL_R8 : GL_RGBA8, texture.Width(), texture.Height(), 0,
                     single ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, texture.Pixels().data());
        g.uploadedVersion = texture.Version();
    }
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
    BindTexture(target);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, target.Width(), target.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    glGenFramebuffers(1, &f.framebuffer);
    f.generation = D().generation;
    glBindFramebuffer(GL_FRAMEBUFFER, f.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.Gpu().id, 0);
    if (target.DepthBits() > 0) {
        glGenRenderbuffers(1, &f.depthBuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, f.depthBuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, target.Width(), target.Height());
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, f.depthBuffer);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("render texture {}x{} is not usable as a target", target.Width(), target.Height());
}

void UploadMesh(const Mesh& mesh) {
    Mesh::GpuState& g = mesh.Gpu();
    if (g.vao && !IsCurrent(g.generation)) g = {};
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vertexBuffer);
        glGenBuffers(1, &g.indexBuffer);
        g.generation = D().generation;
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vertexBuffer);
        SetupVertexLayout();
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indexBuffer);
    }
    glBindVertexArray(g.vao);
    if (g.uploadedVersion == mesh.Version()) return;
    std::vector<BatchVertex>& v = D().meshScratch;
    const auto& positions = mesh.Positions();
    const auto& colors = mesh.Colors();
    const auto& uvs = mesh.Uvs();
    v.resize(positions.size());
    const uint32_t white = DrawList::PackColor(Color::White());
    for (size_t i = 0; i < positions.size(); ++i)
        v[i] = {positions[i], i < uvs.size() ? uvs[i] : Vec2{},
                i < colors.size() ? DrawList::PackColor(colors[i]) : white};
    glBindBuffer(GL_ARRAY_BUFFER, g.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(BatchVertex)), v.data(),
                 GL_DYNAMIC_DRAW);
    // Submeshes go one after another in one index buffer; indices past the vertices are clamped
    // so a half-edited mesh cannot read outside its buffer.
    std::vector<uint32_t> all;
    const uint32_t last = positions.empty() ? 0 : static_cast<uint32_t>(positions.size() - 1);
    for (int s = 0; s < mesh.SubMeshCount(); ++s)
        for (uint32_t i : mesh.Indices(s))
            all.push_back(std::min(i, last));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(all.size() * sizeof(uint32_t)), all.data(),
                 GL_DYNAMIC_DRAW);
    g.uploadedVersion = mesh.Version();
}

void ApplyBlend(detail::BlendMode blend) {
    switch (blend) {
    case detail::BlendMode::Alpha:
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        break;
    case detail::BlendMode::Additive:
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        break;
    case detail::BlendMode::Opaque:
        glDisable(GL_BLEND);
        break;
    }
}

const MaterialPropertyBlock::Property* Lookup(const std::string& name, const DrawState& state,
                                              const MaterialPropertyBlock& globals) {
    if (state.block)
        if (auto* p = state.block->Find(name)) return p;
    if (state.material)
        if (auto* p = state.material->Properties().Find(name)) return p;
    return globals.Find(name);
}

void BindUniforms(const Program& program, const DrawState& state, const MaterialPropertyBlock& globals) {
    int unit = 0;
    for (const Uniform& u : program.uniforms) {
        if (u.type == GL_SAMPLER_2D) {
            const Texture* texture = nullptr;
            const MaterialPropertyBlock::Property* blockValue =
                state.block ? state.block->Find(u.name) : nullptr;
            if (blockValue && blockValue->texture)
                texture = blockValue->texture.get();
            else if (u.name == "_MainTex" && state.mainTexture)
                texture = state.mainTexture;
            else if (auto* p = Lookup(u.name, state, globals); p && p->texture)
                texture = p->texture.get();
            if (!texture) texture = Texture::White().get();
            glActiveTexture(GL_TEXTURE0 + unit);
            BindTexture(*texture);
            glUniform1i(u.location, unit++);
            continue;
        }
        const MaterialPropertyBlock::Property* p = Lookup(u.name, state, globals);
        const float* v = p && p->kind != MaterialPropertyBlock::Kind::Texture ? &p->value.x : u.initial;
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
            glUniform1i(u.location, static_cast<int>(v[0]));
            break;
        default:
            break;
        }
    }
    glActiveTexture(GL_TEXTURE0);
}

} // namespace

bool IsReady() { return D().ready; }

void ContextCreated() {
    Device& d = D();
    d.ready = true;
    ++d.generation;
    d.programs.clear();
    glGenVertexArrays(1, &d.batchVao);
    glGenBuffers(1, &d.batchVertices);
    glGenBuffers(1, &d.batchIndices);
    glBindVertexArray(d.batchVao);
    glBindBuffer(GL_ARRAY_BUFFER, d.batchVertices);
    SetupVertexLayout();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, d.batchIndices);
    glBindVertexArray(0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
}

void ContextDestroyed() {
    Device& d = D();
    if (!d.ready) return;
    for (auto& [name, passes] : d.programs)
        for (Program& p : passes)
            if (p.id) glDeleteProgram(p.id);
    d.programs.clear();
    glDeleteVertexArrays(1, &d.batchVao);
    glDeleteBuffers(1, &d.batchVertices);
    glDeleteBuffers(1, &d.batchIndices);
    d.batchVao = d.batchVertices = d.batchIndices = 0;
    d.meshScratch = {};
    d.ready = false;
}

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
    glDepthMask(GL_TRUE);
    glClear((color ? GL_COLOR_BUFFER_BIT : 0) | (depth ? GL_DEPTH_BUFFER_BIT : 0));
}

void Execute(const DrawList& list, const Mat4& viewProjection, const MaterialPropertyBlock& globals) {
    Device& d = D();
    if (!d.ready || list.IsEmpty()) return;
    glBindVertexArray(d.batchVao);
    if (!list.Vertices().empty()) {
        glBindBuffer(GL_ARRAY_BUFFER, d.batchVertices);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.Vertices().size() * sizeof(BatchVertex)),
                     list.Vertices().data(), GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(list.Indices().size() * sizeof(uint32_t)), list.Indices().data(),
                     GL_STREAM_DRAW);
    }
    for (const DrawList::Command& c : list.Commands()) {
        const Material* material =
            c.state.material ? c.state.material : Material::Shared("Sprites/Default").get();
        const std::vector<Program>& passes = ProgramsFor(material->ShaderName());
        uintptr_t offset = 0;
        GLsizei count = static_cast<GLsizei>(c.indexCount);
        if (c.mesh) {
            UploadMesh(*c.mesh);
            for (int s = 0; s < c.subMesh; ++s)
                offset += c.mesh->Indices(s).size() * sizeof(uint32_t);
            count = static_cast<GLsizei>(c.mesh->Indices(c.subMesh).size());
        } else {
            glBindVertexArray(d.batchVao);
            offset = c.firstIndex * sizeof(uint32_t);
        }
        if (count == 0) continue;
        const Mat4 mvp = c.mesh ? viewProjection * c.model : viewProjection;
        for (size_t p = 0; p < passes.size(); ++p) {
            if (c.pass >= 0 && static_cast<size_t>(c.pass) != p) continue;
            const Program& program = passes[p];
            if (!program.id) continue;
            glUseProgram(program.id);
            ApplyBlend(program.blend);
            glUniformMatrix4fv(program.mvp, 1, GL_FALSE, mvp.m);
            BindUniforms(program, c.state, globals);
            glDrawElements(c.primitive == Primitive::Lines ? GL_LINES : GL_TRIANGLES, count, GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(offset));
        }
    }
    glBindVertexArray(0);
}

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

void ReleaseTexture(Texture::GpuState& state) {
    if (state.id && IsCurrent(state.generation)) glDeleteTextures(1, &state.id);
    state = {};
}

void ReleaseMesh(Mesh::GpuState& state) {
    if (state.vao && IsCurrent(state.generation)) {
        glDeleteVertexArrays(1, &state.vao);
        glDeleteBuffers(1, &state.vertexBuffer);
        glDeleteBuffers(1, &state.indexBuffer);
    }
    state = {};
}

void ReleaseFramebuffer(RenderTexture::FramebufferState& state) {
    if (state.framebuffer && IsCurrent(state.generation)) {
        glDeleteFramebuffers(1, &state.framebuffer);
        if (state.depthBuffer) glDeleteRenderbuffers(1, &state.depthBuffer);
    }
    state = {};
}

} // namespace rb::gpu
