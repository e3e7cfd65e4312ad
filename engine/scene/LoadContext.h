#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace rb {

class Object;

// Where a scene or prefab file is being read, and what went wrong so far. Every error is prefixed
// with "file: /Object/Path: Type.field: ".
class LoadContext {
public:
    explicit LoadContext(std::string file) : file(std::move(file)) {}

    void Fail(std::string_view what);
    const std::vector<std::string>& Errors() const { return errors; }
    bool HasErrors() const { return !errors.empty(); }

    // References are resolved after the whole file is built.
    void Defer(std::function<void()> resolve) { deferred.push_back(std::move(resolve)); }
    void RunDeferred();
    // "Root/Child" from the file's top-level objects; valid inside deferred resolvers.
    Object* ResolvePath(std::string_view path) const;

    std::string file;
    std::string objectPath;
    std::string field; // "Type.field" or "position"
    std::vector<Object*> roots;
    int prefabDepth = 0;

private:
    std::vector<std::string> errors;
    std::vector<std::function<void()>> deferred;
};

// Maps originals to copies while an object is cloned, so references inside the copy follow it.
using RemapTable = std::unordered_map<const void*, void*>;

} // namespace rb
