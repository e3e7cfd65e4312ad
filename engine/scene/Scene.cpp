/*
 * Keeps the list that owns a scene's root objects and moves them in and out of it. AdoptRoot and
 * ReleaseRoot only change ownership and links; callers refresh activation afterwards, as
 * CreateObject does.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

namespace rb {

Scene::~Scene() { roots.clear(); }

Object* Scene::CreateObject(std::string objectName) {
    auto object = Object::MakeDetached(std::move(objectName));
    Object* raw = object.get();
    AdoptRoot(std::move(object));
    raw->RefreshActivation();
    return raw;
}

Object* Scene::Find(std::string_view path) const {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    for (const auto& root : roots) {
        if (root->Name() != rootName || root->IsBeingDestroyed()) continue;
        if (slash == std::string_view::npos) return root.get();
        // Root names may repeat, so when the rest of the path is not found here the search goes on
        // with the next root of that name.
        if (Object* found = root->FindPath(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

void Scene::AdoptRoot(std::unique_ptr<Object> root, int index) {
    root->scene = this;
    root->parent = nullptr;
    // A negative index, or one past the last root, appends.
    if (index < 0 || index >= static_cast<int>(roots.size()))
        roots.push_back(std::move(root));
    else
        roots.insert(roots.begin() + index, std::move(root));
}

// The caller receives the ownership; dropping the result deletes the object. A root not in this
// scene gives null.
std::unique_ptr<Object> Scene::ReleaseRoot(Object* root) {
    auto it = std::find_if(roots.begin(), roots.end(), [root](auto& r) { return r.get() == root; });
    if (it == roots.end()) return nullptr;
    std::unique_ptr<Object> owned = std::move(*it);
    roots.erase(it);
    owned->scene = nullptr;
    return owned;
}

void Scene::Activate() {
    live = true;
    // A snapshot: an Awake may move its root out of this scene (MarkDontDestroyOnLoad), which would
    // shift the others under an index loop. Roots made meanwhile wake on their own.
    std::vector<Object*> snapshot;
    for (const auto& root : roots)
        snapshot.push_back(root.get());
    for (Object* root : snapshot)
        root->RefreshActivation();
}

} // namespace rb
