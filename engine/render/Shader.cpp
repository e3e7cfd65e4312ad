/*
 * Turns shader descriptions and the GLSL files they name into Shader objects, and remembers the
 * result for each name asked for. Find is the usual way in: it answers from its map, or reads the
 * description and hands the text to Parse, which walks the JSON and has ReadPass fill each pass
 * through ReadSource and the field codecs. Problems are gathered in a LoadContext whose field
 * names the spot being read, so reading goes on after a bad key and the shader is refused at the
 * end.
 */
#include "engine/render/Shader.h"

#include "engine/assets/Assets.h"
#include "engine/data/DataNode.h"
#include "engine/log/Log.h"

#include <atomic>
#include <map>

namespace rb {

namespace {
constexpr std::string_view kFolder = "shaders/";

bool ReadSource(const DataNode& n, std::string& out, LoadContext& ctx) {
    std::string file;
    if (!FieldCodec<std::string>::Read(n, file, ctx)) return false;
    std::string error;
    if (!Assets::ReadText(std::string(kFolder) + file, out, error)) return ctx.Fail(error), false;
    return true;
}

void ReadPass(const DataNode& n, ShaderPass& pass, LoadContext& ctx) {
    if (!n.IsObject()) return ctx.Fail("expected a pass object, found " + n.Describe());
    // Each key below overwrites ctx.field, so "passes[0]" becomes "passes[0].blend" while that key
    // is read. The saved name is put back afterwards, so a missing file is reported against the
    // pass, not its last key.
    const std::string field = ctx.field;
    for (const std::string& key : n.MemberNames()) {
        ctx.field = field + "." + key;
        const DataNode value = n.Member(key);
        if (key == "vertex")
            ReadSource(value, pass.vertex, ctx);
        else if (key == "fragment")
            ReadSource(value, pass.fragment, ctx);
        else if (key == "blend")
            FieldCodec<BlendMode>::Read(value, pass.blend, ctx);
        else if (key == "zTest")
            FieldCodec<DepthTest>::Read(value, pass.zTest, ctx);
        else if (key == "zWrite")
            FieldCodec<bool>::Read(value, pass.zWrite, ctx);
        else if (key == "cull")
            FieldCodec<CullMode>::Read(value, pass.cull, ctx);
        else
            ctx.Fail("unknown key \"" + key + "\"");
    }
    ctx.field = field;
    if (n.Member("vertex").IsMissing()) ctx.Fail("a pass needs a \"vertex\" file");
    if (n.Member("fragment").IsMissing()) ctx.Fail("a pass needs a \"fragment\" file");
}
} // namespace

std::shared_ptr<const Shader> Shader::Parse(std::string name, std::string_view json, std::string& error) {
    const std::string file = std::string(kFolder) + name + ".json";
    DataDocument doc;
    if (!doc.Parse(json, error)) {
        error = file + ": not valid JSON: " + error;
        return nullptr;
    }
    LoadContext ctx(file);
    std::shared_ptr<Shader> shader(new Shader());
    const DataNode root = doc.Root();
    if (!root.IsObject()) ctx.Fail("expected a shader object, found " + root.Describe());
    // A root that is not an object has already failed; the empty list skips the loop so that
    // failure is the one reported.
    for (const std::string& key : root.IsObject() ? root.MemberNames() : std::vector<std::string>{}) {
        ctx.field = key;
        const DataNode n = root.Member(key);
        if (key == "queue") {
            FieldCodec<RenderQueue>::Read(n, shader->queue, ctx);
        } else if (key == "passes") {
            if (!n.IsArray() || n.Size() == 0) {
                ctx.Fail("expected an array of passes, found " + n.Describe());
                continue;
            }
            // Passes start with the ShaderPass defaults, so keys left out of the JSON keep the 2D
            // state.
            shader->passes.resize(n.Size());
            for (size_t i = 0; i < n.Size(); ++i) {
                ctx.field = Format("passes[{}]", i);
                ReadPass(n[i], shader->passes[i], ctx);
            }
        } else {
            ctx.Fail("unknown key \"" + key + "\"");
        }
    }
    ctx.field.clear();
    if (root.IsObject() && root.Member("passes").IsMissing()) ctx.Fail("a shader needs \"passes\"");
    if (ctx.HasErrors()) {
        error = ctx.Errors().front();
        return nullptr;
    }
    // Numbers are taken only after a successful parse and start at 1, leaving 0 for a shader that
    // never got one. Parsing the same name twice gives two serials.
    static std::atomic<uint64_t> serials{0};
    shader->name = std::move(name);
    shader->serial = ++serials;
    return shader;
}

std::shared_ptr<const Shader> Shader::Find(std::string_view name) {
    // Failures are kept too: a renderer asks every frame, the log should say it once.
    static std::map<std::string, std::shared_ptr<const Shader>, std::less<>> loaded;
    if (auto it = loaded.find(name); it != loaded.end()) return it->second;
    std::shared_ptr<const Shader> shader;
    std::string text, error;
    const std::string file = std::string(kFolder) + std::string(name) + ".json";
    // Parse runs only when the text was read; either failure leaves shader null with its reason in
    // error.
    if (!Assets::ReadText(file, text, error) || !(shader = Parse(std::string(name), text, error)))
        Log::Error("shader \"{}\": {}", name, error);
    loaded.emplace(std::string(name), shader);
    return shader;
}

} // namespace rb
