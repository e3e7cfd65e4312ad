#pragma once

#include "engine/math/Color.h"
#include "engine/math/Mat4.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <vector>

namespace rb {
class DrawList;
class MaterialPropertyBlock;
} // namespace rb

// The OpenGL side of the renderer. Nothing here runs without a current context: IsReady() is
// false then and every call returns at once, which is the null renderer unit tests use.
namespace rb::gpu {

bool IsReady();
// The window calls these right after making its context current and right before destroying it.
void ContextCreated();
void ContextDestroyed();

// nullptr: the window's own framebuffer of the given size. Sets the viewport to the whole target.
void SetTarget(const RenderTexture* target, int screenWidth, int screenHeight);
void SetViewport(int x, int y, int width, int height);
void Clear(bool color, bool depth, const Color& clearColor);
// Draws the commands [firstCommand, endCommand) of the list (endCommand -1: to the end). The
// list's vertices are uploaded once and kept while the list is unchanged.
void Execute(const DrawList& list, const Mat4& viewProjection, const MaterialPropertyBlock& globals,
             size_t firstCommand = 0, size_t endCommand = static_cast<size_t>(-1));
// Rows bottom to top, RGBA8, from the current target.
bool ReadPixels(int x, int y, int width, int height, std::vector<uint8_t>& rgba);
void Finish();

void ReleaseTexture(Texture::GpuState& state);
void ReleaseMesh(Mesh::GpuState& state);
void ReleaseFramebuffer(RenderTexture::FramebufferState& state);

} // namespace rb::gpu
