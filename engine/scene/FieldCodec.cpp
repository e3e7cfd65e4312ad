/*
 * Shared helpers of the field codecs: one validates and converts number arrays, the other
 * postpones looking up an object path until the context runs its deferred steps.
 */
#include "engine/scene/FieldCodec.h"

#include "engine/scene/Object.h"

namespace rb::detail {

bool ReadFloats(const DataNode& n, float* out, size_t count, size_t alt, size_t& read, LoadContext& ctx,
                const char* expected) {
    // With count 3 and alt 2, as for Vec3, [1, 2] passes and sets `read` to 2; out[2] keeps the
    // caller's default.
    bool sizeOk = n.IsArray() && (n.Size() == count || (alt > 0 && n.Size() == alt));
    if (sizeOk)
        for (size_t i = 0; i < n.Size(); ++i)
            sizeOk = sizeOk && n[i].IsNumber();
    if (!sizeOk) {
        ctx.Fail(std::string("expected ") + expected + ", found " + n.Describe());
        return false;
    }
    read = n.Size();
    for (size_t i = 0; i < read; ++i)
        out[i] = static_cast<float>(n[i].AsDouble());
    return true;
}

void DeferObjectReference(const DataNode& n, LoadContext& ctx, std::function<bool(Object*)> assign,
                          const char* expectedKind) {
    if (!n.IsString()) {
        ctx.Fail("expected an object path, found " + n.Describe());
        return;
    }
    std::string path = n.AsString();
    // Copied because the context will have moved on to other fields by the time the step runs;
    // Fail needs these to name the right place. The context itself is held by pointer and must
    // still exist then.
    std::string objectPath = ctx.objectPath, field = ctx.field;
    LoadContext* context = &ctx;
    ctx.Defer([=] {
        Object* target = context->ResolvePath(path);
        if (target && assign(target)) return;
        std::string saved = context->objectPath, savedField = context->field;
        context->objectPath = objectPath;
        context->field = field;
        context->Fail(target ? std::string("the object \"") + path + "\" is no " + expectedKind
                             : std::string("no object at \"") + path + "\"");
        context->objectPath = saved;
        context->field = savedField;
    });
}

} // namespace rb::detail
