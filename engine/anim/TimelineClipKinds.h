/*
 * Keeps a factory and a list of type-erased field functions for each kind name. Add stores the
 * factory and returns a builder, whose Field calls turn member pointers into read, copy and remap
 * functions. Users then find a kind by name, create an asset and run those functions on it without
 * knowing its type. The functions cast the base asset to T unchecked, so they must be given only
 * assets of the kind they belong to.
 */
#pragma once

#include "engine/anim/TimelineClipAsset.h"
#include "engine/scene/FieldCodec.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace rb {

// Timeline clip kinds by name, each with the fields a scene may set; the same declaration reads,
// copies and re-targets a clip, as the component registry does for components.
class TimelineClipKinds {
public:
    struct Field {
        std::string name;
        std::function<bool(TimelineClipAsset&, const DataNode&, LoadContext&)> read;
        std::function<void(TimelineClipAsset&, const TimelineClipAsset&)> copy;
        // Empty when the field's type has nothing to re-target, so test it before calling.
        std::function<void(TimelineClipAsset&, const RemapTable&)> remap;
    };
    struct Kind {
        std::string name;
        std::function<std::unique_ptr<TimelineClipAsset>()> create;
        std::vector<Field> fields;
        const Field* FindField(std::string_view fieldName) const;
    };

    // Refers to the Kind held by the registry and appends to it directly; there is no closing call
    // to make.
    template <class T> class Builder {
    public:
        explicit Builder(Kind& kind) : kind(kind) {}
        template <class M, class C> Builder& Field(std::string name, M C::*member) {
            // C can differ from T because a pointer to an inherited member has the base class in
            // its type; this admits such members and rejects unrelated classes.
            static_assert(std::is_base_of_v<C, T>);
            // The qualified name is needed because plain Field means this method inside the
            // builder.
            TimelineClipKinds::Field f;
            f.name = std::move(name);
            // The member pointer is captured by value, as the stored function outlives this call.
            f.read = [member](TimelineClipAsset& a, const DataNode& n, LoadContext& ctx) {
                return FieldCodec<M>::Read(n, static_cast<T&>(a).*member, ctx);
            };
            f.copy = [member](TimelineClipAsset& dst, const TimelineClipAsset& src) {
                static_cast<T&>(dst).*member = static_cast<const T&>(src).*member;
            };
            // Decided at compile time: the function is made only if the codec of M accepts a Remap
            // call with these arguments.
            if constexpr (requires(M & m, const RemapTable& t) { FieldCodec<M>::Remap(m, t); })
                f.remap = [member](TimelineClipAsset& a, const RemapTable& t) {
                    FieldCodec<M>::Remap(static_cast<T&>(a).*member, t);
                };
            kind.fields.push_back(std::move(f));
            return *this;
        }

    private:
        Kind& kind;
    };

    static TimelineClipKinds& Instance();
    // Registering a name again starts the kind afresh.
    template <class T> Builder<T> Add(std::string name) {
        static_assert(std::is_base_of_v<TimelineClipAsset, T>);
        // The factory's result converts to a pointer to the base, whose virtual destructor makes
        // deleting the T through it correct.
        Kind& kind = Insert(std::move(name), [] { return std::make_unique<T>(); });
        return Builder<T>(kind);
    }
    const Kind* Find(std::string_view name) const;

private:
    Kind& Insert(std::string name, std::function<std::unique_ptr<TimelineClipAsset>()> create);
    std::unordered_map<std::string, std::unique_ptr<Kind>> kinds;
};

} // namespace rb
