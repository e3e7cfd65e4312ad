/*
 * Creates materials, shares one per shader name, and reads material files into a shader plus a
 * property block. Load goes through Parse, which checks the shader and each property, gathers
 * problems in a LoadContext and yields a material only if there were none. The field codec at the
 * end picks between a file and a shared material by the string's prefix. Shared and Load keep
 * separate static caches that differ in how long they hold a material.
 */
#include "engine/render/Material.h"

#include "engine/assets/Assets.h"
#include "engine/data/DataNode.h"
#include "engine/log/Log.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

#include <map>

namespace rb {

namespace {
constexpr const char* kDefaultShader = "Sprites/Default";
constexpr std::string_view kMaterialFolder = "materials/";

// Leaves out unchanged when the read fails.
bool ReadVector(const DataNode& n, Vec4& out, LoadContext& ctx) {
    float v[4];
    size_t read;
    if (!detail::ReadFloats(n, v, 4, 0, read, ctx, "a vector [x, y, z, w]")) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

// One property value; its kind follows from how it is written.
void ReadProperty(const std::string& name, const DataNode& n, MaterialPropertyBlock& out, LoadContext& ctx) {
    // The order of the tests matters: "#" strings must be taken before texture paths, and arrays
    // of arrays before plain vectors.
    if (n.IsNumber()) return out.SetFloat(name, static_cast<float>(n.AsDouble()));
    if (n.IsString() && n.AsString().starts_with('#')) {
        Color c;
        if (FieldCodec<Color>::Read(n, c, ctx)) out.SetColor(name, c);
        return;
    }
    if (n.IsString()) {
        std::string error;
        if (auto texture = Texture::Load(n.AsString(), error))
            out.SetTexture(name, std::move(texture));
        else
            ctx.Fail(error);
        return;
    }
    // A bare 3 is read as a float, so integers need this wrapper. "int" must be the sole member;
    // an object with further keys ends in the error below.
    if (n.IsObject() && n.MemberNames() == std::vector<std::string>{"int"}) {
        int value = 0;
        if (FieldCodec<int>::Read(n.Member("int"), value, ctx)) out.SetInt(name, value);
        return;
    }
    // The first element decides: [[0, 0, 0, 1], [1, 0, 0, 1]] is a vector array of 2. An empty
    // array goes on to the single vector case.
    if (n.IsArray() && n.Size() > 0 && n[0].IsArray()) {
        std::vector<Vec4> items(n.Size());
        bool ok = true;
        // ReadVector stands left of the &&, so later items are still read after a bad one and each
        // can report its own error. The property is set only if all succeed.
        for (size_t i = 0; i < n.Size(); ++i)
            ok = ReadVector(n[i], items[i], ctx) && ok;
        if (ok) out.SetVectorArray(name, items);
        return;
    }
    if (n.IsArray()) {
        Vec4 v;
        if (ReadVector(n, v, ctx)) out.SetVector(name, v);
        return;
    }
    ctx.Fail("expected a number, {\"int\": n}, a colour \"#RRGGBB\", a vector [x, y, z, w], an array of "
             "vectors or a texture path, found " +
             n.Describe());
}

std::shared_ptr<Material> Parse(const std::string& file, std::string_view text, std::string& error) {
    DataDocument doc;
    if (!doc.Parse(text, error)) {
        error = file + ": not valid JSON: " + error;
        return nullptr;
    }
    LoadContext ctx(file);
    const DataNode root = doc.Root();
    if (!root.IsObject()) {
        error = file + ": expected a material object, found " + root.Describe();
        return nullptr;
    }
    std::shared_ptr<Material> material;
    ctx.field = "shader";
    const DataNode shader = root.Member("shader");
    // The shader is checked before Create is called, because Create would put the default in place
    // of an unknown one and the file would load with the wrong shader.
    if (!shader.IsString())
        ctx.Fail("expected a shader name, found " + shader.Describe());
    else if (!Material::ShaderExists(shader.AsString()))
        ctx.Fail("no usable shader \"" + shader.AsString() + "\"");
    else
        material = Material::Create(shader.AsString());
    // Properties are gathered apart from the material, which may be null here if the shader was
    // refused. Reading on still checks the remaining keys.
    MaterialPropertyBlock properties;
    for (const std::string& key : root.MemberNames()) {
        if (key == "shader") continue;
        ctx.field = key;
        const DataNode n = root.Member(key);
        if (key != "properties") {
            ctx.Fail("unknown key \"" + key + "\"");
        } else if (!n.IsObject()) {
            ctx.Fail("expected an object of properties, found " + n.Describe());
        } else {
            for (const std::string& name : n.MemberNames()) {
                ctx.field = "properties." + name;
                ReadProperty(name, n.Member(name), properties, ctx);
            }
        }
    }
    // A null material always comes with a recorded error, so this return also guards the use of
    // material below. Only the first error is passed on.
    if (ctx.HasErrors()) {
        error = ctx.Errors().front();
        return nullptr;
    }
    material->Properties() = std::move(properties);
    return material;
}
} // namespace

bool Material::ShaderExists(std::string_view shaderName) { return Shader::Find(shaderName) != nullptr; }

const std::string& Material::ShaderName() const {
    // The method returns a reference, so the case without a shader needs a string that outlives
    // the call.
    static const std::string none;
    return shader ? shader->Name() : none;
}

int Material::PassCount() const { return shader ? static_cast<int>(shader->Passes().size()) : 0; }

std::shared_ptr<Material> Material::Create(std::string_view shaderName) {
    std::shared_ptr<const Shader> shader = Shader::Find(shaderName);
    if (!shader) {
        Log::Error("no shader \"{}\": using {}", shaderName, kDefaultShader);
        // This second search can fail too; the material is then made with a null shader, which
        // ShaderName and PassCount allow for.
        shader = Shader::Find(kDefaultShader);
    }
    return std::shared_ptr<Material>(new Material(std::move(shader)));
}

// Entries are held for the rest of the run. An unknown name is stored under the name asked for,
// with its own material on the default shader, so the error is logged on the first request only.
// Changing the properties of a shared material affects everything that uses it.
std::shared_ptr<Material> Material::Shared(std::string_view shaderName) {
    static std::map<std::string, std::shared_ptr<Material>, std::less<>> shared;
    if (auto it = shared.find(shaderName); it != shared.end()) return it->second;
    auto material = Create(shaderName);
    shared[std::string(shaderName)] = material;
    return material;
}

std::shared_ptr<Material> Material::Load(std::string_view path, std::string& error) {
    // Weak pointers let a material go when its last user does; the next Load then reads the file
    // again and replaces the dead entry. Failures are not stored, so a later call tries again.
    static std::map<std::string, std::weak_ptr<Material>, std::less<>> cache;
    if (auto it = cache.find(path); it != cache.end())
        if (auto alive = it->second.lock()) return alive;
    const std::string file = std::string(path) + ".json";
    std::string text;
    if (!Assets::ReadText(file, text, error)) return nullptr;
    std::shared_ptr<Material> material = Parse(file, text, error);
    if (!material) return nullptr;
    material->path = std::string(path);
    cache[std::string(path)] = material;
    return material;
}

// The copy's path stays empty, since it no longer stands for the file, and it enters neither
// cache.
std::shared_ptr<Material> Material::Clone() const {
    auto copy = std::shared_ptr<Material>(new Material(shader));
    copy->properties = properties;
    return copy;
}

bool FieldCodec<std::shared_ptr<Material>>::Read(const DataNode& n, std::shared_ptr<Material>& out,
                                                 LoadContext& ctx) {
    // An explicit null clears the field and counts as success.
    if (n.IsNull()) {
        out.reset();
        return true;
    }
    if (!n.IsString())
        return ctx.Fail("expected a material path or a shader name, found " + n.Describe()), false;
    const std::string name = n.AsString();
    if (name.starts_with(kMaterialFolder)) {
        std::string error;
        // A failed load leaves out null, whereas the other errors here leave its old value in
        // place.
        out = Material::Load(name, error);
        if (!out) ctx.Fail(error);
        return out != nullptr;
    }
    // Shared would accept an unknown name and fall back to the default shader, so it is refused
    // here first.
    if (!Material::ShaderExists(name)) return ctx.Fail("no shader named \"" + name + "\""), false;
    out = Material::Shared(name);
    return true;
}

} // namespace rb
