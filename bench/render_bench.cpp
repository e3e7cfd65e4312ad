// Frames of a busy scene in software GL at 640 x 1136: 2000 sprites, a 2000-quad mesh moved every
// frame, and (in the busy frame) 20 texts. BM_RawSpritesAndMeshFrame draws the same sprites and
// mesh with plain SDL2 + GL calls, so the renderer's cost over the library shows as a ratio in one
// run. Run from the repository root (it reads content/); LP_NUM_THREADS=0 keeps Mesa's rasteriser
// on the measured thread, which makes the figures steady on a busy machine.
#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/platform/Window.h"
#include "engine/random/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Render.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

#include <SDL.h>
#define GL_GLEXT_PROTOTYPES
#include "CountedAllocations.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdlib>
#include <new>

using namespace rb;

namespace {

// Draws one picture in two ways, through the engine's renderer and through plain GL calls, and
// times a frame of each. PlaceSprites and QuadCorner feed both sides, so sprite positions, colours
// and quad motion agree; a change to the picture on one side has to be made on the other or the
// ratio loses its meaning. MakeQuads leaves all positions at zero, so MoveQuads must run before
// the mesh shows anything. Both sides advance time by a fixed frame time instead of a clock, which
// makes runs repeatable.
std::shared_ptr<Mesh> MakeQuads(int count) {
    auto mesh = std::make_shared<Mesh>();
    std::vector<Vec3> positions(static_cast<size_t>(count) * 4);
    std::vector<Color> colors(positions.size(), Color{0.4f, 0.8f, 1, 0.6f});
    std::vector<Vec2> uvs(positions.size());
    std::vector<uint32_t> indices;
    for (uint32_t q = 0; q < static_cast<uint32_t>(count); ++q) {
        const uint32_t v = q * 4;
        // Two triangles share the diagonal from corner 0 to corner 2: quad 1 has v = 4 and gives
        // 4, 5, 6 and 4, 6, 7. This relies on corners being stored in order around the quad, as
        // MoveQuads writes them.
        indices.insert(indices.end(), {v, v + 1, v + 2, v, v + 2, v + 3});
    }
    mesh->SetColors(std::move(colors));
    mesh->SetUvs(std::move(uvs));
    mesh->SetPositions(std::move(positions));
    mesh->SetIndices(std::move(indices));
    return mesh;
}

// Lower-left corner of moving quad q at a time.
Vec2 QuadCorner(size_t q, float time) {
    // Only x moves, at 40 units a second, and fmod wraps it back to the left edge. Quad 100 at
    // time 0 gives 730 - 640 - 320 = -230 and 1310 - 1136 - 568 = -394. Time must not be negative,
    // since fmod would then return negative remainders.
    return {std::fmod(float(q) * 7.3f + time * 40, 640.0f) - 320, std::fmod(float(q) * 13.1f, 1136.0f) - 568};
}

// Overwrites the positions in place and keeps their number, so the indices stay valid and the move
// itself needs no new memory.
void MoveQuads(Mesh& mesh, float time) {
    std::vector<Vec3>& p = mesh.EditPositions();
    const size_t quads = p.size() / 4;
    for (size_t q = 0; q < quads; ++q) {
        const Vec2 c = QuadCorner(q, time);
        p[q * 4 + 0] = {c.x, c.y, 0};
        p[q * 4 + 1] = {c.x, c.y + 6, 0};
        p[q * 4 + 2] = {c.x + 6, c.y + 6, 0};
        p[q * 4 + 3] = {c.x + 6, c.y, 0};
    }
    // The positions were written through a reference, so the bounds have to be refreshed here or
    // they would still describe the earlier frame.
    mesh.RecalculateBounds();
}

// The raw peer builds its index buffer for kSprites quads and also draws kQuads from it, so kQuads
// must not be larger than kSprites.
constexpr int kSprites = 2000, kQuads = 2000;
const char* const kSpriteImages[] = {"images/circle", "images/star", "images/heart"};

// Where sprite i sits and how it looks: the same in the renderer's scene and the raw peer.
struct SpritePlacement {
    Vec2 position;
    Color color;
};
std::vector<SpritePlacement> PlaceSprites() {
    std::vector<SpritePlacement> out;
    // The fixed seed makes every call return the same list, which is what lets the two sides call
    // this separately.
    LocalRandom random(42);
    for (int i = 0; i < kSprites; ++i) {
        // Separate declarators fix the order of the draws: x, then y, then the hue below. As
        // arguments of one call their order would be unspecified.
        const float x = random.Range(-320.0f, 320.0f), y = random.Range(-568.0f, 568.0f);
        out.push_back({{x, y}, Color::FromHSV(random.Value(), 0.6f, 1)});
    }
    return out;
}

void RunRendererFrames(benchmark::State& state, bool withTexts) {
    HeadlessRunner runner;
    WindowSettings settings;
    settings.headless = true;
    std::string error;
    std::unique_ptr<Window> window = Window::Open(settings, error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    Scene* scene = Engine::Instance().Scenes().CreateScene("Bench");
    Object* eye = scene->CreateObject("Camera");
    eye->GetTransform().SetLocalPosition({0, 0, -10});
    // Half the 1136 pixel height, so one unit is one pixel and placements can be used unchanged by
    // the raw peer.
    eye->AddComponent<Camera>()->orthographicSize = 568;

    std::shared_ptr<Sprite> sprites[3];
    for (int i = 0; i < 3; ++i)
        sprites[i] = Sprite::Load(kSpriteImages[i], error);
    const std::vector<SpritePlacement> placements = PlaceSprites();
    for (int i = 0; i < kSprites; ++i) {
        Object* o = scene->CreateObject("Sprite");
        o->GetTransform().SetLocalPosition(Vec3(placements[i].position));
        o->GetTransform().SetLocalScale({0.5f, 0.5f, 1});
        auto* r = o->AddComponent<SpriteRenderer>();
        // Neighbouring sprites have different textures, so drawing in creation order would switch
        // texture at every sprite; few draws depend on grouping them.
        r->sprite = sprites[i % 3];
        r->color = placements[i].color;
    }
    auto mesh = MakeQuads(kQuads);
    // The frame loop goes on editing this same mesh through its own pointer and never sets it
    // again.
    scene->CreateObject("Quads")->AddComponent<MeshRenderer>()->SetMesh(mesh);
    // Without texts the condition fails at once and nothing is created. With them, 20 different
    // lines run from y = -500 to 450, at z = -1 and so nearer to the camera than the sprites.
    for (int i = 0; withTexts && i < 20; ++i) {
        Object* o = scene->CreateObject("Text");
        o->GetTransform().SetLocalPosition({0, -500.0f + 50 * i, -1});
        o->AddComponent<TextRenderer>()->SetText("Level " + std::to_string(i + 1) + ": find the odd one out");
    }
    float time = 0;
    // Warm up: shaders, fonts, uploads, and every list at its full size.
    for (int i = 0; i < 3; ++i) {
        time += HeadlessRunner::kFrameTime;
        MoveQuads(*mesh, time);
        runner.Step();
    }
    Render::Finish();
    // Read after the warm-up, so memory taken while lists grow to full size is not charged to the
    // measured frames.
    const size_t allocationsBefore = bench::allocationCount;
    for (auto _ : state) {
        time += HeadlessRunner::kFrameTime;
        MoveQuads(*mesh, time);
        runner.Step();
        Render::Finish();
        window->Present();
    }
    state.counters["allocs/frame"] = static_cast<double>(bench::allocationCount - allocationsBefore) /
                                     static_cast<double>(state.iterations());
    // This is the count of the last frame alone, not an average over the run.
    state.counters["draws"] = Render::Instance().LastFrameStats().drawCommands;
}

void BM_BusySceneFrame(benchmark::State& state) { RunRendererFrames(state, true); }
// Wall time also covers rasterising on Mesa's worker threads, which the main thread's CPU time
// would miss.
BENCHMARK(BM_BusySceneFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SpritesAndMeshFrame(benchmark::State& state) { RunRendererFrames(state, false); }
BENCHMARK(BM_SpritesAndMeshFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The peer: what a small hand-written SDL2 + GL 3.3 program does for the same picture. Every
// frame it writes each sprite's quad and the moved quads into one vertex array, uploads it into a
// buffer made once, and draws the mesh and each texture's sprites from a fixed quad index buffer.
struct RawVertex {
    // Four floats and one packed colour take 20 bytes without padding. The attribute setup below
    // has the offsets 8 and 16 written in, so reordering or adding fields means changing it too.
    float x, y, u, v;
    uint32_t rgba;
};

// The layout locations 0, 1 and 2 in the vertex shader must match the attribute numbers that the
// benchmark enables.
GLuint RawProgram() {
    const char* vs = R"(#version 330 core
layout(location = 0) in vec2 a_Position;
layout(location = 1) in vec2 a_Uv;
layout(location = 2) in vec4 a_Color;
uniform vec2 u_Scale;
out vec2 v_Uv;
out vec4 v_Color;
void main() { gl_Position = vec4(a_Position * u_Scale, 0.0, 1.0); v_Uv = a_Uv; v_Color = a_Color; }
)";
    const char* fs = R"(#version 330 core
in vec2 v_Uv;
in vec4 v_Color;
uniform sampler2D u_Texture;
out vec4 o_Color;
void main() { o_Color = texture(u_Texture, v_Uv) * v_Color; }
)";
    GLuint program = glCreateProgram();
    for (auto [kind, source] : {std::pair{GL_VERTEX_SHADER, vs}, std::pair{GL_FRAGMENT_SHADER, fs}}) {
        GLuint shader = glCreateShader(kind);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        glAttachShader(program, shader);
        // An attached shader is only marked for deletion here and goes away with the program, so
        // deleting the program is enough later.
        glDeleteShader(shader);
    }
    glLinkProgram(program);
    return program;
}

// Needs a current GL context. The caller owns the returned name and has to delete it.
GLuint RawTexture(const Texture& texture) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.Width(), texture.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture.Pixels().data());
    // GL's default minifying filter expects mipmaps. Only level 0 is uploaded, so without this
    // line the texture would be incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return id;
}

uint32_t RawColor(const Color& c) {
    // Clamping keeps a channel from spilling into its neighbour, and adding 0.5 rounds to nearest.
    // The mesh colour (0.4, 0.8, 1, 0.6) becomes 102, 204, 255 and 153, packed as 0x99FFCC66; on a
    // little-endian machine red is then the first byte in memory, as the colour attribute expects.
    auto byte = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return byte(c.r) | byte(c.g) << 8 | byte(c.b) << 16 | byte(c.a) << 24;
}

void BM_RawSpritesAndMeshFrame(benchmark::State& state) {
    const int width = 640, height = 1136;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return state.SkipWithError(SDL_GetError());
    // SDL reads these attributes when it creates the window and context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Window* window = SDL_CreateWindow("raw", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                          height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    // A failed window leaves the context null as well, so one check covers both failures.
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) return state.SkipWithError(SDL_GetError());
    // Turns off waiting for the display's refresh, which would otherwise be measured as part of
    // the swap.
    SDL_GL_SetSwapInterval(0);

    std::string error;
    std::shared_ptr<Sprite> sprites[3];
    GLuint textures[4];
    for (int i = 0; i < 3; ++i) {
        sprites[i] = Sprite::Load(kSpriteImages[i], error);
        textures[i] = RawTexture(*sprites[i]->GetTexture());
    }
    // With a white texture the mesh can use the sprites' shader: white times the vertex colour is
    // the vertex colour.
    textures[3] = RawTexture(*Texture::White());
    const std::vector<SpritePlacement> placements = PlaceSprites();
    const uint32_t meshColor = RawColor({0.4f, 0.8f, 1, 0.6f});

    GLuint program = RawProgram(), vao = 0, vertices = 0, indices = 0;
    glGenVertexArrays(1, &vao);
    // The vertex array records the attribute pointers and the index buffer binding made while it
    // is bound, so the frame loop need not repeat them.
    glBindVertexArray(vao);
    glGenBuffers(1, &vertices);
    glBindBuffer(GL_ARRAY_BUFFER, vertices);
    const size_t quadCount = kSprites + kQuads;
    // Reserves room for 4000 quads, 16000 vertices of 20 bytes, without filling it; each frame
    // then overwrites the contents.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quadCount * 4 * sizeof(RawVertex)), nullptr,
                 GL_DYNAMIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(RawVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(RawVertex), reinterpret_cast<void*>(8));
    glEnableVertexAttribArray(2);
    // GL_TRUE scales each byte from 0..255 to 0..1 before the shader sees it.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(RawVertex), reinterpret_cast<void*>(16));
    std::vector<uint16_t> quadIndices;
    // Indices count from the start of a batch and the draw calls add the base vertex. The highest
    // is therefore 7999, which fits in 16 bits; a batch could hold at most 16384 quads.
    for (uint16_t q = 0; q < kSprites; ++q) { // the largest batch: the mesh's 2000 quads
        const uint16_t v = static_cast<uint16_t>(q * 4);
        quadIndices.insert(quadIndices.end(),
                           {v, uint16_t(v + 1), uint16_t(v + 2), v, uint16_t(v + 2), uint16_t(v + 3)});
    }
    glGenBuffers(1, &indices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(quadIndices.size() * 2), quadIndices.data(),
                 GL_STATIC_DRAW);
    glUseProgram(program);
    // Maps units centred on the middle of the window to clip space: x = 320 becomes 320 * 2 / 640
    // = 1, the right edge.
    glUniform2f(glGetUniformLocation(program, "u_Scale"), 2.0f / width, 2.0f / height);
    glUniform1i(glGetUniformLocation(program, "u_Texture"), 0);
    glEnable(GL_BLEND);
    // Alpha has its own source factor of one, so 0.6 drawn over 0 stores 0.6; the colour factors
    // would store 0.36.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glViewport(0, 0, width, height);

    // Sprites by texture, as the renderer batches them; the untextured mesh draws first.
    std::vector<RawVertex> frame(quadCount * 4);
    float time = 0;
    for (auto _ : state) {
        time += HeadlessRunner::kFrameTime;
        // The pointer fills the array exactly: 8000 mesh vertices first, then 8000 for the
        // sprites. The base vertices of the draws rely on this order.
        RawVertex* v = frame.data();
        for (size_t q = 0; q < kQuads; ++q) {
            const Vec2 c = QuadCorner(q, time);
            *v++ = {c.x, c.y, 0, 0, meshColor};
            *v++ = {c.x, c.y + 6, 0, 0, meshColor};
            *v++ = {c.x + 6, c.y + 6, 0, 0, meshColor};
            *v++ = {c.x + 6, c.y, 0, 0, meshColor};
        }
        for (int t = 0; t < 3; ++t) {
            const Sprite& sprite = *sprites[t];
            // The half matches the scale of 0.5 that the sprite objects have in the renderer's
            // scene.
            const Vec2 size = sprite.Size() * 0.5f;
            // Offset from the sprite's position to its lower-left corner. A pivot of 0.5 on a
            // width of 50 gives -25.
            const Vec2 low{-size.x * sprite.Pivot().x, -size.y * sprite.Pivot().y};
            const Vec4 uv = sprite.UvRect();
            // Starting at t and stepping by 3 picks the sprites for which i % 3 is t, the same
            // assignment of textures as in the renderer's scene.
            for (int i = t; i < kSprites; i += 3) {
                const Vec2 p = placements[i].position + low;
                const uint32_t rgba = RawColor(placements[i].color);
                *v++ = {p.x, p.y, uv.x, uv.y, rgba};
                *v++ = {p.x, p.y + size.y, uv.x, uv.w, rgba};
                *v++ = {p.x + size.x, p.y + size.y, uv.z, uv.w, rgba};
                *v++ = {p.x + size.x, p.y, uv.z, uv.y, rgba};
            }
        }
        glClearColor(0.1f, 0.1f, 0.12f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(frame.size() * sizeof(RawVertex)),
                        frame.data());
        glBindTexture(GL_TEXTURE_2D, textures[3]);
        glDrawElementsBaseVertex(GL_TRIANGLES, kQuads * 6, GL_UNSIGNED_SHORT, nullptr, 0);
        GLint base = kQuads * 4;
        for (int t = 0; t < 3; ++t) {
            // Rounds up to the number of sprites the loop above wrote for this texture: 667, 667
            // and 666, together 2000.
            const int count = (kSprites - t + 2) / 3;
            glBindTexture(GL_TEXTURE_2D, textures[t]);
            glDrawElementsBaseVertex(GL_TRIANGLES, count * 6, GL_UNSIGNED_SHORT, nullptr, base);
            // Moves on to the next texture's vertices: the batches start at 8000, 10668 and 13336.
            base += count * 4;
        }
        // Waits for GL to complete the frame, so its drawing counts in this iteration and not in a
        // later one.
        glFinish();
        SDL_GL_SwapWindow(window);
    }
    // The GL objects are deleted while their context is still current, then the context goes
    // before its window.
    glDeleteTextures(4, textures);
    glDeleteBuffers(1, &vertices);
    glDeleteBuffers(1, &indices);
    glDeleteVertexArrays(1, &vao);
    glDeleteProgram(program);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
}
BENCHMARK(BM_RawSpritesAndMeshFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
