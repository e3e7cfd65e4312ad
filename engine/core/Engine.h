#pragma once

#include "engine/core/Handle.h"
#include "engine/routines/RoutineScheduler.h"

#include <functional>
#include <memory>
#include <vector>

namespace rb {

class Component;
class Object;
class SceneManager;

// Where a service hooks into the frame.
enum class FramePhase {
    BeforeUpdate,    // after input, before Start and the physics steps (SDK, UI pointer events)
    PhysicsStep,     // once per fixed step, after every FixedUpdate (physics worlds step here)
    AfterUpdate,     // after Update and the routines (tweens)
    AfterLateUpdate, // after LateUpdate (layout pass)
    Render,          // draw the frame
    EndOfFrame,      // after end-of-frame routines, before deferred destruction
    Count
};

// The frame loop and the owner of every scene. One per process; tests call Reset between cases.
//
// Frame(dt): input, BeforeUpdate hooks, pending Starts, fixed steps (FixedUpdate + PhysicsStep hooks)
// for the time accumulated, Update, routines, AfterUpdate hooks, LateUpdate, AfterLateUpdate
// hooks, Render hooks, end-of-frame routines, EndOfFrame hooks, scene operations, deferred
// destruction.
class Engine {
public:
    static Engine& Instance();
    // Destroys every scene (running their disable and destroy hooks) and clears time, input,
    // routines and hooks, then runs the reset handlers.
    static void Reset();
    // Services that live beside the engine (physics worlds, tweens, renderers) drop their state
    // here; the handler stays registered for every later reset.
    static void AddResetHandler(std::function<void()> handler);

    void Frame(float dt);
    SceneManager& Scenes() { return *scenes; }
    RoutineScheduler& Routines() { return routines; }

    int AddHook(FramePhase phase, std::function<void()> hook);
    void RemoveHook(int id);
    // Sends OnApplicationPause to every live component.
    void SetPaused(bool paused);

    ~Engine();

private:
    friend class Object;
    friend class Component;
    friend class Scene;

    Engine();
    void Register(Component* component);
    void QueueDestroy(Object* object);
    void QueueDestroy(Component* component);
    void FlushDestroys();
    void RunStarts();
    void RunHooks(FramePhase phase);
    // Calls one frame hook of every live, started component that overrides it.
    void RunFrameHook(std::vector<Handle<Component>>& callers, const char* hookName,
                      void (Component::*hook)(), uint8_t unusedBit);
    // Drops destroyed components, and those found not to override a hook from that hook's list.
    void CompactLists();

    std::unique_ptr<SceneManager> scenes;
    RoutineScheduler routines;
    // All in creation order; each list holds the components that may still need its call.
    std::vector<Handle<Component>> components;
    std::vector<Handle<Component>> unstarted;
    std::vector<Handle<Component>> fixedUpdaters;
    std::vector<Handle<Component>> updaters;
    std::vector<Handle<Component>> lateUpdaters;
    bool listsNeedCompacting = false;
    std::vector<Handle<Object>> pendingObjectDestroys;
    std::vector<Handle<Component>> pendingComponentDestroys;
    struct HookEntry {
        int id;
        std::function<void()> fn;
        bool isRemoved = false;
    };
    // Per phase; entries stay put while their hooks run, so a hook may add or remove hooks.
    std::vector<std::unique_ptr<HookEntry>> hooks[static_cast<int>(FramePhase::Count)];
    int runningHookPhases = 0;
    int nextHookId = 0;
    double fixedAccumulator = 0;
};

// Calls a component hook, logging anything it throws together with the hook, object and type.
void CallHook(Component& component, const char* hookName, void (Component::*hook)());

} // namespace rb
