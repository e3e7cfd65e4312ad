/*
 * Drives each frame through a fixed order of phase hooks, component callbacks and routines, then
 * carries out the destruction queued along the way. Components join the call lists through
 * Register, and the lists hold handles, so one destroyed in between resolves to null and is
 * skipped. The frame passes walk the lists by index and leave dead or needless entries for
 * CompactLists, which runs last. One engine lives in a static slot, created on demand and torn
 * down by Reset.
 */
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
// Kept outside the Engine object so that handlers outlast the engine that Reset deletes. Being a
// function-local static, the list also exists as soon as another file's static initialiser adds to
// it.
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

// Scenes are unloaded while the engine still sits in its slot, so a destroy hook that calls
// Instance() reaches this engine and does not create a second one. FlushDestroys then drains what
// those hooks queued. The handlers run last, when the old engine is gone; they must not add
// handlers, since growing the vector would invalidate the loop.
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

// Which frame hooks a component overrides is not known yet, so it enters every list; CompactLists
// later takes it off those it has no use for.
void Engine::Register(Component* component) {
    Handle<Component> handle(component);
    components.push_back(handle);
    unstarted.push_back(handle);
    fixedUpdaters.push_back(handle);
    updaters.push_back(handle);
    lateUpdaters.push_back(handle);
}

// Queued as handles, so asking twice does no harm: after the first destruction the second handle
// resolves to null.
void Engine::QueueDestroy(Object* object) { pendingObjectDestroys.emplace_back(object); }
void Engine::QueueDestroy(Component* component) { pendingComponentDestroys.emplace_back(component); }

namespace {
bool IsLive(const Component& c) {
    if (!c.IsActiveAndEnabled()) return false;
    const Scene* scene = c.GetObject().GetScene();
    return scene && scene->IsLive();
}
} // namespace

void Engine::RunStarts() {
    // Components added during the pass are appended and may be reached in the same pass.
    bool isAnyStarted = false;
    // Index and size are read afresh each turn because a Start that adds components may reallocate
    // the vector.
    for (size_t i = 0; i < unstarted.size(); ++i) {
        Component* c = unstarted[i].Get();
        if (!c || c->started || !IsLive(*c)) continue;
        // Set before the call, so a Start that throws is not run again next frame. Components that
        // are not live yet stay in the list and are tried every frame until they are.
        c->started = true;
        isAnyStarted = true;
        CallHook(*c, "Start", &Component::Start);
    }
    if (isAnyStarted)
        std::erase_if(unstarted, [](const Handle<Component>& h) {
            const Component* c = h.Get();
            return !c || c->started;
        });
}

void Engine::RunFrameHook(std::vector<Handle<Component>>& callers, const char* hookName,
                          void (Component::*hook)(), uint8_t unusedBit) {
    // Components added during the pass are appended and may be reached in the same pass.
    for (size_t i = 0; i < callers.size(); ++i) {
        Component* c = callers[i].Get();
        if (!c || !c->started || !IsLive(*c)) continue;
        CallHook(*c, hookName, hook);
        // Only asks for compaction; erasing here would shift the entries under the loop.
        if (c->unusedFrameHooks & unusedBit) listsNeedCompacting = true;
    }
}

void Engine::CompactLists() {
    // Scene unloads free components outside FlushDestroys; the live count gives them away.
    if (components.size() != ComponentSlots().LiveCount()) listsNeedCompacting = true;
    if (!listsNeedCompacting) return;
    listsNeedCompacting = false;
    auto compact = [](std::vector<Handle<Component>>& list, uint8_t unusedBit) {
        std::erase_if(list, [unusedBit](const Handle<Component>& h) {
            const Component* c = h.Get();
            return !c || (c->unusedFrameHooks & unusedBit);
        });
    };
    // A mask of 0 matches no bit, so these two lists lose only destroyed components.
    compact(components, 0);
    compact(unstarted, 0);
    compact(fixedUpdaters, Component::kFixedUpdateBit);
    compact(updaters, Component::kUpdateBit);
    compact(lateUpdaters, Component::kLateUpdateBit);
}

// Entries are reached through list[i] each time, as a hook that adds another may reallocate the
// vector, while the entry itself stays at its own address. The counter, unlike a flag, lets a
// nested pass end without erasing entries an outer pass is still walking.
void Engine::RunHooks(FramePhase phase) {
    auto& list = hooks[static_cast<int>(phase)];
    ++runningHookPhases;
    // Hooks added during the pass wait for the next one; removed ones are skipped at once.
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i)
        if (!list[i]->isRemoved) list[i]->fn();
    if (--runningHookPhases == 0)
        for (auto& phaseList : hooks)
            std::erase_if(phaseList, [](const std::unique_ptr<HookEntry>& h) { return h->isRemoved; });
}

int Engine::AddHook(FramePhase phase, std::function<void()> hook) {
    // The id is raised before use, so the first hook gets 1 and 0 can stand for no hook.
    hooks[static_cast<int>(phase)].push_back(
        std::make_unique<HookEntry>(HookEntry{++nextHookId, std::move(hook)}));
    return nextHookId;
}

// Marks first and erases only when no pass is running: a hook may remove itself, and its function
// object must not be destroyed while it executes. Unknown ids are ignored.
void Engine::RemoveHook(int id) {
    for (auto& list : hooks)
        for (auto& h : list)
            if (h->id == id) h->isRemoved = true;
    if (runningHookPhases == 0)
        for (auto& list : hooks)
            std::erase_if(list, [](const std::unique_ptr<HookEntry>& h) { return h->isRemoved; });
}

void Engine::SetPaused(bool paused) {
    for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].Get();
        if (!c || !IsLive(*c)) continue;
        // CallHook takes only hooks without arguments, so this one is guarded here.
        try {
            c->OnApplicationPause(paused);
        } catch (const std::exception& e) {
            Log::Error("OnApplicationPause of {} threw: {}", c->TypeName(), e.what());
        }
    }
}

void Engine::Frame(float dt) {
    Time::BeginFrame(dt);
    Input::BeginFrame();
    RunHooks(FramePhase::BeforeUpdate);
    RunStarts();

    fixedAccumulator += dt;
    const double step = Time::FixedDeltaTime();
    int steps = 0;
    // With a step of 0.02 and frames of 1/60 s, the first frame runs no step, and the second
    // reaches 0.0333, runs one and keeps 0.0133. The small tolerance counts a sum that rounding
    // left just short of a full step.
    while (fixedAccumulator + 1e-9 >= step && steps < kMaxFixedStepsPerFrame) {
        RunFrameHook(fixedUpdaters, "FixedUpdate", &Component::FixedUpdate, Component::kFixedUpdateBit);
        RunHooks(FramePhase::PhysicsStep);
        fixedAccumulator -= step;
        ++steps;
    }
    // Time beyond the cap is dropped, not caught up: a 1 s frame with a step of 0.02 simulates
    // 0.16 s and forgets the rest.
    if (steps == kMaxFixedStepsPerFrame) fixedAccumulator = 0;

    RunFrameHook(updaters, "Update", &Component::Update, Component::kUpdateBit);
    routines.ResumeUpdateWaits();
    RunHooks(FramePhase::AfterUpdate);
    RunFrameHook(lateUpdaters, "LateUpdate", &Component::LateUpdate, Component::kLateUpdateBit);
    RunHooks(FramePhase::AfterLateUpdate);
    RunHooks(FramePhase::Render);
    routines.ResumeEndOfFrameWaits();
    RunHooks(FramePhase::EndOfFrame);
    // Scene operations come before the flush so that destruction they queue happens in this frame,
    // and compaction follows both to see their results.
    scenes->Step();
    FlushDestroys();
    CompactLists();
}

void Engine::FlushDestroys() {
    // Destroying can queue more (a hook that destroys another object), so drain until empty.
    while (!pendingComponentDestroys.empty() || !pendingObjectDestroys.empty()) {
        // The batch is moved out first, so requests made while it is worked through go into the
        // emptied member and not into the vector being walked.
        auto componentBatch = std::move(pendingComponentDestroys);
        pendingComponentDestroys.clear();
        for (Handle<Component>& h : componentBatch)
            if (Component* c = h.Get()) c->object->DestroyComponentNow(c);
        auto objectBatch = std::move(pendingObjectDestroys);
        pendingObjectDestroys.clear();
        for (Handle<Object>& h : objectBatch)
            if (Object* o = h.Get()) o->DestroyNow();
        listsNeedCompacting = true;
    }
}

} // namespace rb
