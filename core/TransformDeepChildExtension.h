#pragma once

#include "engine/scene/Object.h"

#include <string_view>
#include <vector>

namespace rb {

// Recursive searches below an object.
struct TransformDeepChildExtension {
    static void SetActiveChildren(Object& parent, bool active) {
        for (int i = 0; i < parent.ChildCount(); ++i)
            parent.GetChild(i)->SetActive(active);
    }

    // A direct child with the name first; then the same search below each child in order.
    static Object* FindDeepChild(const Object& parent, std::string_view name) {
        if (Object* direct = parent.FindChild(name)) return direct;
        for (int i = 0; i < parent.ChildCount(); ++i)
            if (Object* found = FindDeepChild(*parent.GetChild(i), name)) return found;
        return nullptr;
    }

    // The first T on the parent or an active descendant; failing that, the same under each child.
    template <class T> static T* FindDeepChildOfType(const Object& parent) {
        if (T* found = parent.GetComponentInChildren<T>()) return found;
        for (int i = 0; i < parent.ChildCount(); ++i)
            if (T* found = FindDeepChildOfType<T>(*parent.GetChild(i))) return found;
        return nullptr;
    }

    template <class T> static T* FindDeepChildOfType(const Object& parent, std::string_view name) {
        Object* found = FindDeepChild(parent, name);
        return found ? found->GetComponent<T>() : nullptr;
    }

    // Every descendant carrying a T (the parent excluded), depth first, each child before its own.
    template <class T> static void FindAllDeepChildOfType(const Object& parent, std::vector<T*>& result) {
        for (int i = 0; i < parent.ChildCount(); ++i) {
            Object* child = parent.GetChild(i);
            if (T* t = child->GetComponent<T>()) result.push_back(t);
            FindAllDeepChildOfType<T>(*child, result);
        }
    }
    template <class T> static std::vector<T*> FindAllDeepChildOfType(const Object& parent) {
        std::vector<T*> result;
        FindAllDeepChildOfType<T>(parent, result);
        return result;
    }
};

} // namespace rb
