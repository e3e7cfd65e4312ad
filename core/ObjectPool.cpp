/*
 * Gathers inactive objects at start-up and lends them out by their active state alone, with no
 * record of who holds one. Awake settles the size, then Start collects or copies the objects, and
 * the queries find none until that is done.
 */
#include "core/ObjectPool.h"

#include "engine/scene/Object.h"

namespace rb {

void ObjectPool::Awake() {
    instance = this;
    // Taking the child count as the size leaves Start nothing to copy, so it pools the children.
    if (!PrecreatePool && GetObject().ChildCount() > 0) size = GetObject().ChildCount();
}

void ObjectPool::Start() {
    Object& self = GetObject();
    Object* original = objectToPool.Get();
    if (self.ChildCount() < size && original) {
        original->SetActive(false);
        pooledObjects.push_back(original);
        // Fixed before the loop, since copies made under this object raise the child count.
        int copies = size - self.ChildCount();
        for (int i = 0; i < copies; ++i) {
            Object* copy = Object::Instantiate(*original, original->Parent());
            copy->SetActive(false);
            pooledObjects.push_back(copy);
        }
        return;
    }
    for (int i = 0; i < self.ChildCount(); ++i) {
        Object* child = self.GetChild(i);
        child->SetActive(false);
        pooledObjects.push_back(child);
    }
}

Object* ObjectPool::GetPooledObject() const {
    for (const Handle<Object>& h : pooledObjects)
        if (Object* o = h.Get(); o && !o->IsActiveInHierarchy()) return o;
    return nullptr;
}

int ObjectPool::UnusedObjectsInPool() const {
    int count = 0;
    for (const Handle<Object>& h : pooledObjects)
        if (Object* o = h.Get(); o && !o->IsActiveInHierarchy()) ++count;
    return count;
}

} // namespace rb
