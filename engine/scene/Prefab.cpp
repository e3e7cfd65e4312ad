/*
 * Reads a prefab's JSON from its content path, has SceneBuilder build a detached tree, and passes
 * that to the SceneManager for placing, so a failed build never reaches a scene.
 */
#include "engine/scene/Prefab.h"

#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneManager.h"

namespace rb {

Object* Prefab::Instantiate(Object* parent) const {
    std::string text, error;
    if (!Assets::ReadText(path + ".json", text, error)) {
        Log::Error("prefab \"{}\": {}", path, error);
        return nullptr;
    }
    std::vector<std::string> errors;
    std::unique_ptr<Object> built = SceneBuilder::BuildPrefab(path + ".json", text, errors);
    if (!built) {
        for (const std::string& e : errors)
            Log::Error("{}", e);
        return nullptr;
    }
    return Engine::Instance().Scenes().Adopt(std::move(built), parent);
}

// Null clears the reference. Otherwise only the file's existence is checked here; its content is
// first parsed by Instantiate. On failure the old value of out is kept.
bool FieldCodec<Prefab>::Read(const DataNode& n, Prefab& out, LoadContext& ctx) {
    if (n.IsNull()) {
        out = {};
        return true;
    }
    if (!n.IsString()) return ctx.Fail("expected a prefab path, found " + n.Describe()), false;
    std::string path = n.AsString();
    if (!Assets::Exists(path + ".json")) return ctx.Fail("no prefab file \"" + path + ".json\""), false;
    out.path = path;
    return true;
}

} // namespace rb
