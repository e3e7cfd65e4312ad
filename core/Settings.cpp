/*
 * Turns a JSON file into a shared read-only record. Load parses the text, checks the key names,
 * then reads the fields over their defaults, gathering errors before handing them to the caller.
 * The codec lets a scene field name such a file and goes through Load.
 */
#include "core/Settings.h"

#include "engine/assets/Assets.h"

namespace rb {

std::shared_ptr<const Settings> Settings::Load(const std::string& contentPath, LoadContext& ctx) {
    std::string text, error;
    if (!Assets::ReadText(contentPath + ".json", text, error)) {
        ctx.Fail(error);
        return nullptr;
    }
    DataDocument doc;
    if (!doc.Parse(text, error)) {
        ctx.Fail(contentPath + ".json is not valid JSON: " + error);
        return nullptr;
    }
    auto settings = std::make_shared<Settings>();
    // A context of its own, so the final HasErrors test judges this file alone and not errors the
    // caller had already collected.
    LoadContext inner(contentPath + ".json");
    DataNode root = doc.Root();
    auto read = [&](const char* key, auto& field) {
        DataNode n = root.Member(key);
        if (n.IsMissing()) return;
        inner.field = key;
        FieldCodec<std::decay_t<decltype(field)>>::Read(n, field, inner);
    };
    // Without this check a misspelt key would be skipped and its field would quietly keep the
    // default. A new field needs both an entry here and a read call below, or its key is rejected.
    for (const std::string& key : root.MemberNames()) {
        static const char* known[] = {"ropeElementDamping", "pullSpeed",        "fluid_capacity",
                                      "fluid_speed",        "showDotDuration",  "showDotYOffset",
                                      "removeDotDuration",  "dotsPanelPosition"};
        bool found = false;
        for (const char* k : known)
            found |= key == k;
        if (!found) {
            inner.field.clear();
            inner.Fail("unknown key \"" + key + "\"");
        }
    }
    read("ropeElementDamping", settings->ropeElementDamping);
    read("pullSpeed", settings->pullSpeed);
    read("fluid_capacity", settings->fluid_capacity);
    read("fluid_speed", settings->fluid_speed);
    read("showDotDuration", settings->showDotDuration);
    read("showDotYOffset", settings->showDotYOffset);
    read("removeDotDuration", settings->removeDotDuration);
    read("dotsPanelPosition", settings->dotsPanelPosition);
    for (const std::string& e : inner.Errors())
        ctx.Fail(e);
    // One bad key rejects the whole record; the caller gets null, not a half-read one.
    return inner.HasErrors() ? nullptr : settings;
}

bool FieldCodec<std::shared_ptr<const Settings>>::Read(const DataNode& n,
                                                       std::shared_ptr<const Settings>& out,
                                                       LoadContext& ctx) {
    if (!n.IsString()) return ctx.Fail("expected a settings path, found " + n.Describe()), false;
    out = Settings::Load(n.AsString(), ctx);
    return out != nullptr;
}

} // namespace rb
