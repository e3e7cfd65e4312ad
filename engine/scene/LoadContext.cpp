/*
 * Collects load errors, runs postponed steps and finds objects by path among the loaded roots.
 */
#include "engine/scene/LoadContext.h"

#include "engine/scene/Object.h"

namespace rb {

void LoadContext::Fail(std::string_view what) {
    std::string message = file + ": " + (objectPath.empty() ? "/" : objectPath) + ": ";
    if (!field.empty()) message += field + ": ";
    message += what;
    errors.push_back(std::move(message));
}

void LoadContext::RunDeferred() {
    // Moved out first, so a step that defers another does not grow the list being walked; the new
    // one waits for the next RunDeferred.
    auto pending = std::move(deferred);
    deferred.clear();
    for (auto& resolve : pending)
        resolve();
}

Object* LoadContext::ResolvePath(std::string_view path) const {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    for (Object* root : roots) {
        if (root->Name() != rootName) continue;
        if (slash == std::string_view::npos) return root;
        // Roots may share a name, so a miss under one goes on to the next.
        if (Object* found = root->FindPath(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

} // namespace rb
