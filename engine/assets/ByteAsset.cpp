/*
 * Loads whole content files as shared byte buffers and lets scene fields name one by path. The
 * field codec turns a string node into a Load call, and Load remembers results weakly, so a file
 * still in use is handed out again without another read.
 */
#include "engine/assets/ByteAsset.h"

#include "engine/assets/Assets.h"

#include <map>

namespace rb {

std::shared_ptr<const ByteAsset> ByteAsset::Load(std::string_view path, std::string& error) {
    static std::map<std::string, std::weak_ptr<const ByteAsset>, std::less<>> cache;
    if (auto it = cache.find(path); it != cache.end())
        if (auto alive = it->second.lock()) return alive;
    // The constructor is private, which rules out make_shared.
    std::shared_ptr<ByteAsset> asset(new ByteAsset());
    if (!Assets::ReadBytes(path, asset->bytes, error)) return nullptr;
    asset->path = std::string(path);
    // Reached only after a successful read, so a failed path is tried afresh next time.
    cache[asset->path] = asset;
    return asset;
}

bool FieldCodec<std::shared_ptr<const ByteAsset>>::Read(const DataNode& n,
                                                        std::shared_ptr<const ByteAsset>& out,
                                                        LoadContext& ctx) {
    if (n.IsNull()) {
        out.reset();
        return true;
    }
    if (!n.IsString()) return ctx.Fail("expected a content file path, found " + n.Describe()), false;
    std::string error;
    out = ByteAsset::Load(n.AsString(), error);
    if (!out) ctx.Fail(error);
    return out != nullptr;
}

} // namespace rb
