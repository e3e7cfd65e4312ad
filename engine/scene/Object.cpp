/*
 * Carries out what a scene graph node does: it moves ownership between a parent's child list and a
 * scene's root list, and derives the activation state from that position. SetParent, SetActive and
 * CreateChild end in RefreshActivation, which walks down the subtree and wakes or disables
 * components. Destruction has two stages: Destroy marks and queues, and DestroyNow later runs the
 * teardown hooks and frees the memory. Instantiate copies a tree while it is detached, redirects
 * its references through a remap table, and only then hands it over to be placed and woken.
 */
#include "engine/scene/Object.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

#include <algorithm>

namespace rb {

Object::Object(std::string name) : name(std::move(name)) { slotId = ObjectSlots().Add(this); }

Object::~Object() {
    // Children and components go first so their handles die before ours.
    children.clear();
    components.clear();
    ObjectSlots().Remove(slotId);
}

std::unique_ptr<Object> Object::MakeDetached(std::string name) {
    return std::unique_ptr<Object>(new Object(std::move(name)));
}

std::string Object::Path() const {
    // Recursion ends at the root, where the prefix is empty, so "Lid" under the root "Body" gives
    // "/Body/Lid".
    std::string path = parent ? parent->Path() : std::string();
    return path + "/" + name;
}

// Names need not be unique: the first match in child order wins. A child marked for destruction is
// skipped, though it is still in the list.
Object* Object::FindChild(std::string_view childName) const {
    for (const auto& child : children)
        if (child->name == childName && !child->destroying) return child.get();
    return nullptr;
}

// A child is tested before its own subtree, and that subtree is finished before the next sibling.
// Skipping a dying child also hides everything below it.
Object* Object::FindDescendant(std::string_view descendantName) const {
    for (const auto& child : children) {
        if (child->destroying) continue;
        if (child->name == descendantName) return child.get();
        if (Object* found = child->FindDescendant(descendantName)) return found;
    }
    return nullptr;
}

// Takes one part per turn: "Body/Lid" looks up "Body", leaves "Lid", then looks that up and leaves
// nothing. Empty parts keep the current object, so "Body//Lid" finds the same child and an empty
// path returns this object. A part that is not found makes current null and ends the loop.
Object* Object::FindPath(std::string_view path) const {
    const Object* current = this;
    while (!path.empty() && current) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        current = part.empty() ? current : current->FindChild(part);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Object*>(current);
}

Object* Object::CreateChild(std::string childName) {
    auto child = MakeDetached(std::move(childName));
    Object* raw = child.get();
    // The parent link must be set before the refresh, which reads the parent's active state
    // through it.
    raw->parent = this;
    children.push_back(std::move(child));
    raw->RefreshActivation();
    return raw;
}

int Object::SiblingIndex() const {
    if (parent) {
        for (size_t i = 0; i < parent->children.size(); ++i)
            if (parent->children[i].get() == this) return static_cast<int>(i);
    } else if (scene) {
        for (size_t i = 0; i < scene->roots.size(); ++i)
            if (scene->roots[i].get() == this) return static_cast<int>(i);
    }
    return 0;
}

void Object::SetSiblingIndex(int index) {
    // The object's own child list serves only as a marker for having neither parent nor scene.
    auto& list = parent ? parent->children : scene ? scene->roots : children;
    if (&list == &children) return; // detached root: no siblings
    int from = SiblingIndex();
    // The index is the final position, because the object is taken out before it is inserted
    // again: moving A to 2 in A B C D gives B C A D. The upper bound is size - 1, which is the end
    // of the shortened list.
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    auto owned = std::move(list[from]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + index, std::move(owned));
}

void Object::SetParent(Object* newParent, bool worldPositionStays) {
    if (newParent == parent) return;
    // The walk starts at newParent itself, so making an object its own parent is refused too.
    for (Object* p = newParent; p; p = p->parent)
        if (p == this) {
            Log::Error("SetParent: {} cannot become a child of its own descendant", Path());
            return;
        }
    // The world pose and the scene are read before unlinking, since both depend on the old parent
    // chain. A child's own scene pointer is null, hence GetScene.
    Vec3 worldPos = transform.Position();
    Quat worldRot = transform.Rotation();
    Vec3 worldScale = transform.LossyScale();
    Scene* ownScene = GetScene();

    std::unique_ptr<Object> self;
    if (parent) {
        auto& list = parent->children;
        auto it = std::find_if(list.begin(), list.end(), [this](auto& c) { return c.get() == this; });
        self = std::move(*it);
        list.erase(it);
    } else if (scene) {
        self = scene->ReleaseRoot(this);
    }
    // A detached root sits in no list that could give up its ownership, so it stays as it is.
    if (!self) return;

    parent = newParent;
    if (newParent) {
        scene = nullptr;
        newParent->children.push_back(std::move(self));
    } else if (ownScene) {
        ownScene->AdoptRoot(std::move(self));
    }
    if (worldPositionStays) {
        transform.SetPosition(worldPos);
        transform.SetRotation(worldRot);
        Vec3 parentScale = newParent ? newParent->transform.LossyScale() : Vec3::One();
        // A world scale of 6 under a parent scale of 2 becomes a local 3. On an axis where the
        // parent scale is 0 the world value is kept, which avoids a division by zero.
        auto safeDiv = [](float a, float b) { return b != 0 ? a / b : a; };
        transform.SetLocalScale({safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                                 safeDiv(worldScale.z, parentScale.z)});
    }
    // The new place may differ in activity from the old one, so hooks run only after the links and
    // the pose are final.
    RefreshActivation();
}

void Object::SetActive(bool value) {
    if (activeSelf == value) return;
    activeSelf = value;
    RefreshActivation();
}

void Object::WakeAndEnable(Component& c) {
    if (c.destroying) return;
    if (!c.awoken) {
        // Set before the hook, so a refresh triggered from inside Awake does not run it a second
        // time. Awake runs for a disabled component as well; only OnEnable waits.
        c.awoken = true;
        CallHook(c, "Awake", &Component::Awake);
    }
    // Awake may have disabled the component, deactivated the object or destroyed it.
    if (c.enabled && !c.isEnabledNow && !c.destroying && activeInHierarchy) {
        c.isEnabledNow = true;
        CallHook(c, "OnEnable", &Component::OnEnable);
    }
}

// The isEnabledNow test pairs OnDisable with an earlier OnEnable: a component that was never
// enabled gets neither. The component's routines are stopped before its hook runs.
void Object::Disable(Component& c) {
    if (!c.isEnabledNow) return;
    c.isEnabledNow = false;
    Engine::Instance().Routines().StopAll(c);
    CallHook(c, "OnDisable", &Component::OnDisable);
}

void Object::RefreshActivation() {
    Scene* s = GetScene();
    // A root is active only in a live scene, and a child only under an active parent. One inactive
    // ancestor therefore keeps a whole subtree asleep, while each activeSelf keeps its own value.
    bool shouldBeActive = activeSelf && !destroying && (parent ? parent->activeInHierarchy : (s && s->live));
    bool wasActive = activeInHierarchy;
    activeInHierarchy = shouldBeActive;
    // Index loops: a hook may add components or children. Waking is idempotent, so an already
    // active subtree is simply walked again (it may hold objects built before their scene went live).
    if (shouldBeActive) {
        // The flag is tested again on each turn because a hook may deactivate this object, and the
        // remaining components must then not wake.
        for (size_t i = 0; i < components.size() && activeInHierarchy; ++i)
            WakeAndEnable(*components[i]);
    } else if (wasActive) {
        for (size_t i = 0; i < components.size(); ++i)
            Disable(*components[i]);
    }
    // A subtree that was inactive and stays so needs no walk.
    if (shouldBeActive || wasActive)
        for (size_t i = 0; i < children.size(); ++i)
            children[i]->RefreshActivation();
}

// The owner, slot and type are filled in, and the component is in the list, before WakeAndEnable
// can call Awake, so that hook can already find its object and siblings. On an inactive object
// Awake waits for a later refresh.
void Object::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->object = this;
    raw->slotId = ComponentSlots().Add(raw);
    raw->typeId = ComponentTypes::IdOf(typeid(*raw));
    components.push_back(std::move(component));
    Engine::Instance().Register(raw);
    if (activeInHierarchy) WakeAndEnable(*raw);
}

// Marks the whole subtree at once, so name and component lookups pass over it while the memory is
// still alive.
void Object::MarkDestroying() {
    destroying = true;
    for (auto& c : components)
        c->destroying = true;
    for (auto& child : children)
        child->MarkDestroying();
}

void Object::Destroy(Object* object) {
    if (!object || object->destroying) return;
    object->MarkDestroying();
    Engine::Instance().QueueDestroy(object);
}

void Object::Destroy(Component* component) {
    if (!component || component->destroying) return;
    component->destroying = true;
    Engine::Instance().QueueDestroy(component);
}

// Children are torn down before their parent's components. Clearing awoken before the hook limits
// OnDestroy to one run, and a component that never woke gets none.
void Object::RunTeardownHooks() {
    for (auto& child : children)
        child->RunTeardownHooks();
    for (auto& c : components) {
        Disable(*c);
        if (c->awoken) {
            c->awoken = false;
            CallHook(*c, "OnDestroy", &Component::OnDestroy);
        }
    }
    activeInHierarchy = false;
}

// The owning pointer lies in the parent's or the scene's list, so removing it deletes this object.
// No member may be touched after that.
void Object::DestroyNow() {
    RunTeardownHooks();
    if (parent) {
        auto& list = parent->children;
        auto it = std::find_if(list.begin(), list.end(), [this](auto& c) { return c.get() == this; });
        if (it != list.end()) list.erase(it); // frees this
    } else if (scene) {
        scene->ReleaseRoot(this); // frees this
    }
}

void Object::DestroyComponentNow(Component* component) {
    Disable(*component);
    if (component->awoken) {
        component->awoken = false;
        CallHook(*component, "OnDestroy", &Component::OnDestroy);
    }
    // Searched only after the hooks have run, because a hook may change the component list and
    // invalidate an earlier iterator.
    auto it =
        std::find_if(components.begin(), components.end(), [&](auto& c) { return c.get() == component; });
    if (it != components.end()) components.erase(it);
}

void Object::MarkDontDestroyOnLoad() {
    if (parent) {
        Log::Warning("MarkDontDestroyOnLoad: {} is not a root object", Path());
        return;
    }
    Scene* keep = Engine::Instance().Scenes().DontDestroyOnLoadScene();
    // An object already kept, or one in no scene, needs no move.
    if (scene == keep || !scene) return;
    keep->AdoptRoot(scene->ReleaseRoot(this));
    RefreshActivation();
}

} // namespace rb

namespace rb {

namespace {
std::unique_ptr<Object> CloneTree(const Object& source, RemapTable& table,
                                  std::vector<std::pair<Component*, const ComponentType*>>& copies);
} // namespace

Object* Object::Instantiate(const Object& original, Object* parent) {
    RemapTable table;
    std::vector<std::pair<Component*, const ComponentType*>> copies;
    std::unique_ptr<Object> clone = CloneTree(original, table, copies);
    if (!parent) {
        // A new root stands where the original stands.
        clone->GetTransform().SetLocalPosition(original.GetTransform().Position());
        clone->GetTransform().SetLocalRotation(original.GetTransform().Rotation());
        clone->GetTransform().SetLocalScale(original.GetTransform().LossyScale());
    }
    // References are remapped only once the whole tree is copied, because a component on the root
    // may point at a child that is cloned later.
    for (auto& [component, type] : copies)
        for (const FieldInfo& f : type->fields)
            if (f.remap) f.remap(*component, table);
    // Woken once, where it belongs: under an inactive parent it stays asleep.
    return Engine::Instance().Scenes().Adopt(std::move(clone), parent);
}

namespace {
std::unique_ptr<Object> CloneTree(const Object& source, RemapTable& table,
                                  std::vector<std::pair<Component*, const ComponentType*>>& copies) {
    std::unique_ptr<Object> copy = Object::MakeDetachedForClone(source);
    table[&source] = copy.get();
    for (const auto& c : source.Components()) {
        // Components and children being destroyed are left out, and so get no entry in the table.
        if (c->IsBeingDestroyed()) continue;
        const ComponentType* type = ComponentRegistry::Instance().FindByType(typeid(*c));
        if (!type) {
            Log::Error("Instantiate: {} on {} is not registered and cannot be copied", c->TypeName(),
                       source.Path());
            continue;
        }
        std::unique_ptr<Component> made = type->create();
        for (const FieldInfo& f : type->fields)
            f.copy(*made, *c);
        made->SetEnabled(c->IsEnabled());
        table[c.get()] = made.get();
        copies.emplace_back(made.get(), type);
        // The copy has no parent or scene yet and is therefore inactive, so attaching does not
        // call Awake on a half-built tree.
        copy->AttachForClone(std::move(made));
    }
    for (int i = 0; i < source.ChildCount(); ++i) {
        const Object* child = source.GetChild(i);
        if (child->IsBeingDestroyed()) continue;
        copy->AdoptChildForClone(CloneTree(*child, table, copies));
    }
    return copy;
}
} // namespace

std::unique_ptr<Object> Object::MakeDetachedForClone(const Object& source) {
    auto copy = MakeDetached(source.name);
    copy->tag = source.tag;
    copy->layer = source.layer;
    // Written directly rather than through SetActive: the copy keeps the original's own flag, and
    // its activity in the hierarchy is worked out when it is placed.
    copy->activeSelf = source.activeSelf;
    copy->transform.SetLocalPosition(source.transform.LocalPosition());
    copy->transform.SetLocalRotation(source.transform.LocalRotation());
    copy->transform.SetLocalScale(source.transform.LocalScale());
    return copy;
}

void Object::AttachForClone(std::unique_ptr<Component> component) { Attach(std::move(component)); }

void Object::AdoptChildForClone(std::unique_ptr<Object> child) {
    child->parent = this;
    children.push_back(std::move(child));
}

} // namespace rb
