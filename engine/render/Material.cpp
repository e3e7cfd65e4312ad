#include "engine/render/Material.h"

#include "engine/log/Log.h"
#include "engine/render/detail/ShaderLibrary.h"

#include <map>

namespace rb {

namespace {
constexpr const char* kDefaultShader = "Sprites/Default";
}

bool Material::ShaderExists(std::string_view shaderName) { return detail::FindShader(shaderName) != nullptr; }

std::shared_ptr<Material> Material::Create(std::string_view shaderName) {
    if (!ShaderExists(shaderName)) {
        Log::Error("no shader \"{}\": using {}", shaderName, kDefaultShader);
        shaderName = kDefaultShader;
    }
    return std::shared_ptr<Material>(new Material(std::string(shaderName)));
}

std::shared_ptr<Material> Material::Shared(std::string_view shaderName) {
    static std::map<std::string, std::shared_ptr<Material>, std::less<>> shared;
    if (auto it = shared.find(shaderName); it != shared.end()) return it->second;
    auto material = Create(shaderName);
    shared[std::string(shaderName)] = material;
    return material;
}

std::shared_ptr<Material> Material::Clone() const {
    auto copy = std::shared_ptr<Material>(new Material(shaderName));
    copy->properties = properties;
    return copy;
}

int Material::PassCount() const {
    const detail::ShaderSource* source = detail::FindShader(shaderName);
    return source ? static_cast<int>(source->passes.size()) : 0;
}

bool FieldCodec<std::shared_ptr<Material>>::Read(const DataNode& n, std::shared_ptr<Material>& out,
                                                 LoadContext& ctx) {
    if (n.IsNull()) {
        out.reset();
        return true;
    }
    if (!n.IsString()) return ctx.Fail("expected a shader name, found " + n.Describe()), false;
    if (!Material::ShaderExists(n.AsString())) return ctx.Fail("no shader named " + n.Describe()), false;
    out = Material::Shared(n.AsString());
    return true;
}

} // namespace rb
