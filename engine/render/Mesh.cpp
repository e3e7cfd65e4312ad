/*
 * Holds a mesh's vertex arrays and index lists, reads them from JSON files and derives bounds,
 * normals and tangents. Replacing a stream or handing it out for editing raises its version
 * number, and comparing that with the version last uploaded shows what is stale. Bounds carry no
 * version and follow the positions only when recalculated. Load shares live meshes through a weak
 * cache, and ReadMesh fills a new mesh only after the whole file has passed its checks. The
 * derived data builds in order: tangents need normals, and normals need positions and indices.
 */
#include "engine/render/Mesh.h"

#include "engine/assets/Assets.h"
#include "engine/data/DataNode.h"
#include "engine/render/detail/GpuDevice.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace rb {

Mesh::~Mesh() { gpu::ReleaseMesh(gpu); }

// The GPU state and the versions are left out on purpose. The copy starts with its own empty
// GpuState, so two meshes never release the same buffers, and its versions start at 1 against an
// uploaded 0, so every stream counts as changed.
Mesh::Mesh(const Mesh& other)
    : positions(other.positions), colors(other.colors), uvs(other.uvs), normals(other.normals),
      tangents(other.tangents), subMeshes(other.subMeshes), bounds(other.bounds) {}

Mesh& Mesh::operator=(const Mesh& other) {
    if (this != &other) {
        positions = other.positions;
        colors = other.colors;
        uvs = other.uvs;
        normals = other.normals;
        tangents = other.tangents;
        subMeshes = other.subMeshes;
        bounds = other.bounds;
        // This mesh keeps its own GPU buffers, which still hold the old data, so all streams must
        // be marked as changed.
        TouchAll();
    }
    return *this;
}

void Mesh::TouchAll() {
    for (uint64_t& v : versions)
        ++v;
}

void Mesh::SetPositions(std::vector<Vec3> value) {
    positions = std::move(value);
    Touch(MeshStream::Positions);
}
void Mesh::SetColors(std::vector<Color> value) {
    colors = std::move(value);
    Touch(MeshStream::Colors);
}
void Mesh::SetUvs(std::vector<Vec2> value) {
    uvs = std::move(value);
    Touch(MeshStream::Uvs);
}
void Mesh::SetNormals(std::vector<Vec3> value) {
    normals = std::move(value);
    Touch(MeshStream::Normals);
}
void Mesh::SetTangents(std::vector<Vec4> value) {
    tangents = std::move(value);
    Touch(MeshStream::Tangents);
}
// The version rises when the reference is handed out, not when it is written through. Ask again
// for each round of edits: writes through a reference kept past an upload do not count as a
// change.
std::vector<Vec3>& Mesh::EditPositions() {
    Touch(MeshStream::Positions);
    return positions;
}
std::vector<Color>& Mesh::EditColors() {
    Touch(MeshStream::Colors);
    return colors;
}
std::vector<Vec2>& Mesh::EditUvs() {
    Touch(MeshStream::Uvs);
    return uvs;
}
std::vector<Vec3>& Mesh::EditNormals() {
    Touch(MeshStream::Normals);
    return normals;
}

// At least one submesh stays, so a count of 0 or -3 gives 1. Shrinking drops the index lists at
// the end, and growing adds empty ones.
void Mesh::SetSubMeshCount(int count) {
    subMeshes.resize(static_cast<size_t>(std::max(1, count)));
    Touch(MeshStream::Indices);
}

// A negative submesh is ignored. Setting submesh 3 on a mesh that has one grows the list to four,
// with 1 and 2 left empty.
void Mesh::SetIndices(std::vector<uint32_t> indices, int subMesh) {
    if (subMesh < 0) return;
    if (subMesh >= SubMeshCount()) subMeshes.resize(static_cast<size_t>(subMesh) + 1);
    subMeshes[subMesh] = std::move(indices);
    Touch(MeshStream::Indices);
}

// An out-of-range submesh gives a shared empty list. It is static because the method returns a
// reference, which must outlive the call.
const std::vector<uint32_t>& Mesh::Indices(int subMesh) const {
    static const std::vector<uint32_t> none;
    return subMesh >= 0 && subMesh < SubMeshCount() ? subMeshes[subMesh] : none;
}

void Mesh::Clear() {
    positions.clear();
    colors.clear();
    uvs.clear();
    normals.clear();
    tangents.clear();
    subMeshes.assign(1, {});
    bounds = {};
    TouchAll();
}

void Mesh::RecalculateBounds() {
    if (positions.empty()) {
        bounds = {};
        return;
    }
    // Starting from the first vertex rather than from zero keeps the origin out of the box when
    // the mesh lies away from it.
    Vec3 lo = positions[0], hi = positions[0];
    for (const Vec3& p : positions) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    bounds = Bounds::FromMinMax(lo, hi);
}

namespace {
// Calls f(a, b, c) for every whole triangle of every submesh whose indices are all in range.
template <class F>
void ForEachTriangle(const std::vector<std::vector<uint32_t>>& subMeshes, size_t count, F f) {
    // Writing i + 2 < size avoids size - 2, which would wrap round for an empty list. With five
    // indices only the first triple is visited.
    for (const std::vector<uint32_t>& indices : subMeshes)
        for (size_t i = 0; i + 2 < indices.size(); i += 3)
            if (indices[i] < count && indices[i + 1] < count && indices[i + 2] < count)
                f(indices[i], indices[i + 1], indices[i + 2]);
}

Vec3 NormalizedOr(const Vec3& v, const Vec3& fallback) {
    const float length = v.Length();
    return length > 1e-12f ? v / length : fallback;
}
} // namespace

// For (0,0,0), (0,1,0), (1,0,0), clockwise with y up, the cross product is (0, 0, -1): length 1
// for an area of 0.5. Vertices that share a position but not an index are summed apart, which
// keeps a hard edge between them.
void Mesh::RecalculateNormals() {
    std::vector<Vec3> sums(positions.size(), Vec3{});
    ForEachTriangle(subMeshes, positions.size(), [&](uint32_t a, uint32_t b, uint32_t c) {
        // Unnormalised: the cross product's length is twice the area, which is the weight.
        const Vec3 face = Vec3::Cross(positions[b] - positions[a], positions[c] - positions[a]);
        sums[a] += face;
        sums[b] += face;
        sums[c] += face;
    });
    // A vertex used by no triangle, or only by triangles without area, has a zero sum and takes
    // the fallback.
    for (Vec3& n : sums)
        n = NormalizedOr(n, {0, 0, -1});
    SetNormals(std::move(sums));
}

void Mesh::RecalculateTangents() {
    if (normals.size() != positions.size()) RecalculateNormals();
    std::vector<Vec3> along(positions.size(), Vec3{}), across(positions.size(), Vec3{});
    if (uvs.size() == positions.size())
        ForEachTriangle(subMeshes, positions.size(), [&](uint32_t a, uint32_t b, uint32_t c) {
            const Vec3 e1 = positions[b] - positions[a], e2 = positions[c] - positions[a];
            const Vec2 d1 = uvs[b] - uvs[a], d2 = uvs[c] - uvs[a];
            // Solves e1 = t * d1.x + s * d1.y and e2 = t * d2.x + s * d2.y for t and s, the
            // directions in which u and v grow. With e1 = (2,0,0), d1 = (1,0), e2 = (0,2,0) and d2
            // = (0,1), det is 1, t is (2,0,0) and s is (0,2,0). A det near zero means the uvs span
            // no area, and dividing by it would blow up the sums.
            const float det = d1.x * d2.y - d2.x * d1.y;
            if (std::abs(det) < 1e-12f) return;
            const float r = 1 / det;
            const Vec3 t = (e1 * d2.y - e2 * d1.y) * r, s = (e2 * d1.x - e1 * d2.x) * r;
            for (uint32_t v : {a, b, c}) {
                along[v] += t;
                across[v] += s;
            }
        });
    std::vector<Vec4> result(positions.size());
    for (size_t i = 0; i < positions.size(); ++i) {
        const Vec3 n = normals[i];
        // Gram-Schmidt against the normal; x when the uvs give no direction.
        Vec3 t = along[i] - n * Vec3::Dot(n, along[i]);
        // If the normal itself lies along x, this projection is zero too, and the next line falls
        // back to y.
        if (t.Length() < 1e-12f) t = Vec3{1, 0, 0} - n * n.x;
        t = NormalizedOr(t, {0, 1, 0});
        // With n = (0,0,-1) and t = (1,0,0) the cross product is (0,-1,0), so v growing along +y
        // gives w = -1. Without uvs the sum is zero and w is 1.
        const float w = Vec3::Dot(Vec3::Cross(n, t), across[i]) < 0 ? -1.0f : 1.0f;
        result[i] = {t.x, t.y, t.z, w};
    }
    SetTangents(std::move(result));
}

namespace {
bool ReadMesh(const std::string& file, std::string_view text, Mesh& mesh, std::string& error) {
    DataDocument doc;
    if (!doc.Parse(text, error)) {
        error = file + ": not valid JSON: " + error;
        return false;
    }
    LoadContext ctx(file);
    const DataNode root = doc.Root();
    if (!root.IsObject()) {
        error = file + ": expected a mesh object, found " + root.Describe();
        return false;
    }
    std::vector<Vec3> vertices, normals;
    std::vector<Vec2> uvs;
    std::vector<Color> colors;
    std::vector<int> triangles;
    for (const std::string& key : root.MemberNames()) {
        ctx.field = key;
        const DataNode n = root.Member(key);
        if (key == "vertices")
            FieldCodec<std::vector<Vec3>>::Read(n, vertices, ctx);
        else if (key == "normals")
            FieldCodec<std::vector<Vec3>>::Read(n, normals, ctx);
        else if (key == "uvs")
            FieldCodec<std::vector<Vec2>>::Read(n, uvs, ctx);
        else if (key == "colors")
            FieldCodec<std::vector<Color>>::Read(n, colors, ctx);
        else if (key == "triangles")
            FieldCodec<std::vector<int>>::Read(n, triangles, ctx);
        else
            ctx.Fail("unknown key \"" + key + "\"");
    }
    // An empty array passes, since these streams are optional.
    auto sameCount = [&](const char* name, size_t size) {
        ctx.field = name;
        if (size != 0 && size != vertices.size())
            ctx.Fail(Format("has {} items for {} vertices", size, vertices.size()));
    };
    sameCount("normals", normals.size());
    sameCount("uvs", uvs.size());
    sameCount("colors", colors.size());
    ctx.field = "triangles";
    if (triangles.size() % 3 != 0) ctx.Fail(Format("{} indices are not whole triangles", triangles.size()));
    // The sign is tested before the cast, as a negative int would turn into a huge size_t. One bad
    // index is enough to reject the file, so the loop stops there.
    for (int i : triangles)
        if (i < 0 || static_cast<size_t>(i) >= vertices.size()) {
            ctx.Fail(Format("the index {} is outside the {} vertices", i, vertices.size()));
            break;
        }
    if (ctx.HasErrors()) {
        error = ctx.Errors().front();
        return false;
    }
    // Nothing above has written to the mesh, so a rejected file leaves it unchanged. Positions and
    // indices must be in place before RecalculateNormals reads them.
    mesh.SetPositions(std::move(vertices));
    mesh.SetUvs(std::move(uvs));
    mesh.SetColors(std::move(colors));
    mesh.SetIndices({triangles.begin(), triangles.end()});
    if (normals.empty())
        mesh.RecalculateNormals();
    else
        mesh.SetNormals(std::move(normals));
    mesh.RecalculateBounds();
    return true;
}
} // namespace

// The cache holds weak pointers, so it keeps no mesh alive: once the last user lets go, the next
// call reads the file again and replaces the entry. Failures are not cached, so a later call
// retries.
std::shared_ptr<Mesh> Mesh::Load(std::string_view path, std::string& error) {
    static std::map<std::string, std::weak_ptr<Mesh>, std::less<>> cache;
    if (auto it = cache.find(path); it != cache.end())
        if (auto alive = it->second.lock()) return alive;
    const std::string file = std::string(path) + ".json";
    std::string text;
    if (!Assets::ReadText(file, text, error)) return nullptr;
    auto mesh = std::make_shared<Mesh>();
    if (!ReadMesh(file, text, *mesh, error)) return nullptr;
    cache[std::string(path)] = mesh;
    return mesh;
}

// Null is a valid value and clears the field. A value of the wrong type leaves the field as it
// was, while a failed load sets it to null.
bool FieldCodec<std::shared_ptr<Mesh>>::Read(const DataNode& n, std::shared_ptr<Mesh>& out,
                                             LoadContext& ctx) {
    if (n.IsNull()) {
        out.reset();
        return true;
    }
    if (!n.IsString()) return ctx.Fail("expected a mesh path, found " + n.Describe()), false;
    std::string error;
    out = Mesh::Load(n.AsString(), error);
    if (!out) ctx.Fail(error);
    return out != nullptr;
}

} // namespace rb
