#pragma once

#include "engine/core/Handle.h"
#include "engine/core/SlotTable.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rb {

class Scene;

// A named node of the scene graph: a transform, ordered children and components.
// Root objects belong to a scene; children belong to their parent.
class Object {
public:
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    const std::string& Tag() const { return tag; }
    void SetTag(std::string value) { tag = std::move(value); }
    int Layer() const { return layer; }
    void SetLayer(int value) { layer = value; }

    bool IsActiveSelf() const { return activeSelf; }
    bool IsActiveInHierarchy() const { return activeInHierarchy; }
    // Activating runs Awake (first time) and OnEnable of the components below; deactivating
    // runs OnDisable.
    void SetActive(bool value);

    Transform& GetTransform() { return transform; }
    const Transform& GetTransform() const { return transform; }

    Object* Parent() const { return parent; }
    int ChildCount() const { return static_cast<int>(children.size()); }
    Object* GetChild(int index) const { return children[index].get(); }
    // Direct child by name, or nullptr.
    Object* FindChild(std::string_view childName) const;
    // Depth-first search of the descendants by name, or nullptr.
    Object* FindDescendant(std::string_view descendantName) const;
    // A child path such as "Body/Lid", or nullptr.
    Object* FindPath(std::string_view path) const;
    // Moves the object under newParent (nullptr: a root of its scene). With worldPositionStays the
    // world pose is kept; otherwise the local values are.
    void SetParent(Object* newParent, bool worldPositionStays = true);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);

    Object* CreateChild(std::string childName);
    Scene* GetScene() const {
        const Object* root = this;
        while (root->parent)
            root = root->parent;
        return root->scene;
    }
    // "/Root/Child" for messages.
    std::string Path() const;

    template <class T, class... Args> T* AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }
    template <class T> T* GetComponent() const {
        for (const auto& c : components)
            if (T* t = ComponentTypes::Cast<T>(*c); t && !c->destroying) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : components)
            if (T* t = ComponentTypes::Cast<T>(*c); t && !c->destroying) found.push_back(t);
        return found;
    }
    // This object first, then its parents.
    template <class T> T* GetComponentInParent(bool includeInactive = false) const {
        for (const Object* o = this; o; o = o->parent)
            if (includeInactive || o->activeInHierarchy)
                if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    // This object first, then its descendants depth first in child order.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const auto& child : children)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    SlotId GetSlotId() const { return slotId; }
    Handle<Object> GetHandle() { return Handle<Object>(this); }
    bool IsBeingDestroyed() const { return destroying; }

    // Keeps the object (a root) alive across single-mode scene loads.
    void MarkDontDestroyOnLoad();

    // Deferred to the end of the frame; callbacks stop at once.
    static void Destroy(Object* object);
    static void Destroy(Component* component);
    // Copies an object and its subtree (components through their registered fields). Under a parent
    // the copy keeps the original's local values; without one it becomes a root of the active scene
    // where the original stands. References inside the copied subtree are moved to the copies.
    static Object* Instantiate(const Object& original, Object* parent);

private:
    friend class Scene;
    friend class Engine;
    friend class SceneBuilder;
    friend class SceneManager;
    friend class Component;

    explicit Object(std::string name);
    static std::unique_ptr<Object> MakeDetached(std::string name);

public: // cloning internals, used by Instantiate's helpers only
    static std::unique_ptr<Object> MakeDetachedForClone(const Object& source);
    void AttachForClone(std::unique_ptr<Component> component);
    void AdoptChildForClone(std::unique_ptr<Object> child);

private:
    void Attach(std::unique_ptr<Component> component);
    template <class T> void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy) return;
        for (const auto& c : components)
            if (T* t = ComponentTypes::Cast<T>(*c); t && !c->destroying) found.push_back(t);
        for (const auto& child : children)
            child->CollectInChildren(found, includeInactive);
    }
    // Recomputes active-in-hierarchy below this object and runs the hooks of every change.
    void RefreshActivation();
    void MarkDestroying();
    // Runs the disable and destroy hooks of the subtree, then frees it.
    void DestroyNow();
    void DestroyComponentNow(Component* component);
    void RunTeardownHooks();
    void WakeAndEnable(Component& component);
    void Disable(Component& component);

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool activeSelf = true;
    bool activeInHierarchy = false;
    bool destroying = false;
    Transform transform{*this};
    Object* parent = nullptr;
    Scene* scene = nullptr; // set on roots only
    std::vector<std::unique_ptr<Object>> children;
    std::vector<std::unique_ptr<Component>> components;
    SlotId slotId;
};

template <class T> T* Component::GetComponent() const { return object->GetComponent<T>(); }

} // namespace rb
