/*
 * Queues scene loads and unloads and moves each along by one stage per Step, while LoadScene
 * drives its own entry to the end within the call. A load is read and built first, waits one
 * stage, and in its last stage replaces or joins the live scenes; an unload ends in its first
 * stage. Scenes marked unloading stay in the list until removed, but lookups by name and for the
 * active scene skip them. The scene kept across loads lives outside that list, so a Single load
 * leaves it alone.
 */
#include "engine/scene/SceneManager.h"

#include "engine/assets/Assets.h"
#include "engine/log/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneBuilder.h"

#include <algorithm>

namespace rb {

// One queued operation. A load keeps its objects in built between stages, still detached, until a
// scene adopts them; unloading is a non-owning pointer into scenes.
struct SceneManager::Pending {
    enum class Kind { Load, Unload } kind;
    LoadSceneMode mode = LoadSceneMode::Additive;
    std::shared_ptr<SceneOperation> operation;
    std::vector<std::unique_ptr<Object>> built;
    Scene* unloading = nullptr;
};

SceneManager::SceneManager() = default;
SceneManager::~SceneManager() { UnloadEverything(); }

Scene* SceneManager::GetSceneByName(const std::string& name) const {
    for (const auto& s : scenes)
        if (s->Name() == name && !s->IsUnloading()) return s.get();
    return nullptr;
}

// The first listed scene that isn't unloading, so the next one takes over as soon as the first is
// marked, before it is removed.
Scene* SceneManager::ActiveScene() const {
    for (const auto& s : scenes)
        if (!s->IsUnloading()) return s.get();
    return nullptr;
}

Scene* SceneManager::DontDestroyOnLoadScene() {
    if (!keepAlive) {
        keepAlive = std::make_unique<Scene>("DontDestroyOnLoad");
        keepAlive->Activate();
    }
    return keepAlive.get();
}

std::vector<std::string> SceneManager::BuildableScenes() const {
    std::vector<std::string> names = Assets::List("scenes", ".json");
    for (const auto& [name, text] : sources)
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

bool SceneManager::IsBuildable(const std::string& name) const {
    return sources.count(name) || (!name.empty() && Assets::Exists("scenes/" + name + ".json"));
}

// Replaces an earlier text of the same name. A load reads its text in its first stage, so a change
// made while it is still queued takes effect.
void SceneManager::RegisterSceneSource(const std::string& name, std::string json) {
    sources[name] = std::move(json);
}

bool SceneManager::ReadSource(const std::string& name, std::string& text, std::string& error) const {
    if (auto it = sources.find(name); it != sources.end()) {
        text = it->second;
        return true;
    }
    return Assets::ReadText("scenes/" + name + ".json", text, error);
}

std::shared_ptr<SceneOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    auto op = std::make_shared<SceneOperation>();
    op->sceneName = name;
    // An unknown name gives an operation that is already done: Completed was raised before the
    // caller could subscribe, so IsDone has to be checked first.
    if (!IsBuildable(name)) {
        Log::Error("cannot load scene \"{}\": no such scene", name);
        op->Fail("no scene named \"" + name + "\"");
        return op;
    }
    auto entry = std::make_unique<Pending>();
    entry->kind = Pending::Kind::Load;
    entry->mode = mode;
    entry->operation = op;
    pending.push_back(std::move(entry));
    return op;
}

std::shared_ptr<SceneOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
    auto op = std::make_shared<SceneOperation>();
    op->sceneName = name;
    Scene* scene = GetSceneByName(name);
    if (!scene) {
        Log::Warning("cannot unload scene \"{}\": it is not loaded", name);
        op->Fail("scene \"" + name + "\" is not loaded");
        return op;
    }
    // Marked now, removed later: a second unload by this name won't pick the same scene again,
    // while SceneCount still includes it.
    scene->unloading = true;
    auto entry = std::make_unique<Pending>();
    entry->kind = Pending::Kind::Unload;
    entry->operation = op;
    entry->unloading = scene;
    pending.push_back(std::move(entry));
    return op;
}

bool SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    auto op = LoadSceneAsync(name, mode);
    while (!op->IsDone()) {
        auto it = std::find_if(pending.begin(), pending.end(), [&](auto& p) { return p->operation == op; });
        if (it == pending.end()) break;
        Advance(**it);
        // Advance may run hooks and completion handlers that add to pending and so invalidate the
        // iterator, hence the second search.
        if (op->IsDone())
            pending.erase(
                std::find_if(pending.begin(), pending.end(), [&](auto& p) { return p->operation == op; }));
    }
    return !op->HasFailed();
}

Scene* SceneManager::CreateScene(const std::string& name) {
    scenes.push_back(std::make_unique<Scene>(name));
    scenes.back()->Activate();
    return scenes.back().get();
}

Object* SceneManager::Adopt(std::unique_ptr<Object> object, Object* parent) {
    Object* raw = object.get();
    if (parent) {
        raw->parent = parent;
        parent->children.push_back(std::move(object));
    } else {
        Scene* target = ActiveScene();
        if (!target) target = CreateScene("Untitled");
        target->AdoptRoot(std::move(object));
    }
    raw->RefreshActivation();
    return raw;
}

void SceneManager::Advance(Pending& p) {
    SceneOperation& op = *p.operation;
    if (p.kind == Pending::Kind::Unload) {
        Scene* scene = p.unloading;
        TearDown(*scene);
        RemoveScene(scene);
        op.Finish();
        return;
    }
    if (op.step == 0) {
        std::string text, error;
        std::vector<std::string> errors;
        if (!ReadSource(op.sceneName, text, error)) {
            Log::Error("cannot load scene \"{}\": {}", op.sceneName, error);
            op.Fail(error);
            return;
        }
        if (!SceneBuilder::BuildScene("scenes/" + op.sceneName + ".json", text, p.built, errors)) {
            for (const std::string& e : errors)
                Log::Error("{}", e);
            op.Fail(errors.empty() ? "scene file refused" : errors.front());
            return;
        }
        op.step = 1;
        op.SetProgress(0.5f);
        return;
    }
    if (op.step == 1) {
        op.step = 2;
        op.SetProgress(0.9f);
        return;
    }
    // Old scenes go only once the new one has been built, so a file that fails to load leaves them
    // as they were.
    if (p.mode == LoadSceneMode::Single) {
        std::vector<Scene*> old;
        for (auto& s : scenes)
            old.push_back(s.get());
        // Walks a copy of the pointers because RemoveScene erases from scenes.
        for (Scene* s : old) {
            s->unloading = true;
            TearDown(*s);
            RemoveScene(s);
        }
    }
    // The scene is listed and holds its roots before Activate, so code run from there can find it,
    // and Completed handlers see it loaded.
    scenes.push_back(std::make_unique<Scene>(op.sceneName));
    Scene* scene = scenes.back().get();
    for (auto& root : p.built)
        scene->AdoptRoot(std::move(root));
    p.built.clear();
    scene->Activate();
    op.Finish();
}

void SceneManager::Step() {
    // Operations started during this step (by a completion handler) wait for the next one.
    auto batch = std::move(pending);
    pending.clear();
    std::vector<std::unique_ptr<Pending>> remaining;
    for (auto& p : batch) {
        Advance(*p);
        if (!p->operation->IsDone()) remaining.push_back(std::move(p));
    }
    // Entries queued during the batch go behind the unfinished older ones, which keeps the order
    // of requests.
    for (auto& p : pending)
        remaining.push_back(std::move(p));
    pending = std::move(remaining);
}

void SceneManager::TearDown(Scene& scene) {
    for (size_t i = 0; i < scene.roots.size(); ++i)
        scene.roots[i]->RunTeardownHooks();
}

void SceneManager::RemoveScene(Scene* scene) {
    std::erase_if(scenes, [scene](auto& s) { return s.get() == scene; });
}

void SceneManager::UnloadEverything() {
    // Dropped first so that no entry is left pointing at a scene destroyed below.
    pending.clear();
    // Goes from the back until the list is empty, so a scene added by a hook is torn down too.
    while (!scenes.empty()) {
        Scene* s = scenes.back().get();
        s->unloading = true;
        TearDown(*s);
        RemoveScene(s);
    }
    if (keepAlive) {
        TearDown(*keepAlive);
        keepAlive.reset();
    }
}

} // namespace rb
