#pragma once

#include "engine/scene/FieldCodec.h"

#include <string>
#include <type_traits>

namespace rb {

// One member of a plain record, read from the key of the same name.
template <class R, class M> struct RecordMember {
    const char* name;
    M R::*member;
};
// Spelt out for compilers that do not deduce an aggregate's arguments (clang 14).
template <class R, class M> RecordMember(const char*, M R::*) -> RecordMember<R, M>;

// Reads a plain record kept by value in a component (a settings struct) from an object whose keys
// are its members' names. A missing key keeps the member's value; an unknown key is an error.
// Specialise FieldCodec<R> with: return ReadRecord(n, out, ctx, RecordMember{"a", &R::a}, ...);
template <class R, class... M>
bool ReadRecord(const DataNode& n, R& out, LoadContext& ctx, const RecordMember<R, M>&... members) {
    if (!n.IsObject()) return ctx.Fail("expected an object, found " + n.Describe()), false;
    const std::string field = ctx.field;
    bool ok = true;
    for (const std::string& key : n.MemberNames()) {
        if (!((key == members.name) || ...)) {
            ctx.Fail(Format("unknown member \"{}\"", key));
            ok = false;
        }
    }
    auto read = [&](const auto& m) {
        DataNode value = n.Member(m.name);
        if (value.IsMissing()) return;
        ctx.field = field + "." + m.name;
        using Member = std::remove_cvref_t<decltype(out.*(m.member))>;
        ok = FieldCodec<Member>::Read(value, out.*(m.member), ctx) && ok;
        ctx.field = field;
    };
    (read(members), ...);
    return ok;
}

} // namespace rb
