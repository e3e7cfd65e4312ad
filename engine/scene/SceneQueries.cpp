/*
 * Finds objects by tag through ForEachActiveObject, whose visitor's return value tells it to go on
 * or stop.
 */
#include "engine/scene/SceneQueries.h"

namespace rb {

Object* SceneQueries::FindWithTag(std::string_view tag) {
    Object* found = nullptr;
    ForEachActiveObject([&](Object& o) {
        if (o.Tag() == tag) found = &o;
        // Ends the walk at the first match.
        return !found;
    });
    return found;
}

void SceneQueries::FindAllWithTag(std::string_view tag, std::vector<Object*>& out) {
    out.clear();
    ForEachActiveObject([&](Object& o) {
        if (o.Tag() == tag) out.push_back(&o);
        return true;
    });
}

} // namespace rb
