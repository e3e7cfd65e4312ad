/*
 * Reads padding from a data object whose members name the sides, and reports names it does not
 * know.
 */
#include "engine/ui/RectOffset.h"

namespace rb {

// A side that is not named keeps the value out already had.
bool FieldCodec<RectOffset>::Read(const DataNode& n, RectOffset& out, LoadContext& ctx) {
    if (!n.IsObject())
        return ctx.Fail("expected {\"left\", \"right\", \"top\", \"bottom\"}, found " + n.Describe()), false;
    bool ok = true;
    for (const std::string& key : n.MemberNames()) {
        float* side = key == "left"     ? &out.left
                      : key == "right"  ? &out.right
                      : key == "top"    ? &out.top
                      : key == "bottom" ? &out.bottom
                                        : nullptr;
        if (!side) {
            ctx.Fail("unknown padding side \"" + key + "\"");
            ok = false;
            continue;
        }
        // Read stands before "&& ok" so that the remaining sides are still read and checked after
        // an earlier one has failed.
        ok = FieldCodec<float>::Read(n.Member(key), *side, ctx) && ok;
    }
    return ok;
}

} // namespace rb
