#pragma once

#include "engine/scene/Component.h"

#include <vector>

namespace rb {

// A fixed pool of objects: its own children, or a template plus copies made at the first frame.
// Hands out the first inactive one; never grows. Callers activate what they take and deactivate
// it to give it back.
class ObjectPool : public Component {
public:
    static ObjectPool* Instance() { return instance.Get(); } // the last pool created

    Handle<Object> objectToPool;
    int size = 10;
    bool PrecreatePool = false;

    Object* GetPooledObject() const;
    int UnusedObjectsInPool() const;

    void Awake() override;
    void Start() override;

private:
    std::vector<Handle<Object>> pooledObjects;
    static inline Handle<ObjectPool> instance;
};

} // namespace rb
