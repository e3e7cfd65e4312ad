#pragma once

#include "engine/math/Color.h"
#include "engine/math/Mat4.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

#include <memory>

namespace rb {

class Material;
class Texture;

// Immediate-mode drawing for a camera's AfterRender hook: quads and lines with per-vertex colour
// and uv, under a matrix stack. By default vertices are world points seen through the current
// camera; after LoadOrtho they are viewport units (0..1 across the camera's rectangle).
//   Immediate::PushMatrix(); Immediate::LoadOrtho();
//   Immediate::Begin(ImmediateMode::Quads); Immediate::Color(c); Immediate::Vertex({0, 0, 0}); ...
//   Immediate::End(); Immediate::PopMatrix();
enum class ImmediateMode { Quads, Lines };

class Immediate {
public:
    static void PushMatrix();
    static void PopMatrix();
    static void LoadIdentity();
    static void LoadOrtho();
    // Multiplies the model matrix (applied to every later vertex).
    static void MultMatrix(const Mat4& matrix);

    // Null material: "Internal/Colored" without a texture, "Sprites/Default" with one. pass: the
    // material's pass to draw with (-1: every pass).
    static void Begin(ImmediateMode mode, const Material* material = nullptr,
                      std::shared_ptr<Texture> texture = nullptr, int pass = -1);
    static void Color(const rb::Color& color);
    static void TexCoord(Vec2 uv);
    static void Vertex(const Vec3& position);
    // Draws what was given since Begin (incomplete quads and lines are dropped).
    static void End();
};

} // namespace rb
