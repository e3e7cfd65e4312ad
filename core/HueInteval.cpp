/*
 * Reads a hue range from an object node, member by member; a key that is absent leaves its bound
 * unchanged.
 */
#include "core/HueInteval.h"

namespace rb {

bool FieldCodec<HueInteval>::Read(const DataNode& n, HueInteval& out, LoadContext& ctx) {
    if (!n.IsObject()) return ctx.Fail("expected {\"min\", \"max\"}, found " + n.Describe()), false;
    bool ok = true;
    for (const std::string& key : n.MemberNames()) {
        // Read stands before `&& ok`, so later members are still read after one fails.
        if (key == "min")
            ok = FieldCodec<int>::Read(n.Member(key), out.min, ctx) && ok;
        else if (key == "max")
            ok = FieldCodec<int>::Read(n.Member(key), out.max, ctx) && ok;
        else
            ok = (ctx.Fail("unknown key \"" + key + "\""), false);
    }
    return ok;
}

} // namespace rb
