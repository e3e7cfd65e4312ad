#include "engine/scene/EventList.h"

#include "engine/log/Log.h"
#include "engine/scene/Object.h"

namespace rb {

void EventList::Invoke() const {
    // Copy: a call may change this list (a component destroyed, a listener removed).
    std::vector<Call> snapshot = calls;
    for (const Call& call : snapshot) {
        Object* target = call.target.Get();
        if (!target) continue;
        if (call.componentType.empty()) {
            if (call.method == "SetActive") target->SetActive(std::get<bool>(call.argument));
            continue;
        }
        const ComponentType* type = ComponentRegistry::Instance().Find(call.componentType);
        if (!type) continue;
        const MethodInfo* method = type->FindMethod(call.method);
        for (const auto& c : target->Components()) {
            if (c->IsBeingDestroyed() || c->TypeName() != call.componentType) continue;
            try {
                method->call(*c, call.argument);
            } catch (const std::exception& e) {
                Log::Error("event call {}.{} on {} threw: {}", call.componentType, call.method,
                           target->Path(), e.what());
            }
            break;
        }
    }
    runtime->Raise();
}

namespace {
bool ReadArgument(const DataNode& n, size_t kind, EventArgument& out, LoadContext& ctx,
                  Handle<Object>* objectSlot) {
    switch (kind) {
    case 0:
        if (!n.IsMissing()) return ctx.Fail("this method takes no argument"), false;
        out = std::monostate{};
        return true;
    case 1: {
        bool v = false;
        if (!FieldCodec<bool>::Read(n, v, ctx)) return false;
        out = v;
        return true;
    }
    case 2: {
        int v = 0;
        if (!FieldCodec<int>::Read(n, v, ctx)) return false;
        out = v;
        return true;
    }
    case 3: {
        float v = 0;
        if (!FieldCodec<float>::Read(n, v, ctx)) return false;
        out = v;
        return true;
    }
    case 4: {
        std::string v;
        if (!FieldCodec<std::string>::Read(n, v, ctx)) return false;
        out = v;
        return true;
    }
    default:
        out = Handle<Object>();
        return FieldCodec<Handle<Object>>::Read(n, *objectSlot, ctx);
    }
}
} // namespace

bool FieldCodec<EventList>::Read(const DataNode& n, EventList& out, LoadContext& ctx) {
    if (!n.IsArray()) return ctx.Fail("expected an array of calls, found " + n.Describe()), false;
    auto& calls = out.Calls();
    calls.assign(n.Size(), {});
    std::string field = ctx.field;
    bool ok = true;
    for (size_t i = 0; i < n.Size(); ++i) {
        ctx.field = Format("{}[{}]", field, i);
        DataNode item = n[i];
        EventList::Call& call = calls[i];
        if (!item.IsObject()) {
            ctx.Fail("expected a call {\"target\", \"method\"}, found " + item.Describe());
            ok = false;
            continue;
        }
        for (const std::string& key : item.MemberNames())
            if (key != "target" && key != "component" && key != "method" && key != "argument") {
                ctx.Fail("unknown key \"" + key + "\"");
                ok = false;
            }
        if (!FieldCodec<std::string>::Read(item.Member("method"), call.method, ctx)) {
            ok = false;
            continue;
        }
        size_t kind = 1;
        DataNode component = item.Member("component");
        if (!component.IsMissing()) {
            if (!FieldCodec<std::string>::Read(component, call.componentType, ctx)) {
                ok = false;
                continue;
            }
            const ComponentType* type = ComponentRegistry::Instance().Find(call.componentType);
            const MethodInfo* method = type ? type->FindMethod(call.method) : nullptr;
            if (!method) {
                ctx.Fail(type ? "the component " + call.componentType + " has no method \"" + call.method +
                                    "\""
                              : "unknown component type \"" + call.componentType + "\"");
                ok = false;
                continue;
            }
            kind = method->argumentIndex;
        } else if (call.method != "SetActive") {
            ctx.Fail("an object's only method is \"SetActive\"; name a component for \"" + call.method +
                     "\"");
            ok = false;
            continue;
        }
        Handle<Object>* objectArgument = nullptr;
        if (kind == 5) {
            call.argument = Handle<Object>();
            objectArgument = &std::get<Handle<Object>>(call.argument);
        }
        ok = ReadArgument(item.Member("argument"), kind, call.argument, ctx, objectArgument) && ok;
        ok = FieldCodec<Handle<Object>>::Read(item.Member("target"), call.target, ctx) && ok;
    }
    ctx.field = field;
    return ok;
}

void FieldCodec<EventList>::Remap(EventList& value, const RemapTable& table) {
    for (EventList::Call& call : value.Calls()) {
        FieldCodec<Handle<Object>>::Remap(call.target, table);
        if (auto* h = std::get_if<Handle<Object>>(&call.argument))
            FieldCodec<Handle<Object>>::Remap(*h, table);
    }
}

} // namespace rb
