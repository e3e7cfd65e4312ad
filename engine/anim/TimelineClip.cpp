/*
 * Copies, reads and re-targets clips whose concrete asset type is known only through the kind
 * name. Each operation looks the kind up in TimelineClipKinds and runs its registered field
 * functions on the asset, so a kind has to be registered before its clips are read or copied.
 */
#include "engine/anim/TimelineClip.h"

#include "engine/anim/TimelineClipKinds.h"

namespace rb {

TimelineClip::TimelineClip(const TimelineClip& other) { *this = other; }

TimelineClip& TimelineClip::operator=(const TimelineClip& other) {
    // Without this exit, resetting the asset below would destroy the very source of the copy.
    if (this == &other) return *this;
    start = other.start;
    duration = other.duration;
    kind = other.kind;
    asset.reset();
    const TimelineClipKinds::Kind* k = TimelineClipKinds::Instance().Find(kind);
    // An unregistered kind or a source without an asset leaves the copy's asset null, which
    // Timeline skips.
    if (k && other.asset) {
        asset = k->create();
        for (const TimelineClipKinds::Field& f : k->fields)
            f.copy(*asset, *other.asset);
    }
    return *this;
}

bool FieldCodec<TimelineClip>::Read(const DataNode& n, TimelineClip& out, LoadContext& ctx) {
    if (!n.IsObject())
        return ctx.Fail("expected a clip {\"kind\", \"start\", \"duration\"}, found " + n.Describe()), false;
    if (!FieldCodec<std::string>::Read(n.Member("kind"), out.kind, ctx)) return false;
    const TimelineClipKinds::Kind* kind = TimelineClipKinds::Instance().Find(out.kind);
    if (!kind) return ctx.Fail("unknown timeline clip kind \"" + out.kind + "\""), false;
    DataNode start = n.Member("start"), duration = n.Member("duration");
    if (!start.IsMissing() && !FieldCodec<float>::Read(start, out.start, ctx)) return false;
    if (!duration.IsMissing() && !FieldCodec<float>::Read(duration, out.duration, ctx)) return false;
    // The check also covers values left out of the data: a fresh clip has start 0 and duration 1,
    // which pass.
    if (out.start < 0 || out.duration <= 0)
        return ctx.Fail("a clip starts at 0 or later and lasts more than 0 seconds"), false;
    out.asset = kind->create();
    bool ok = true;
    // The loop extends ctx.field so that an error names its place, as in ": TextBaloonClip.text"
    // after the outer name; the saved text is put back afterwards for the caller.
    const std::string outer = ctx.field;
    for (const std::string& name : n.MemberNames()) {
        if (name == "kind" || name == "start" || name == "duration") continue;
        const TimelineClipKinds::Field* field = kind->FindField(name);
        ctx.field = outer + ": " + out.kind + "." + name;
        if (!field) {
            // The read will fail, but the loop goes on so that later fields can report their own
            // errors.
            ctx.Fail("unknown field");
            ok = false;
            continue;
        }
        // The read stands left of && so that it still runs after an earlier failure.
        ok = field->read(*out.asset, n.Member(name), ctx) && ok;
    }
    ctx.field = outer;
    return ok;
}

void FieldCodec<TimelineClip>::Remap(TimelineClip& value, const RemapTable& table) {
    const TimelineClipKinds::Kind* kind = TimelineClipKinds::Instance().Find(value.kind);
    if (!kind || !value.asset) return;
    // remap is empty for field types whose codec has no Remap, and calling an empty std::function
    // throws.
    for (const TimelineClipKinds::Field& f : kind->fields)
        if (f.remap) f.remap(*value.asset, table);
}

} // namespace rb
