#pragma once

#include "engine/scene/FieldCodec.h"

#include <string>

namespace rb {

enum class BlendMode { Alpha, Additive, Opaque };
template <> struct EnumNames<BlendMode> {
    static constexpr std::pair<const char*, BlendMode> values[] = {
        {"Alpha", BlendMode::Alpha}, {"Additive", BlendMode::Additive}, {"Opaque", BlendMode::Opaque}};
};

// Whether a fragment is kept, comparing its depth with the stored one.
enum class DepthTest { Always, Less, LessEqual, Equal, Greater };
template <> struct EnumNames<DepthTest> {
    static constexpr std::pair<const char*, DepthTest> values[] = {{"Always", DepthTest::Always},
                                                                   {"Less", DepthTest::Less},
                                                                   {"LessEqual", DepthTest::LessEqual},
                                                                   {"Equal", DepthTest::Equal},
                                                                   {"Greater", DepthTest::Greater}};
};

// Which faces are dropped. Front faces wind clockwise on screen, as the meshes the game builds do.
enum class CullMode { Off, Back, Front };
template <> struct EnumNames<CullMode> {
    static constexpr std::pair<const char*, CullMode> values[] = {
        {"Off", CullMode::Off}, {"Back", CullMode::Back}, {"Front", CullMode::Front}};
};

// One draw of a shader: GLSL 330 sources and the fixed-function state around them. The defaults
// are the 2D ones: alpha blended, no depth test, nothing written to depth, no culling.
struct ShaderPass {
    std::string vertex;
    std::string fragment;
    BlendMode blend = BlendMode::Alpha;
    DepthTest zTest = DepthTest::Always;
    bool zWrite = false;
    CullMode cull = CullMode::Off;
};

} // namespace rb
