/*
 * Cuts sprites out of textures and works out the outline physics uses. Load takes a content path,
 * gets the texture and optional settings, and passes both to Create, which fits the rect into the
 * texture, traces an outline unless one is given, and converts it from texels to world units
 * around the pivot. Sprites loaded by path are shared through a cache that does not keep them
 * alive; the scene field codec goes through Load too.
 */
#include "engine/render/Sprite.h"

#include "engine/assets/Assets.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <map>

namespace rb {

namespace {

// Convex hull (Andrew's monotone chain) of the corners of every texel with enough alpha:
// a shape physics can use as it stands, counter-clockwise.
std::vector<Vec2> TraceOutline(const Texture& texture, const Rect& rect) {
    std::vector<Vec2> points;
    const int x0 = static_cast<int>(rect.x), y0 = static_cast<int>(rect.y);
    const int w = static_cast<int>(rect.width), h = static_cast<int>(rect.height);
    for (int y = 0; y < h; ++y) {
        int first = -1, last = -1;
        for (int x = 0; x < w; ++x)
            if (texture.GetPixel(x0 + x, y0 + y).a > 0.1f) {
                if (first < 0) first = x;
                last = x;
            }
        if (first < 0) continue;
        // Only the row's outermost opaque texels can touch the hull, so the ones between are
        // ignored. Both edges of each texel are added: texel (2, 3) alone gives (2, 3), (2, 4),
        // (3, 3) and (3, 4).
        points.push_back({float(first), float(y)});
        points.push_back({float(first), float(y + 1)});
        points.push_back({float(last + 1), float(y)});
        points.push_back({float(last + 1), float(y + 1)});
    }
    // A row adds four points or none, so this is the fully transparent case: the whole rect
    // becomes the outline.
    if (points.size() < 3) return {{0, 0}, {float(w), 0}, {float(w), float(h)}, {0, float(h)}};
    std::sort(points.begin(), points.end(),
              [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    points.erase(std::unique(points.begin(), points.end()), points.end());
    std::vector<Vec2> hull(points.size() * 2);
    size_t k = 0;
    auto turn = [](Vec2 o, Vec2 a, Vec2 b) { return Vec2::Cross(a - o, b - o); };
    for (const Vec2& p : points) {
        // Dropping the last point on a clockwise or straight turn leaves corners only, so points
        // along an edge vanish.
        while (k >= 2 && turn(hull[k - 2], hull[k - 1], p) <= 0)
            --k;
        hull[k++] = p;
    }
    // The way back builds the upper side. The lower limit stops the popping from eating into the
    // finished lower side, whose last point is where this one starts.
    for (size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && turn(hull[k - 2], hull[k - 1], points[i]) <= 0)
            --k;
        hull[k++] = points[i];
    }
    // The walk ends on the point it began with, so the repeated last one is cut.
    hull.resize(k - 1);
    return hull;
}

bool ReadSettings(const std::string& file, const std::string& text, SpriteSettings& s, std::string& error) {
    DataDocument doc;
    if (!doc.Parse(text, error)) {
        error = file + ": not valid JSON: " + error;
        return false;
    }
    LoadContext ctx(file);
    DataNode root = doc.Root();
    if (!root.IsObject()) ctx.Fail("expected an object of sprite settings, found " + root.Describe());
    for (const std::string& key : root.MemberNames()) {
        ctx.field = key;
        DataNode n = root.Member(key);
        float v[4];
        size_t read = 0;
        if (key == "rect") {
            if (detail::ReadFloats(n, v, 4, 0, read, ctx, "[x, y, width, height]"))
                s.rect = {v[0], v[1], v[2], v[3]};
        } else if (key == "pivot") {
            FieldCodec<Vec2>::Read(n, s.pivot, ctx);
        } else if (key == "pixelsPerUnit") {
            if (FieldCodec<float>::Read(n, s.pixelsPerUnit, ctx) && s.pixelsPerUnit <= 0)
                ctx.Fail("pixelsPerUnit must be positive");
        } else if (key == "border") {
            if (detail::ReadFloats(n, v, 4, 0, read, ctx, "[left, bottom, right, top]"))
                s.border = {v[0], v[1], v[2], v[3]};
        } else if (key == "outline") {
            FieldCodec<std::vector<Vec2>>::Read(n, s.outline, ctx);
        } else {
            ctx.Fail("unknown key \"" + key + "\"");
        }
    }
    if (ctx.HasErrors()) {
        error = ctx.Errors().front();
        return false;
    }
    return true;
}

} // namespace

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, const SpriteSettings& s) {
    std::shared_ptr<Sprite> sprite(new Sprite());
    if (!texture) texture = Texture::White();
    Rect rect = s.rect;
    const float tw = float(texture->Width()), th = float(texture->Height());
    if (rect.width <= 0 || rect.height <= 0) rect = {0, 0, tw, th};
    rect.x = std::clamp(rect.x, 0.0f, tw - 1);
    rect.y = std::clamp(rect.y, 0.0f, th - 1);
    // x and y are already inside the texture, so at least one texel remains. On a 64 wide texture
    // a rect with x 50 and width 20 is cut to width 14.
    rect.width = std::clamp(rect.width, 1.0f, tw - rect.x);
    rect.height = std::clamp(rect.height, 1.0f, th - rect.y);
    sprite->texture = std::move(texture);
    sprite->rect = rect;
    sprite->pivot = s.pivot;
    // Code can pass settings that never went through ReadSettings, which refuses values of zero or
    // less; the divisions by it need a positive one.
    sprite->pixelsPerUnit = s.pixelsPerUnit > 0 ? s.pixelsPerUnit : 1;
    sprite->border = s.border;
    std::vector<Vec2> texels = s.outline.empty() ? TraceOutline(*sprite->texture, rect) : s.outline;
    // A 32 by 64 rect with pivot (0.5, 0) has its origin at (16, 0); at 16 pixels per unit the
    // texel corner (0, 64) lands at (-1, 4).
    const Vec2 origin{rect.width * s.pivot.x, rect.height * s.pivot.y};
    for (Vec2 p : texels)
        sprite->outline.push_back((p - origin) / sprite->pixelsPerUnit);
    return sprite;
}

std::shared_ptr<Sprite> Sprite::Load(std::string_view path, std::string& error) {
    static std::map<std::string, std::weak_ptr<Sprite>, std::less<>> cache;
    // An expired entry counts as absent: the files are read again and the entry is overwritten
    // below. Failures are not cached, so a later call tries again.
    if (auto it = cache.find(path); it != cache.end())
        if (auto alive = it->second.lock()) return alive;
    const std::string base(path);
    auto texture = Texture::Load(base + ".png", error);
    if (!texture) return nullptr;
    SpriteSettings settings;
    std::string text;
    if (Assets::Exists(base + ".json")) {
        if (!Assets::ReadText(base + ".json", text, error)) return nullptr;
        if (!ReadSettings(base + ".json", text, settings, error)) return nullptr;
    }
    auto sprite = Create(std::move(texture), settings);
    sprite->path = base;
    cache[base] = sprite;
    return sprite;
}

Bounds Sprite::LocalBounds() const {
    const Vec2 size = Size();
    const Vec2 lo{-size.x * pivot.x, -size.y * pivot.y};
    return Bounds::FromMinMax(Vec3(lo), Vec3(lo + size));
}

Vec4 Sprite::UvRect() const {
    const float tw = float(texture->Width()), th = float(texture->Height());
    return {rect.x / tw, rect.y / th, (rect.x + rect.width) / tw, (rect.y + rect.height) / th};
}

bool FieldCodec<std::shared_ptr<Sprite>>::Read(const DataNode& n, std::shared_ptr<Sprite>& out,
                                               LoadContext& ctx) {
    if (n.IsNull()) {
        out.reset();
        return true;
    }
    if (!n.IsString())
        return ctx.Fail("expected a sprite path such as \"images/box\", found " + n.Describe()), false;
    std::string error;
    out = Sprite::Load(n.AsString(), error);
    if (!out) return ctx.Fail(error), false;
    return true;
}

} // namespace rb
