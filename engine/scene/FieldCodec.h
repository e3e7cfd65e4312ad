#pragma once

#include "engine/core/Format.h"
#include "engine/core/Handle.h"
#include "engine/data/DataNode.h"
#include "engine/math/Color.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/Object.h"

#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace rb {

// Names of an enum's values for scene files. Specialise with
//   static constexpr std::pair<const char*, E> values[] = {{"Linear", E::Linear}, ...};
template <class E> struct EnumNames;

// Reads one field value from a data file. Each Read reports its own errors through ctx.Fail and
// returns false. Remap moves references into a cloned subtree. Specialise for new field types.
template <class T, class Enable = void> struct FieldCodec;

template <> struct FieldCodec<bool> {
    static bool Read(const DataNode& n, bool& out, LoadContext& ctx) {
        if (!n.IsBool()) return ctx.Fail("expected true or false, found " + n.Describe()), false;
        out = n.AsBool();
        return true;
    }
};

template <class T> struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static bool Read(const DataNode& n, T& out, LoadContext& ctx) {
        if (!n.IsInteger()) return ctx.Fail("expected an integer, found " + n.Describe()), false;
        int64_t v = n.AsInt();
        // Compare as unsigned only when v is not negative: -1 must not wrap to a huge value.
        if (v < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
            (v > 0 && static_cast<uint64_t>(v) > static_cast<uint64_t>(std::numeric_limits<T>::max())))
            return ctx.Fail(Format("the integer {} is out of range", v)), false;
        out = static_cast<T>(v);
        return true;
    }
};

template <class T> struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static bool Read(const DataNode& n, T& out, LoadContext& ctx) {
        if (!n.IsNumber()) return ctx.Fail("expected a number, found " + n.Describe()), false;
        out = static_cast<T>(n.AsDouble());
        return true;
    }
};

template <> struct FieldCodec<std::string> {
    static bool Read(const DataNode& n, std::string& out, LoadContext& ctx) {
        if (!n.IsString()) return ctx.Fail("expected a string, found " + n.Describe()), false;
        out = n.AsString();
        return true;
    }
};

template <class E> struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static bool Read(const DataNode& n, E& out, LoadContext& ctx) {
        std::string names;
        for (const auto& [name, value] : EnumNames<E>::values) {
            if (n.IsString() && n.AsString() == name) {
                out = value;
                return true;
            }
            names += names.empty() ? name : std::string(", ") + name;
        }
        ctx.Fail("expected one of " + names + ", found " + n.Describe());
        return false;
    }
};

namespace detail {
// Reads an array of exactly `count` numbers (or `alt` numbers when alt > 0).
bool ReadFloats(const DataNode& n, float* out, size_t count, size_t alt, size_t& read, LoadContext& ctx,
                const char* expected);
} // namespace detail

template <> struct FieldCodec<Vec2> {
    static bool Read(const DataNode& n, Vec2& out, LoadContext& ctx) {
        float v[2];
        size_t read;
        if (!detail::ReadFloats(n, v, 2, 0, read, ctx, "an array of 2 numbers")) return false;
        out = {v[0], v[1]};
        return true;
    }
};

template <> struct FieldCodec<Vec3> {
    // [x, y] leaves z at 0.
    static bool Read(const DataNode& n, Vec3& out, LoadContext& ctx) {
        float v[3] = {0, 0, 0};
        size_t read;
        if (!detail::ReadFloats(n, v, 3, 2, read, ctx, "an array of 2 or 3 numbers")) return false;
        out = {v[0], v[1], v[2]};
        return true;
    }
};

template <> struct FieldCodec<Quat> {
    // Three numbers are Euler degrees; four are x, y, z, w.
    static bool Read(const DataNode& n, Quat& out, LoadContext& ctx) {
        float v[4];
        size_t read;
        if (!detail::ReadFloats(n, v, 4, 3, read, ctx, "an array of 3 Euler angles or 4 quaternion numbers"))
            return false;
        out = read == 3 ? Quat::Euler(v[0], v[1], v[2]) : Quat{v[0], v[1], v[2], v[3]}.Normalized();
        return true;
    }
};

template <> struct FieldCodec<Color> {
    // [r, g, b], [r, g, b, a] in 0..1, or "#RRGGBB[AA]".
    static bool Read(const DataNode& n, Color& out, LoadContext& ctx) {
        if (n.IsString()) {
            if (Color::FromHex(n.AsString().c_str(), out)) return true;
            return ctx.Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found " + n.Describe()), false;
        }
        float v[4] = {1, 1, 1, 1};
        size_t read;
        if (!detail::ReadFloats(n, v, 4, 3, read, ctx, "a colour [r, g, b(, a)] or \"#RRGGBB\""))
            return false;
        out = {v[0], v[1], v[2], v[3]};
        return true;
    }
};

template <class T> struct FieldCodec<std::vector<T>> {
    static bool Read(const DataNode& n, std::vector<T>& out, LoadContext& ctx) {
        if (!n.IsArray()) return ctx.Fail("expected an array, found " + n.Describe()), false;
        // Read in place: deferred references keep pointers to the items.
        out.assign(n.Size(), T{});
        std::string field = ctx.field;
        bool ok = true;
        for (size_t i = 0; i < n.Size(); ++i) {
            ctx.field = Format("{}[{}]", field, i);
            ok = FieldCodec<T>::Read(n[i], out[i], ctx) && ok;
        }
        ctx.field = field;
        return ok;
    }
    static void Remap(std::vector<T>& value, const RemapTable& table) {
        if constexpr (requires(T & t) { FieldCodec<T>::Remap(t, table); })
            for (T& item : value)
                FieldCodec<T>::Remap(item, table);
    }
};

namespace detail {
// Resolves an object path later and hands the object to `assign`; fails on a dangling path.
void DeferObjectReference(const DataNode& n, LoadContext& ctx, std::function<bool(Object*)> assign,
                          const char* expectedKind);
} // namespace detail

template <class T> struct FieldCodec<Handle<T>> {
    // An object path "Root/Child"; for a component type, the first such component on that object.
    static bool Read(const DataNode& n, Handle<T>& out, LoadContext& ctx) {
        if (n.IsNull()) {
            out.Reset();
            return true;
        }
        Handle<T>* target = &out;
        detail::DeferObjectReference(
            n, ctx,
            [target](Object* o) {
                if constexpr (std::is_same_v<T, Object>) {
                    *target = Handle<Object>(o);
                    return true;
                } else {
                    T* c = o->GetComponent<T>();
                    *target = Handle<T>(c);
                    return c != nullptr;
                }
            },
            std::is_same_v<T, Object> ? "object" : "object with the component");
        return true;
    }
    static void Remap(Handle<T>& value, const RemapTable& table) {
        if (T* current = value.Get()) {
            auto it = table.find(current);
            if (it != table.end()) value = Handle<T>(static_cast<T*>(it->second));
        }
    }
};

} // namespace rb
