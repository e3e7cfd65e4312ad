#pragma once

#include "engine/core/Handle.h"

#include <vector>

namespace rb {

class CustomTextureObj;

// The process-wide list of enabled paint markers, in the order they were enabled: a marker
// enabled again moves to the end, and is never listed twice.
class CustomTextureSystem {
public:
    static CustomTextureSystem& Instance();

    void Add(CustomTextureObj& o);
    void Remove(const CustomTextureObj& o);
    const std::vector<Handle<CustomTextureObj>>& Objects() const { return _objects; }

private:
    std::vector<Handle<CustomTextureObj>> _objects;
};

} // namespace rb
