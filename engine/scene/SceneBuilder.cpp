/*
 * Turns the JSON text of a scene or prefab into detached object trees. BuildObject reads one entry
 * and calls itself for the children; a "prefab" key makes it parse another file with a LoadContext
 * of its own. The context carries the current object path and field for the error messages, so
 * both must be set before a read and restored after it. Most errors are collected while reading
 * goes on, and Finish resolves references and hands the trees over only if there were none.
 */
#include "engine/scene/SceneBuilder.h"

#include "engine/assets/Assets.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Object.h"

#include <unordered_set>

namespace rb {

namespace {
// A scene's file counts as depth 0 and each nested prefab adds one. A file at depth 8 is still
// read, but a "prefab" key inside it fails, which ends the recursion of a prefab that holds
// itself.
constexpr int kMaxPrefabDepth = 8;
// A key read by BuildObject or ReadObjectKeys must be listed here as well, or it is reported as
// unknown.
const std::unordered_set<std::string> kObjectKeys = {
    "name", "active", "layer", "tag", "position", "rotation", "scale", "components", "children", "prefab"};

// Runs the file's deferred reference resolution and hands over its roots, or none on any error.
bool Finish(LoadContext& ctx, std::vector<std::unique_ptr<Object>>& built,
            std::vector<std::unique_ptr<Object>>& roots, std::vector<std::string>& errors) {
    // An entry that could not be built is null. It has already reported an error, so the check
    // below returns before a null could be handed over.
    for (auto& r : built)
        if (r) ctx.roots.push_back(r.get());
    // Resolvers run only on an error-free tree, and may report errors themselves, hence the second
    // check. On failure the trees stay in built and are freed with it by the caller.
    if (!ctx.HasErrors()) ctx.RunDeferred();
    if (ctx.HasErrors()) {
        errors.insert(errors.end(), ctx.Errors().begin(), ctx.Errors().end());
        return false;
    }
    for (auto& r : built)
        roots.push_back(std::move(r));
    return true;
}
} // namespace

bool SceneBuilder::BuildScene(const std::string& file, std::string_view text,
                              std::vector<std::unique_ptr<Object>>& roots, std::vector<std::string>& errors) {
    DataDocument doc;
    std::string parseError;
    if (!doc.Parse(text, parseError)) {
        errors.push_back(file + ": not valid JSON: " + parseError);
        return false;
    }
    LoadContext ctx(file);
    DataNode root = doc.Root();
    if (!root.IsObject()) {
        ctx.Fail("expected {\"objects\": [...]}, found " + root.Describe());
    } else {
        for (const std::string& key : root.MemberNames())
            if (key != "objects") ctx.Fail("unknown key \"" + key + "\"");
    }
    DataNode list = root.Member("objects");
    if (!list.IsArray()) ctx.Fail("expected \"objects\" to be an array, found " + list.Describe());
    std::vector<std::unique_ptr<Object>> built;
    for (size_t i = 0; i < list.Size(); ++i) {
        // Each top-level entry starts a new path, so its errors are not prefixed with another
        // root's name.
        ctx.objectPath.clear();
        built.push_back(BuildObject(list[i], ctx, nullptr, 0));
    }
    return Finish(ctx, built, roots, errors);
}

std::unique_ptr<Object> SceneBuilder::BuildPrefab(const std::string& file, std::string_view text,
                                                  std::vector<std::string>& errors) {
    return BuildPrefabDocument(file, text, 0, errors);
}

std::unique_ptr<Object> SceneBuilder::BuildPrefabDocument(const std::string& file, std::string_view text,
                                                          int depth, std::vector<std::string>& errors) {
    DataDocument doc;
    std::string parseError;
    if (!doc.Parse(text, parseError)) {
        errors.push_back(file + ": not valid JSON: " + parseError);
        return nullptr;
    }
    // A prefab resolves its own references, against its own root.
    LoadContext ctx(file);
    // The depth travels through the context, where BuildPrefabInstance tests it before it opens
    // another file.
    ctx.prefabDepth = depth;
    DataNode root = doc.Root();
    for (const std::string& key : root.MemberNames())
        if (key != "object") ctx.Fail("unknown key \"" + key + "\"");
    DataNode objectNode = root.Member("object");
    std::vector<std::unique_ptr<Object>> built;
    if (!objectNode.IsObject())
        ctx.Fail("expected {\"object\": {...}}, found " + root.Describe());
    else
        built.push_back(BuildObject(objectNode, ctx, nullptr, 0));
    std::vector<std::unique_ptr<Object>> roots;
    if (!Finish(ctx, built, roots, errors)) return nullptr;
    // Finish succeeds only when the object was built, so there is exactly one root here.
    return std::move(roots.front());
}

std::unique_ptr<Object> SceneBuilder::BuildPrefabInstance(const std::string& path, LoadContext& ctx) {
    if (ctx.prefabDepth >= kMaxPrefabDepth) {
        ctx.Fail("prefabs nest deeper than " + std::to_string(kMaxPrefabDepth) +
                 " (a prefab that holds itself?)");
        return nullptr;
    }
    std::string text, error;
    if (!Assets::ReadText(path + ".json", text, error)) {
        ctx.Fail("prefab \"" + path + "\": " + error);
        return nullptr;
    }
    std::vector<std::string> errors;
    // The nested file is finished completely, references included, before the outer entry is
    // applied to it. Its errors are repeated in the outer context, so a broken inner prefab makes
    // the outer file fail too.
    std::unique_ptr<Object> object = BuildPrefabDocument(path + ".json", text, ctx.prefabDepth + 1, errors);
    for (const std::string& e : errors)
        ctx.Fail("in prefab: " + e);
    return object;
}

std::unique_ptr<Object> SceneBuilder::BuildObject(const DataNode& node, LoadContext& ctx, Object* parent,
                                                  int depth) {
    std::string parentPath = ctx.objectPath;
    ctx.field.clear();
    if (!node.IsObject()) {
        ctx.Fail("expected an object, found " + node.Describe());
        return nullptr;
    }
    DataNode nameNode = node.Member("name");
    DataNode prefabNode = node.Member("prefab");
    std::unique_ptr<Object> object;
    if (!prefabNode.IsMissing()) {
        if (!prefabNode.IsString()) {
            ctx.field = "prefab";
            ctx.Fail("expected a prefab path, found " + prefabNode.Describe());
            ctx.field.clear();
        } else {
            object = BuildPrefabInstance(prefabNode.AsString(), ctx);
        }
    }
    if (!object) {
        if (!nameNode.IsString() && prefabNode.IsMissing()) {
            ctx.Fail("an object needs a \"name\" string, found " + nameNode.Describe());
        }
        object = Object::MakeDetached(nameNode.IsString() ? nameNode.AsString() : "?");
    }
    // For a prefab instance the entry's name replaces the one from the prefab file.
    if (nameNode.IsString()) object->SetName(nameNode.AsString());
    ctx.objectPath = parentPath + "/" + object->Name();
    // Linked before the parent's list owns the object, so its path and root can already be found
    // while its components are read.
    object->parent = parent;

    for (const std::string& key : node.MemberNames())
        if (!kObjectKeys.count(key)) {
            ctx.field.clear();
            ctx.Fail("unknown key \"" + key + "\"");
        }
    // On a prefab instance these keys replace single values, while the entry's components and
    // children are added to those the prefab brought.
    ReadObjectKeys(node, *object, ctx);
    ReadComponents(node.Member("components"), *object, ctx);

    DataNode children = node.Member("children");
    if (!children.IsMissing() && !children.IsArray()) {
        ctx.field = "children";
        ctx.Fail("expected an array, found " + children.Describe());
    }
    std::string ownPath = ctx.objectPath;
    // Top-level objects have depth 0, so an object at depth kMaxObjectDepth - 1 may exist but have
    // no children. Counting starts again inside each prefab file.
    if (children.Size() > 0 && depth + 1 >= kMaxObjectDepth) {
        ctx.field = "children";
        ctx.Fail("objects nest deeper than " + std::to_string(kMaxObjectDepth));
    } else {
        for (size_t i = 0; i < children.Size(); ++i) {
            ctx.objectPath = ownPath;
            if (auto child = BuildObject(children[i], ctx, object.get(), depth + 1))
                object->children.push_back(std::move(child));
        }
    }
    // Gives the caller its own path back, so later errors are not reported under this object.
    ctx.objectPath = parentPath;
    ctx.field.clear();
    return object;
}

void SceneBuilder::ReadObjectKeys(const DataNode& node, Object& object, LoadContext& ctx) {
    // A missing key leaves the object untouched, which keeps a default or a value from the prefab.
    // The field name is set only while apply runs, for its error messages.
    auto read = [&](const char* key, auto&& apply) {
        DataNode n = node.Member(key);
        if (n.IsMissing()) return;
        ctx.field = key;
        apply(n);
        ctx.field.clear();
    };
    read("active", [&](const DataNode& n) {
        bool active = true;
        if (FieldCodec<bool>::Read(n, active, ctx)) object.activeSelf = active;
    });
    read("tag", [&](const DataNode& n) {
        std::string tag;
        if (FieldCodec<std::string>::Read(n, tag, ctx)) object.SetTag(tag);
    });
    // Accepts a layer name or a number. A negative result from the name lookup means that the name
    // is unknown.
    read("layer", [&](const DataNode& n) {
        if (n.IsString()) {
            int layer = Layers::NameToLayer(n.AsString());
            if (layer < 0)
                ctx.Fail("unknown layer " + n.Describe());
            else
                object.SetLayer(layer);
            return;
        }
        int layer = 0;
        if (!FieldCodec<int>::Read(n, layer, ctx)) return;
        if (layer < 0 || layer > 31)
            ctx.Fail("a layer number is 0 to 31");
        else
            object.SetLayer(layer);
    });
    read("position", [&](const DataNode& n) {
        Vec3 p;
        if (FieldCodec<Vec3>::Read(n, p, ctx)) object.GetTransform().SetLocalPosition(p);
    });
    read("rotation", [&](const DataNode& n) {
        Quat q;
        if (n.IsNumber())
            q = Quat::Euler(0, 0, static_cast<float>(n.AsDouble())); // a 2D angle
        else if (!FieldCodec<Quat>::Read(n, q, ctx))
            return;
        object.GetTransform().SetLocalRotation(q);
    });
    read("scale", [&](const DataNode& n) {
        // A single 2 scales all axes to (2, 2, 2), and [2, 3] becomes (2, 3, 1), leaving depth
        // unscaled. Any other form is read as a Vec3, and if that fails the old scale stays.
        Vec3 s{1, 1, 1};
        if (n.IsNumber()) {
            float k = static_cast<float>(n.AsDouble());
            s = {k, k, k};
        } else if (n.IsArray() && n.Size() == 2) {
            Vec2 v;
            if (!FieldCodec<Vec2>::Read(n, v, ctx)) return;
            s = {v.x, v.y, 1};
        } else if (!FieldCodec<Vec3>::Read(n, s, ctx)) {
            return;
        }
        object.GetTransform().SetLocalScale(s);
    });
}

void SceneBuilder::ReadComponents(const DataNode& list, Object& object, LoadContext& ctx) {
    if (list.IsMissing()) return;
    if (!list.IsArray()) {
        ctx.field = "components";
        ctx.Fail("expected an array, found " + list.Describe());
        ctx.field.clear();
        return;
    }
    // A bad entry is reported by its index, such as "components[2]", and skipped, so the ones
    // after it are still checked.
    for (size_t i = 0; i < list.Size(); ++i) {
        DataNode entry = list[i];
        ctx.field = "components[" + std::to_string(i) + "]";
        if (!entry.IsObject()) {
            ctx.Fail("expected a component {\"type\": ...}, found " + entry.Describe());
            continue;
        }
        DataNode typeNode = entry.Member("type");
        const ComponentType* type =
            typeNode.IsString() ? ComponentRegistry::Instance().Find(typeNode.AsString()) : nullptr;
        if (!type) {
            ctx.Fail(typeNode.IsString()
                         ? "unknown component type " + typeNode.Describe()
                         : "a component needs a \"type\" string, found " + typeNode.Describe());
            continue;
        }
        std::unique_ptr<Component> component = type->create();
        for (const std::string& key : entry.MemberNames()) {
            if (key == "type") continue;
            // From here on errors name the type and key instead of the index.
            ctx.field = type->name + "." + key;
            DataNode value = entry.Member(key);
            // Belongs to every component rather than to the registered fields, so it is handled
            // before the field lookup.
            if (key == "enabled") {
                bool enabled = true;
                if (FieldCodec<bool>::Read(value, enabled, ctx)) component->enabled = enabled;
                continue;
            }
            const FieldInfo* field = type->FindField(key);
            if (!field) {
                ctx.Fail("unknown field \"" + key + "\"");
                continue;
            }
            field->read(*component, value, ctx);
        }
        // Attached only after its fields are read. The object is still inactive at this point, so
        // Awake waits until the finished tree is placed in a live scene.
        object.Attach(std::move(component));
    }
    ctx.field.clear();
}

} // namespace rb
