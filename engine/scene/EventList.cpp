/*
 * Loads scene-bound calls from a data file and runs them. Read checks component and method names
 * against the registry at load time, converts each argument to the kind the method takes, and
 * leaves object paths to be resolved by the context's deferred step. Those deferred steps write
 * through pointers into the call list, so the list must keep its storage until they have run.
 * Invoke looks the names up again on every run, and Remap redirects the handles in a clone.
 */
#include "engine/scene/EventList.h"

#include "engine/log/Log.h"
#include "engine/scene/Object.h"

namespace rb {

void EventList::Invoke() const {
    // Copy: a call may change this list (a component destroyed, a listener removed).
    std::vector<Call> snapshot = calls;
    for (const Call& call : snapshot) {
        Object* target = call.target.Get();
        // An empty handle skips this call only; the ones after it still run.
        if (!target) continue;
        if (call.componentType.empty()) {
            // The argument must hold a bool, as Read leaves it; std::get throws on any other kind.
            if (call.method == "SetActive") target->SetActive(std::get<bool>(call.argument));
            continue;
        }
        const ComponentType* type = ComponentRegistry::Instance().Find(call.componentType);
        const MethodInfo* method = type ? type->FindMethod(call.method) : nullptr;
        if (!method) continue;
        for (const auto& c : target->Components()) {
            if (c->IsBeingDestroyed()) continue;
            const ComponentType* own = ComponentRegistry::Instance().FindByType(typeid(*c));
            // The method casts the component statically to the kind it was registered for, so a
            // component of another kind must not get through here.
            if (!own || !own->IsOrDerivesFrom(call.componentType)) continue;
            // A std::exception from one call is logged, and the remaining calls and listeners
            // still run.
            try {
                method->call(*c, call.argument);
            } catch (const std::exception& e) {
                Log::Error("event call {}.{} on {} threw: {}", call.componentType, call.method,
                           target->Path(), e.what());
            }
            // Stops at the first match, which also means the loop never steps on through a
            // component list the call may have changed.
            break;
        }
    }
    runtime->Raise();
}

namespace {
// Leaves in `out` the very alternative that the method's wrapper later takes with std::get.
// `objectSlot` is used for object arguments only and must point at the handle inside `out`.
bool ReadArgument(const DataNode& n, const MethodInfo* method, EventArgument& out, LoadContext& ctx,
                  Handle<Object>* objectSlot) {
    const size_t kind = method ? method->argumentIndex : 1; // no component: SetActive(bool)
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
        // Null keeps the empty handle the caller has put in place.
        if (n.IsNull()) return true;
        detail::DeferObjectReference(
            n, ctx,
            [objectSlot, accepts = method->acceptsObject](Object* o) {
                *objectSlot = Handle<Object>(o);
                return !accepts || accepts(o);
            },
            "object with the component the method takes");
        // True here means only that nothing has failed yet: a bad path is reported through the
        // context when the deferred step runs.
        return true;
    }
}
} // namespace

bool FieldCodec<EventList>::Read(const DataNode& n, EventList& out, LoadContext& ctx) {
    if (!n.IsArray()) return ctx.Fail("expected an array of calls, found " + n.Describe()), false;
    auto& calls = out.Calls();
    // Sized once, before any entry is read: deferred references point into these elements, and
    // growing the vector later would leave them dangling.
    calls.assign(n.Size(), {});
    std::string field = ctx.field;
    // A bad entry clears this but the loop goes on, so one load reports the errors of all entries.
    bool ok = true;
    for (size_t i = 0; i < n.Size(); ++i) {
        // Errors name the entry: for a field "onOpen", the third call is "onOpen[2]".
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
        const MethodInfo* method = nullptr;
        DataNode component = item.Member("component");
        if (!component.IsMissing()) {
            if (!FieldCodec<std::string>::Read(component, call.componentType, ctx)) {
                ok = false;
                continue;
            }
            const ComponentType* type = ComponentRegistry::Instance().Find(call.componentType);
            method = type ? type->FindMethod(call.method) : nullptr;
            if (!method) {
                ctx.Fail(type ? "the component " + call.componentType + " has no method \"" + call.method +
                                    "\""
                              : "unknown component type \"" + call.componentType + "\"");
                ok = false;
                continue;
            }
        } else if (call.method != "SetActive") {
            ctx.Fail("an object's only method is \"SetActive\"; name a component for \"" + call.method +
                     "\"");
            ok = false;
            continue;
        }
        Handle<Object>* objectArgument = nullptr;
        if (method && method->argumentIndex == 5) {
            // The variant must hold a handle before its address is taken. ReadArgument does not
            // assign `out` for this kind, since switching to another alternative would destroy the
            // handle pointed at.
            call.argument = Handle<Object>();
            objectArgument = &std::get<Handle<Object>>(call.argument);
        }
        // `ok` stands last so that both reads run even after an earlier failure.
        ok = ReadArgument(item.Member("argument"), method, call.argument, ctx, objectArgument) && ok;
        ok = FieldCodec<Handle<Object>>::Read(item.Member("target"), call.target, ctx) && ok;
    }
    ctx.field = field;
    return ok;
}

// A handle whose object is not in the table keeps its target, so calls to objects outside the
// cloned subtree still reach the originals.
void FieldCodec<EventList>::Remap(EventList& value, const RemapTable& table) {
    for (EventList::Call& call : value.Calls()) {
        FieldCodec<Handle<Object>>::Remap(call.target, table);
        if (auto* h = std::get_if<Handle<Object>>(&call.argument))
            FieldCodec<Handle<Object>>::Remap(*h, table);
    }
}

} // namespace rb
