#pragma once

#include "engine/math/Vec2.h"
#include "engine/math/Vec4.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rb {

// Compute shaders on an OpenGL 4.3 core context of its own, beside the window's 3.3 one: programs
// from GLSL source, storage buffers, uniforms, dispatch and read-back. Every call makes its context
// current and gives the calling thread's context back before it returns. Main thread only.
class ComputeDevice {
public:
    // Null with a message when the driver offers no 4.3 core context.
    static std::unique_ptr<ComputeDevice> Open(std::string& error);
    ~ComputeDevice();
    ComputeDevice(const ComputeDevice&) = delete;
    ComputeDevice& operator=(const ComputeDevice&) = delete;

    // A program from the source of one compute shader (with its #version line); -1 with the
    // compiler's message.
    int CreateProgram(std::string_view source, std::string& error);
    // A storage buffer of that many bytes, zeroed.
    int CreateBuffer(size_t bytes);
    void Upload(int buffer, const void* data, size_t bytes);
    void Download(int buffer, void* data, size_t bytes);
    // Binds the buffer to the program's storage block of that name (no block of that name: nothing).
    void BindBuffer(int program, const char* blockName, int buffer);

    // Uniforms the program does not use are skipped.
    void SetInt(int program, const char* name, int value);
    void SetFloat(int program, const char* name, float value);
    void SetVector(int program, const char* name, Vec2 value);
    void SetVector(int program, const char* name, const Vec4& value);

    // Runs the program over that many work groups; later calls see its buffer writes.
    void Dispatch(int program, int groupsX, int groupsY = 1, int groupsZ = 1);

private:
    struct Impl;
    explicit ComputeDevice(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl;
};

} // namespace rb
