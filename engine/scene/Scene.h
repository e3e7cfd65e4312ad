#pragma once

#include "engine/scene/Object.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rb {

// A loaded scene: a named list of root objects. Made and destroyed by the SceneManager.
class Scene {
public:
    explicit Scene(std::string name) : name(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name; }
    Object* CreateObject(std::string objectName);
    int RootCount() const { return static_cast<int>(roots.size()); }
    Object* GetRoot(int index) const { return roots[index].get(); }
    // "Root" or "Root/Child/Grandchild"; a leading "/" is allowed.
    Object* Find(std::string_view path) const;

    // Live scenes run their components' hooks; a scene stops being live as soon as its unload starts.
    bool IsLive() const { return live && !unloading; }
    bool IsUnloading() const { return unloading; }

private:
    friend class Object;
    friend class SceneManager;
    friend class Engine;

    void AdoptRoot(std::unique_ptr<Object> root, int index = -1);
    std::unique_ptr<Object> ReleaseRoot(Object* root);
    // Makes the scene live and activates every root.
    void Activate();

    std::string name;
    std::vector<std::unique_ptr<Object>> roots;
    bool live = false;
    bool unloading = false;
};

} // namespace rb
