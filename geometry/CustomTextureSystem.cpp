#include "geometry/CustomTextureSystem.h"

#include "geometry/CustomTextureObj.h"

#include <algorithm>

namespace rb {

CustomTextureSystem& CustomTextureSystem::Instance() {
    static CustomTextureSystem instance;
    return instance;
}

void CustomTextureSystem::Add(CustomTextureObj& o) {
    Remove(o);
    _objects.emplace_back(&o);
}

void CustomTextureSystem::Remove(const CustomTextureObj& o) {
    // Markers of an unloaded scene are gone without a word: drop them too.
    std::erase_if(_objects, [&](const Handle<CustomTextureObj>& h) { return !h || h.Get() == &o; });
}

} // namespace rb
