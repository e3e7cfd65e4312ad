#pragma once

#include "engine/data/DataNode.h"
#include "engine/scene/LoadContext.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rb {

class Object;

// Builds objects from scene and prefab files. Objects come out detached and asleep: no hook has
// run, so a file with any error is thrown away whole, with every error listed.
//
// Scene file: {"objects": [object, ...]}. Prefab file: {"object": object}.
// Object: {"name", "active", "layer" (name or number), "tag", "position", "rotation" (Euler degrees
// or quaternion), "scale" (number or vector), "components": [{"type": "Kind", "enabled", fields...}],
// "children": [object, ...], "prefab": "prefabs/Name"}. With "prefab", the prefab's object is
// built and the other keys override or extend it.
class SceneBuilder {
public:
    // Objects nest at most this deep in one file (children of children...).
    static constexpr int kMaxObjectDepth = 100;

    static bool BuildScene(const std::string& file, std::string_view text,
                           std::vector<std::unique_ptr<Object>>& roots, std::vector<std::string>& errors);
    static std::unique_ptr<Object> BuildPrefab(const std::string& file, std::string_view text,
                                               std::vector<std::string>& errors);

private:
    // `depth` counts the objects above this one in its file.
    static std::unique_ptr<Object> BuildObject(const DataNode& node, LoadContext& ctx, Object* parent,
                                               int depth);
    static std::unique_ptr<Object> BuildPrefabInstance(const std::string& path, LoadContext& ctx);
    // A {"object": ...} document nested `depth` prefabs deep.
    static std::unique_ptr<Object> BuildPrefabDocument(const std::string& file, std::string_view text,
                                                       int depth, std::vector<std::string>& errors);
    static void ReadObjectKeys(const DataNode& node, Object& object, LoadContext& ctx);
    static void ReadComponents(const DataNode& list, Object& object, LoadContext& ctx);
};

} // namespace rb
