#pragma once

#include "engine/scene/FieldCodec.h"
#include "engine/tween/Ease.h"

namespace rb {

// Scene files name an ease as EaseFromName reads it: "InOutSine", "outback".
template <> struct FieldCodec<Ease> {
    static bool Read(const DataNode& n, Ease& out, LoadContext& ctx) {
        if (n.IsString())
            if (std::optional<Ease> ease = EaseFromName(n.AsString())) {
                out = *ease;
                return true;
            }
        ctx.Fail("expected an ease name such as \"Linear\" or \"InOutSine\", found " + n.Describe());
        return false;
    }
};

} // namespace rb
