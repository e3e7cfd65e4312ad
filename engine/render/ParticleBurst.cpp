/*
 * Reads a burst from an object with the optional keys "time" and "count"; an absent key leaves
 * that member of the output as it was.
 */
#include "engine/render/ParticleBurst.h"

namespace rb {

bool FieldCodec<ParticleBurst>::Read(const DataNode& n, ParticleBurst& out, LoadContext& ctx) {
    if (!n.IsObject())
        return ctx.Fail("expected a burst {\"time\", \"count\"}, found " + n.Describe()), false;
    bool ok = true;
    for (const std::string& key : n.MemberNames()) {
        // Reading before testing ok lets later keys still report their errors after one has
        // failed.
        if (key == "time")
            ok = FieldCodec<float>::Read(n.Member(key), out.time, ctx) && ok;
        else if (key == "count")
            ok = FieldCodec<int>::Read(n.Member(key), out.count, ctx) && ok;
        else
            ok = (ctx.Fail("unknown burst key \"" + key + "\""), false);
    }
    if (ok && (out.count < 0 || out.time < 0))
        return ctx.Fail("a burst's time and count cannot be negative"), false;
    return ok;
}

} // namespace rb
