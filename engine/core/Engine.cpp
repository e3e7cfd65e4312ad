#include "engine/core/Engine.h"

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <exception>

namespace rb {

namespace {
std::unique_ptr<Engine>& EngineSlot() {
    static std::unique_ptr<Engine> engine;
    return engine;
}
// A frame longer than this runs fewer physics steps, so a stall cannot snowball.
constexpr int kMaxFixedStepsPerFrame = 8;
std::vector<std::function<void()>>& ResetHandlers() {
    static std::vector<std::function<void()>> handlers;
    return handlers;
}
} // namespace

void Engine::AddResetHandler(std::function<void()> handler) { ResetHandlers().push_back(std::move(handler)); }

SlotTable<Object>& ObjectSlots() {
    static SlotTable<Object> table;
    return table;
}

SlotTable<Component>& ComponentSlots() {
    static SlotTable<Component> table;
    return table;
}

void CallHook(Component& component, const char* hookName, void (Component::*hook)()) {
    try {
        (component.*hook)();
    } catch (const std::exception& e) {
        Log::Error("{} of {} on {} threw: {}", hookName, component.TypeName(), component.GetObject().Path(),
                   e.what());
    } catch (...) {
        Log::Error("{} of {} on {} threw", hookName, component.TypeName(), component.GetObject().Path());
    }
}

Engine& Engine::Instance() {
    auto& slot = EngineSlot();
    if (!slot) slot.reset(new Engine());
    return *slot;
}

Engine::Engine() : scenes(std::make_unique<SceneManager>()) {}

Engine::~Engine() = default;

void Engine::Reset() {
    auto& slot = EngineSlot();
    if (slot) {
        slot->routines.Clear();
        slot->scenes->UnloadEverything();
        slot->FlushDestroys();
        slot.reset();
    }
    Time::Reset();
    Input::Reset();
    for (auto& handler : ResetHandlers())
        handler();
}

void Engine::Register(Component* component) { components.emplace_back(component); }

void Engine::QueueDestroy(Object* object) { pendingObjectDestroys.emplace_back(object); }
void Engine::QueueDestroy(Component* component) { pendingComponentDestroys.emplace_back(component); }

template <class Fn> void Engine::ForEachLive(Fn fn) {
    // Components added during the pass are appended and may be reached in the same pass.
    for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].Get();
        if (c && c->IsActiveAndEnabled() && c->object->GetScene() && c->object->GetScene()->IsLive()) fn(*c);
    }
}

void Engine::RunStarts() {
    ForEachLive([](Component& c) {
        if (c.started) return;
        c.started = true;
        CallHook(c, "Start", &Component::Start);
    });
}

void Engine::RunHooks(FramePhase phase) {
    // Hooks may add or remove hooks.
    std::vector<std::function<void()>> due;
    for (const HookEntry& h : hooks)
        if (h.phase == phase) due.push_back(h.fn);
    for (auto& fn : due)
        fn();
}

int Engine::AddHook(FramePhase phase, std::function<void()> hook) {
    hooks.push_back({++nextHookId, phase, std::move(hook)});
    return nextHookId;
}

void Engine::RemoveHook(int id) {
    std::erase_if(hooks, [id](const HookEntry& h) { return h.id == id; });
}

void Engine::SetPaused(bool paused) {
    ForEachLive([paused](Component& c) {
        try {
            c.OnApplicationPause(paused);
        } catch (const std::exception& e) {
            Log::Error("OnApplicationPause of {} threw: {}", c.TypeName(), e.what());
        }
    });
}

void Engine::Frame(float dt) {
    Time::BeginFrame(dt);
    Input::BeginFrame();
    RunHooks(FramePhase::BeforeUpdate);
    RunStarts();

    fixedAccumulator += dt;
    const double step = Time::FixedDeltaTime();
    int steps = 0;
    while (fixedAccumulator + 1e-9 >= step && steps < kMaxFixedStepsPerFrame) {
        ForEachLive([](Component& c) {
            if (c.started) CallHook(c, "FixedUpdate", &Component::FixedUpdate);
        });
        RunHooks(FramePhase::PhysicsStep);
        fixedAccumulator -= step;
        ++steps;
    }
    if (steps == kMaxFixedStepsPerFrame) fixedAccumulator = 0;

    ForEachLive([](Component& c) {
        if (c.started) CallHook(c, "Update", &Component::Update);
    });
    routines.ResumeUpdateWaits();
    RunHooks(FramePhase::AfterUpdate);
    ForEachLive([](Component& c) {
        if (c.started) CallHook(c, "LateUpdate", &Component::LateUpdate);
    });
    RunHooks(FramePhase::AfterLateUpdate);
    RunHooks(FramePhase::Render);
    routines.ResumeEndOfFrameWaits();
    RunHooks(FramePhase::EndOfFrame);
    scenes->Step();
    FlushDestroys();
    std::erase_if(components, [](const Handle<Component>& h) { return !h; });
}

void Engine::FlushDestroys() {
    // Destroying can queue more (a hook that destroys another object), so drain until empty.
    while (!pendingComponentDestroys.empty() || !pendingObjectDestroys.empty()) {
        auto componentBatch = std::move(pendingComponentDestroys);
        pendingComponentDestroys.clear();
        for (Handle<Component>& h : componentBatch)
            if (Component* c = h.Get()) c->object->DestroyComponentNow(c);
        auto objectBatch = std::move(pendingObjectDestroys);
        pendingObjectDestroys.clear();
        for (Handle<Object>& h : objectBatch)
            if (Object* o = h.Get()) o->DestroyNow();
    }
}

} // namespace rb
