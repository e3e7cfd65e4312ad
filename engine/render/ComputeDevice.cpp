/*
 * Runs OpenGL 4.3 compute shaders in a context of their own, on a hidden window, beside whatever
 * context the caller is using. Programs and buffers are handed out as indices into two vectors
 * that only grow, so an index stays valid until the device is destroyed. Typical use is to create
 * programs and buffers, upload data, bind blocks and set uniforms, dispatch, then download.
 * Methods that touch GL switch to the compute context through a ContextScope and switch back on
 * return, so the caller's rendering keeps its own context.
 */
#include "engine/render/ComputeDevice.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>
#include <SDL2/SDL.h>
#include <vector>

namespace rb {

struct ComputeDevice::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::vector<GLuint> programs;
    std::vector<GLuint> buffers;
};

namespace {

// Makes the compute context current for one call and puts the caller's back afterwards.
class ContextScope {
public:
    ContextScope(SDL_Window* window, SDL_GLContext context)
        : previousWindow(SDL_GL_GetCurrentWindow()), previousContext(SDL_GL_GetCurrentContext()) {
        // Switching is skipped when the compute context is already current. If nothing was current
        // before, the destructor passes nulls, which leaves no context current again.
        if (previousContext != context) SDL_GL_MakeCurrent(window, context);
    }
    ~ContextScope() {
        if (SDL_GL_GetCurrentContext() != previousContext)
            SDL_GL_MakeCurrent(previousWindow, previousContext);
    }
    ContextScope(const ContextScope&) = delete;
    ContextScope& operator=(const ContextScope&) = delete;

private:
    SDL_Window* previousWindow;
    SDL_GLContext previousContext;
};

bool StartVideo(std::string& error) {
    // Like the window, video and the GL driver stay loaded for the whole process once started.
    static bool started = false;
    if (started) return true;
    // started is set only when both calls succeed, so a failed start is tried again by the next
    // Open.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 || SDL_GL_LoadLibrary(nullptr) != 0) {
        error = std::string("cannot start SDL video for compute: ") + SDL_GetError();
        return false;
    }
    started = true;
    return true;
}

} // namespace

ComputeDevice::ComputeDevice(std::unique_ptr<Impl> impl) : impl(std::move(impl)) {}

std::unique_ptr<ComputeDevice> ComputeDevice::Open(std::string& error) {
    if (!StartVideo(error)) return nullptr;
    // Taken before the window is made because SDL_GL_CreateContext makes the new context current;
    // both the success and the failure path restore these.
    SDL_Window* previousWindow = SDL_GL_GetCurrentWindow();
    SDL_GLContext previousContext = SDL_GL_GetCurrentContext();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 4);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    auto impl = std::make_unique<Impl>();
    // SDL ties a context to a window, so a hidden one of 1x1 pixel serves; nothing is drawn in it.
    impl->window = SDL_CreateWindow("compute", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (impl->window) impl->context = SDL_GL_CreateContext(impl->window);
    if (!impl->context) {
        // The message is built first, before the clean-up calls below can replace SDL's last
        // error.
        error = std::string("no OpenGL 4.3 core context for compute shaders: ") + SDL_GetError();
        if (impl->window) SDL_DestroyWindow(impl->window);
        SDL_GL_MakeCurrent(previousWindow, previousContext);
        return nullptr;
    }
    SDL_GL_MakeCurrent(previousWindow, previousContext);
    return std::unique_ptr<ComputeDevice>(new ComputeDevice(std::move(impl)));
}

ComputeDevice::~ComputeDevice() {
    {
        ContextScope scope(impl->window, impl->context);
        for (GLuint program : impl->programs)
            glDeleteProgram(program);
        if (!impl->buffers.empty()) glDeleteBuffers(GLsizei(impl->buffers.size()), impl->buffers.data());
    }
    SDL_GL_DeleteContext(impl->context);
    SDL_DestroyWindow(impl->window);
}

int ComputeDevice::CreateProgram(std::string_view source, std::string& error) {
    ContextScope scope(impl->window, impl->context);
    GLuint shader = glCreateShader(GL_COMPUTE_SHADER);
    const char* text = source.data();
    // A string_view need not end in a null character, so the length is passed explicitly.
    const GLint length = GLint(source.size());
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    // Serves shaders and programs alike, since both log getters take the same arguments. Messages
    // are cut to fit 1024 bytes, including the terminator.
    auto log = [&](auto getLog, GLuint object) {
        char message[1024] = {};
        getLog(object, sizeof message, nullptr, message);
        error = message;
    };
    if (!ok) {
        log(glGetShaderInfoLog, shader);
        glDeleteShader(shader);
        return -1;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, shader);
    glLinkProgram(program);
    // While attached, the shader is only marked for deletion; GL frees it together with the
    // program.
    glDeleteShader(shader);
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        log(glGetProgramInfoLog, program);
        glDeleteProgram(program);
        return -1;
    }
    // Only linked programs are stored, so the -1 returned on failure never matches a valid index.
    impl->programs.push_back(program);
    return int(impl->programs.size()) - 1;
}

int ComputeDevice::CreateBuffer(size_t bytes) {
    ContextScope scope(impl->window, impl->context);
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_SHADER_STORAGE_BUFFER, buffer);
    // Fresh GL storage has undefined contents, so zeros are uploaded to give shaders a known
    // start.
    std::vector<char> zeros(bytes);
    glBufferData(GL_SHADER_STORAGE_BUFFER, GLsizeiptr(bytes), zeros.data(), GL_DYNAMIC_COPY);
    impl->buffers.push_back(buffer);
    const int index = int(impl->buffers.size()) - 1;
    // Each buffer keeps a binding point of its own; programs point their blocks at it.
    glBindBufferBase(GL_SHADER_STORAGE_BUFFER, GLuint(index), buffer);
    return index;
}

void ComputeDevice::Upload(int buffer, const void* data, size_t bytes) {
    ContextScope scope(impl->window, impl->context);
    // The index must come from CreateBuffer. This sets the general binding used for the copy and
    // leaves the numbered binding points alone. The data is written from the buffer's start and
    // must fit the size it was created with.
    glBindBuffer(GL_SHADER_STORAGE_BUFFER, impl->buffers[size_t(buffer)]);
    glBufferSubData(GL_SHADER_STORAGE_BUFFER, 0, GLsizeiptr(bytes), data);
}

void ComputeDevice::Download(int buffer, void* data, size_t bytes) {
    ContextScope scope(impl->window, impl->context);
    // Makes writes from earlier dispatches visible to the read below, which the barrier in
    // Dispatch does not cover.
    glMemoryBarrier(GL_BUFFER_UPDATE_BARRIER_BIT);
    glBindBuffer(GL_SHADER_STORAGE_BUFFER, impl->buffers[size_t(buffer)]);
    glGetBufferSubData(GL_SHADER_STORAGE_BUFFER, 0, GLsizeiptr(bytes), data);
}

void ComputeDevice::BindBuffer(int program, const char* blockName, int buffer) {
    ContextScope scope(impl->window, impl->context);
    GLuint p = impl->programs[size_t(program)];
    GLuint block = glGetProgramResourceIndex(p, GL_SHADER_STORAGE_BLOCK, blockName);
    // The buffer's index doubles as its binding point: the third buffer made has index 2 and sits
    // at point 2. A block name the linked program does not have is ignored.
    if (block != GL_INVALID_INDEX) glShaderStorageBlockBinding(p, block, GLuint(buffer));
}

void ComputeDevice::SetInt(int program, const char* name, int value) {
    ContextScope scope(impl->window, impl->context);
    GLuint p = impl->programs[size_t(program)];
    // glProgramUniform sets the value on the named program without making it the one in use. The
    // value stays until set again, and an unknown name gives location -1, which GL ignores. The
    // other setters work the same way.
    glProgramUniform1i(p, glGetUniformLocation(p, name), value);
}

void ComputeDevice::SetFloat(int program, const char* name, float value) {
    ContextScope scope(impl->window, impl->context);
    GLuint p = impl->programs[size_t(program)];
    glProgramUniform1f(p, glGetUniformLocation(p, name), value);
}

void ComputeDevice::SetVector(int program, const char* name, Vec2 value) {
    ContextScope scope(impl->window, impl->context);
    GLuint p = impl->programs[size_t(program)];
    glProgramUniform2f(p, glGetUniformLocation(p, name), value.x, value.y);
}

void ComputeDevice::SetVector(int program, const char* name, const Vec4& value) {
    ContextScope scope(impl->window, impl->context);
    GLuint p = impl->programs[size_t(program)];
    glProgramUniform4f(p, glGetUniformLocation(p, name), value.x, value.y, value.z, value.w);
}

void ComputeDevice::Dispatch(int program, int groupsX, int groupsY, int groupsZ) {
    ContextScope scope(impl->window, impl->context);
    glUseProgram(impl->programs[size_t(program)]);
    glDispatchCompute(GLuint(groupsX), GLuint(groupsY), GLuint(groupsZ));
    // Lets a following dispatch read what this one wrote to storage buffers, so passes can be
    // chained without further calls.
    glMemoryBarrier(GL_SHADER_STORAGE_BARRIER_BIT);
}

} // namespace rb
