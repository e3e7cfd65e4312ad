#pragma once

#include "engine/core/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

#include <string_view>
#include <vector>

namespace rb {

// Searches across every loaded scene (in load order, then the objects kept across loads), each
// depth first in hierarchy order. Only objects active in the hierarchy count, and nothing being
// destroyed; a component's own enabled flag does not matter. The lists are filled into the
// caller's vector (cleared first), so a caller that keeps it allocates nothing per call.
class SceneQueries {
public:
    template <class T> static T* FindFirst() {
        T* found = nullptr;
        ForEachActiveObject([&](Object& o) { return !(found = o.GetComponent<T>()); });
        return found;
    }

    template <class T> static void FindAll(std::vector<T*>& out) {
        out.clear();
        ForEachActiveObject([&](Object& o) {
            for (const auto& c : o.Components())
                if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsBeingDestroyed()) out.push_back(t);
            return true;
        });
    }

    static Object* FindWithTag(std::string_view tag);
    static void FindAllWithTag(std::string_view tag, std::vector<Object*>& out);

    // Calls visit(object) for each active object until it returns false.
    template <class Fn> static void ForEachActiveObject(Fn&& visit) {
        SceneManager& scenes = Engine::Instance().Scenes();
        for (int i = 0; i < scenes.SceneCount(); ++i)
            if (!VisitScene(scenes.GetSceneAt(i), visit)) return;
        VisitScene(scenes.DontDestroyOnLoadSceneIfAny(), visit);
    }

private:
    template <class Fn> static bool VisitScene(const Scene* scene, Fn& visit) {
        if (!scene || !scene->IsLive()) return true;
        for (int i = 0; i < scene->RootCount(); ++i)
            if (!VisitTree(*scene->GetRoot(i), visit)) return false;
        return true;
    }
    template <class Fn> static bool VisitTree(Object& object, Fn& visit) {
        if (!object.IsActiveInHierarchy() || object.IsBeingDestroyed()) return true;
        if (!visit(object)) return false;
        for (int i = 0; i < object.ChildCount(); ++i)
            if (!VisitTree(*object.GetChild(i), visit)) return false;
        return true;
    }
};

} // namespace rb
