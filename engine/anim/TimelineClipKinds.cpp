/*
 * Stores clip kinds by name in one registry, created on first use and shared by the whole process.
 * Both lookups return null for an unknown name and leave the error message to the caller.
 */
#include "engine/anim/TimelineClipKinds.h"

namespace rb {

const TimelineClipKinds::Field* TimelineClipKinds::Kind::FindField(std::string_view fieldName) const {
    for (const Field& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

TimelineClipKinds& TimelineClipKinds::Instance() {
    static TimelineClipKinds instance;
    return instance;
}

TimelineClipKinds::Kind&
TimelineClipKinds::Insert(std::string name, std::function<std::unique_ptr<TimelineClipAsset>()> create) {
    auto& slot = kinds[name];
    // A repeated name overwrites the existing Kind in place, so pointers to it stay valid while
    // its old field list is dropped.
    if (!slot) slot = std::make_unique<Kind>();
    *slot = Kind{std::move(name), std::move(create), {}};
    return *slot;
}

const TimelineClipKinds::Kind* TimelineClipKinds::Find(std::string_view name) const {
    auto it = kinds.find(std::string(name));
    return it == kinds.end() ? nullptr : it->second.get();
}

} // namespace rb
